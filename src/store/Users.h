#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLockFile;

namespace Users {

// The user's document: <folder>/User/<name>.xml.
QString UserDocumentPath(const QString& programFolder, const QString& name);

// Every *.xml file (extension without case) under `folder`, depth first, in the order the
// file system lists entries; hidden entries are skipped. `pump` runs before descending
// into each subfolder and after each file found, so the window can repaint.
QStringList ScanUserFiles(const QString& folder, const std::function<void()>& pump = {});

enum class NameProblem { None, Empty, Forbidden, TooLong };
// The rule for new names: not empty, not "1", none of / \ * > < : ? | ' ", no control
// character, and not beginning with "." (such files are hidden and never listed).
NameProblem CheckNewUserName(const QString& name);
// TooLong when the user's files in `userFolder` (the document, its dated backup and the
// temporary file of a safe write) would pass the file system's limit for a file name.
NameProblem CheckNameLength(const QString& userFolder, const QString& name);
// The document the scan lists under `name` directly in `userFolder`: <name>.xml, or the
// same name with the extension in another letter case. Empty when there is none.
QString FindUserDocument(const QString& userFolder, const QString& name);
// Names typed for sign-in and delete must stay inside User/.
bool IsSafeUserName(const QString& name);

// Writes a new, empty document; never replaces an existing file (whatever the file
// system's case rules). Throws AppError when the file exists or cannot be written.
void CreateUserDocument(const QString& path);

// The sign-in pass over the document file: every ASCII comma becomes "，", line ends become
// CR LF and the file starts with a UTF-8 byte-order mark. Works on the bytes of a UTF-8
// document, so nothing is lost; a CP950 (Big5) one is made UTF-8 first; one in another
// encoding is left as it is, as is a file that would not change. `beforeWrite` runs just
// before the file is written.
void RepairCommas(const QString& path, const std::function<void()>& beforeWrite = {});
// A UTF-8 byte-order mark, or valid UTF-8 without NUL, not declared otherwise.
bool IsUtf8Document(const QByteArray& bytes);

// The lock that keeps a user to one running program (User/.lock/<name>.lock); null while
// another running program holds it. A lock left by a program that has ended is taken over.
std::unique_ptr<QLockFile> LockUser(const QString& userFolder, const QString& name);
// The same pass on bytes in memory: the BOM added, line ends made CR LF and, with
// `replaceCommas`, every ASCII comma made "，".
QByteArray NormalizeDocumentBytes(const QByteArray& bytes, bool replaceCommas = true);

} // namespace Users
