#pragma once

#include <QString>

// Program-wide settings kept in Config/Config.ini (not per user).
struct ProgramSettings {
    bool autoSave = true;                          // 程式設定 / 自動記錄
    QString fontFamily = QStringLiteral("微軟正黑體"); // 程式設定 / 字型
    QString updateUrl;                             // 網路設定 / 更新網址
    QString trainUrl;                              // 網路設定 / 火車查詢網址: the timetable service's scheme and host
    int backupDays = 10;                           // 程式設定 / 備份天數: daily copies kept per user, 0 = none

    static QString DefaultUpdateUrl();

    // Missing file or keys give the defaults.
    static ProgramSettings Load(const QString& iniPath);

    // The close-time write: 自動記錄 always, 字型 only when auto-save is on; every other
    // section and key of the file is kept. Throws AppError when the file cannot be written.
    static void SaveAtClose(const QString& iniPath, bool autoSave, const QString& fontFamily);
};
