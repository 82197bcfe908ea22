/*
 * Reads and writes the program-wide settings file through IniFile. Load fills a ProgramSettings
 * from it, with defaults for whatever is missing. SaveAtClose writes the close-time values back
 * and seeds any absent address or backup key with its default.
 */
#include "ProgramSettings.h"

#include "store/IniFile.h"
#include "train/TrainQuery.h"

#include <algorithm>

namespace {
const QString kProgram = QStringLiteral("程式設定");
const QString kNetwork = QStringLiteral("網路設定");
const QString kAutoSave = QStringLiteral("自動記錄");
const QString kFont = QStringLiteral("字型");
const QString kUpdateUrl = QStringLiteral("更新網址");
const QString kTrainUrl = QStringLiteral("火車查詢網址");
const QString kBackupDays = QStringLiteral("備份天數");
} // namespace

QString ProgramSettings::DefaultUpdateUrl() { return QStringLiteral("http://update.sorvanta.example/ver.txt"); }

ProgramSettings ProgramSettings::Load(const QString& iniPath) {
    const IniFile ini(iniPath);
    ProgramSettings s;
    s.autoSave = ini.readBool(kProgram, kAutoSave, true);
    s.fontFamily = ini.readString(kProgram, kFont, s.fontFamily);
    s.updateUrl = ini.readString(kNetwork, kUpdateUrl, DefaultUpdateUrl());
    // Trimmed so that a value of only spaces counts as empty and falls back to the default service
    // address.
    s.trainUrl = ini.readString(kNetwork, kTrainUrl, QString()).trimmed();
    if (s.trainUrl.isEmpty()) s.trainUrl = TrainQueries::DefaultServiceUrl();
    bool ok = false;
    // A missing or unparsable value keeps the member default of 10, while a negative one is raised
    // to 0; for example, -3 gives 0.
    const int days = ini.readString(kProgram, kBackupDays, QString()).trimmed().toInt(&ok);
    if (ok) s.backupDays = std::max(days, 0);
    return s;
}

void ProgramSettings::SaveAtClose(const QString& iniPath, bool autoSave, const QString& fontFamily) {
    IniFile ini(iniPath);
    ini.writeBool(kProgram, kAutoSave, autoSave);
    if (autoSave) ini.writeString(kProgram, kFont, fontFamily);
    // Outside addresses are kept as settings; write the default once so it can be edited.
    if (!ini.contains(kNetwork, kUpdateUrl)) ini.writeString(kNetwork, kUpdateUrl, DefaultUpdateUrl());
    if (!ini.contains(kNetwork, kTrainUrl)) ini.writeString(kNetwork, kTrainUrl, TrainQueries::DefaultServiceUrl());
    // A default-constructed ProgramSettings supplies the backup default, so the value written
    // matches what Load falls back to.
    if (!ini.contains(kProgram, kBackupDays)) ini.writeString(kProgram, kBackupDays, QString::number(ProgramSettings().backupDays));
    ini.save();
}
