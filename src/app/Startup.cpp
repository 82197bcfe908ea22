#include "Startup.h"

#include "platform/CommandIcons.h"
#include "store/SafeFile.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <malloc.h>
#include <unistd.h>

void PrepareProcess() {
    // Whole-file buffers of a large ledger come and go with every command; from the kernel
    // directly, they go back to it when freed instead of staying in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    KeepRunningPastFileSizeLimit();
    // No GL at start: the browser pane's engine and the GL context it shares with the window
    // are made the first time the pane is wanted (QtPlatform::createBrowser).
    // Chromium refuses to run its sandbox as root; the browser pane then runs without it.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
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
