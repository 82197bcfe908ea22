/*
 * Starts the program. It prepares the process and the application, then picks and prepares the
 * program folder from three candidates: the executable's folder, the installed data folder beside
 * it and the per-user data location. Then it opens the main window and runs the event loop.
 */
#include "MainWindow.h"
#include "ProgramFolder.h"
#include "Startup.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <exception>

int main(int argc, char* argv[]) {
    PrepareProcess();
    QApplication app(argc, argv);
    ConfigureApplication();
    try {
        const QString executableFolder = QCoreApplication::applicationDirPath();
        const QString programFolder = PrepareProgramFolder(ChooseProgramFolder(
            executableFolder, QDir(executableFolder).filePath(QStringLiteral(SORVANTA_INSTALLED_DATA)),
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
        QtPlatform platform;
        MainWindow window(programFolder, platform);
        // When CreateDialogs reports false, the program ends with 0 and the window is never shown.
        if (!window.CreateDialogs()) return 0;
        window.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Sorvanta 2 Ribbon"), QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
