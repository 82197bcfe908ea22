// Config.ini: the program's settings and the INI layer under them.
#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include "app/ProgramSettings.h"
#include "store/AppError.h"
#include "store/IniFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = FuzzFolder::write(QStringLiteral("Config/Config.ini"), bytes);

    // Loading the raw input checks that the settings reader copes with any bytes; its result is
    // dropped.
    ProgramSettings::Load(path);

    IniFile ini(path);
    // These reads cover a present section, a missing section and key, and empty names; only that
    // they return matters.
    const QString program = QStringLiteral("程式設定");
    ini.readString(program, QStringLiteral("字型"), QString());
    ini.readBool(program, QStringLiteral("自動記錄"), true);
    ini.readString(QStringLiteral("網路設定"), QStringLiteral("更新網址"), QString());
    ini.readBool(QStringLiteral("a"), QStringLiteral("b"), false);
    ini.contains(QStringLiteral(""), QStringLiteral(""));

    // The writes change an existing section and add a new one to the in-memory text, which save
    // then stores.
    ini.writeBool(program, QStringLiteral("自動記錄"), false);
    ini.writeString(program, QStringLiteral("字型"), QStringLiteral("Noto Sans CJK TC"));
    ini.writeString(QStringLiteral("new"), QStringLiteral("key"), QStringLiteral("value"));

    // What is written reads back exactly, and the close-time settings are the next start's.
    try {
        // A throwing save goes to Fail, so the input is kept rather than skipped.
        ini.save();
    } catch (const AppError& e) {
        Fail(e.what());
    }
    // A fresh IniFile on the same path rereads the file from disk, and its text must equal the
    // text that was saved.
    CheckReadsBack("the saved INI file", ini.text(), IniFile(path).text());
    const QString font = QStringLiteral("Noto Sans CJK TC");
    try {
        ProgramSettings::SaveAtClose(path, true, font);
    } catch (const AppError& e) {
        Fail(e.what());
    }
    // SaveAtClose stored true and the font, so a reload showing anything else fails the input.
    const ProgramSettings s = ProgramSettings::Load(path);
    if (!s.autoSave || s.fontFamily != font) Fail("the settings saved at close read back otherwise");
    return 0;
}
