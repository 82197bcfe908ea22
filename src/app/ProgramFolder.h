#pragma once

#include <QString>

// Where the program keeps every file of its own, and where that folder's first files come from.
struct ProgramFolder {
    QString folder;
    // The installation files to fill `folder` from; empty when the program runs in place.
    QString filledFrom;
};

// The folder that holds the executable is the program folder when it can be written and
// is not an installation (a build, a copied folder). An installed program (its
// installation files in `installedData`, e.g. /usr/share/sorvanta beside /usr/bin) or a
// folder that cannot be written keeps its files in `userDataFolder` instead.
ProgramFolder ChooseProgramFolder(const QString& executableFolder, const QString& installedData,
                                  const QString& userDataFolder);

// Creates the program folder when it is in the user's data folder and copies into it every
// installation file it lacks; nothing already there is overwritten. User documents are
// copied only when the User folder itself is new, so a deleted user stays deleted. Returns
// the program folder; throws AppError when a file cannot be copied.
QString PrepareProgramFolder(const ProgramFolder& choice);
