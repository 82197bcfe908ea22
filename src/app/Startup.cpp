#include "Startup.h"

#include "platform/CommandIcons.h"
#include "store/SafeFile.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <unistd.h>

namespace {

// Chinese characters that a widget's own font lacks are drawn from the face fontconfig
// ranks first for its default language, which it takes from the locale. Outside a Chinese,
// Japanese or Korean locale that is the Japanese face of the Noto CJK collection, while the
// program's own font is the Traditional Chinese face of the same file: two faces, each
// mapping the whole file and touching the glyphs it draws. The default language is made
// the program's own, Traditional Chinese, as a zh_TW locale has it, so one face serves both;
// a CJK locale or an FC_LANG of the user's own is left as it is. The language is fixed in
// fontconfig when first asked for, so the variable is taken back at once and programs
// started from this one do not inherit it.
void UseProgramLanguageForFontFallback() {
    if (const char* own = std::getenv("FC_LANG"); own && *own) return;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        for (const char* cjk : {"zh", "ja", "ko"})
            if (std::strncmp(value, cjk, 2) == 0) return;
        break; // the first one set decides, as in fontconfig
    }
    setenv("FC_LANG", "zh-tw", 1);
    FcStrSetDestroy(FcGetDefaultLangs());
    unsetenv("FC_LANG");
}

} // namespace

void PrepareProcess() {
    // Whole-file buffers of a large ledger come and go with every command; from the kernel
    // directly, they go back to it when freed instead of staying in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    KeepRunningPastFileSizeLimit();
    // No GL at start: the browser pane's engine and the GL context it shares with the window
    // are made the first time the pane is wanted (QtPlatform::createBrowser).
    // Chromium refuses to run its sandbox as root; the browser pane then runs without it.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    UseProgramLanguageForFontFallback();
}

void ConfigureApplication() {
    // The name of the user's data folder (~/.local/share/sorvanta) and of the desktop entry.
    QApplication::setApplicationName(QStringLiteral("sorvanta"));
    QApplication::setDesktopFileName(QStringLiteral("example.sorvanta.Ribbon"));
    QApplication::setWindowIcon(ProgramIcon());
    // The Windows font the program asks for by default is not here; use a CJK face instead.
    // Calendars and date pickers speak the program's language.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Taiwan));
    LoadQtTranslations();
    QFont::insertSubstitutions(QStringLiteral("微軟正黑體"),
                               {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans TC"),
                                QStringLiteral("AR PL UMing TW")});
}

QTranslator* LoadQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::Taiwan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
