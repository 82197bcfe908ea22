// Config.ini: the program's settings and the INI layer under them.
#include "FuzzFolder.h"

#include "app/ProgramSettings.h"
#include "store/AppError.h"
#include "store/IniFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = FuzzFolder::write(QStringLiteral("Config/Config.ini"), bytes);

    ProgramSettings::Load(path);

    IniFile ini(path);
    const QString program = QStringLiteral("程式設定");
    ini.readString(program, QStringLiteral("字型"), QString());
    ini.readBool(program, QStringLiteral("自動記錄"), true);
    ini.readString(QStringLiteral("網路設定"), QStringLiteral("更新網址"), QString());
    ini.readBool(QStringLiteral("a"), QStringLiteral("b"), false);
    ini.contains(QStringLiteral(""), QStringLiteral(""));

    ini.writeBool(program, QStringLiteral("自動記錄"), false);
    ini.writeString(program, QStringLiteral("字型"), QStringLiteral("Noto Sans CJK TC"));
    ini.writeString(QStringLiteral("new"), QStringLiteral("key"), QStringLiteral("value"));

    // What is written reads back exactly, and the close-time settings are the next start's.
    try {
        ini.save();
    } catch (const AppError& e) {
        fail(e.what());
    }
    if (IniFile(path).text() != ini.text()) fail("the saved INI file reads back differently");
    const QString font = QStringLiteral("Noto Sans CJK TC");
    try {
        ProgramSettings::SaveAtClose(path, true, font);
    } catch (const AppError& e) {
        fail(e.what());
    }
    const ProgramSettings s = ProgramSettings::Load(path);
    if (!s.autoSave || s.fontFamily != font) fail("the settings saved at close read back differently");
    return 0;
}
