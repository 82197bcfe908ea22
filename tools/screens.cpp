// Renders the main views to PNG files for a look at them without a display:
//   screens PROGRAM_FOLDER USER OUT_DIR
#include "app/MainWindow.h"
#include "app/UsersController.h"
#include "charts/ChartsController.h"
#include "ledger/LedgerController.h"
#include "ledger/TForm2.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QTableView>
#include <QComboBox>
#include <QLocale>
#include <QTabBar>
#include <QTimer>

namespace {
// Keeps dialogs from blocking: they are shown, drawn and saved instead.
class ShotPlatform : public QtPlatform {
public:
    QString out;
    int exec(QDialog& dialog) override {
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(out + QStringLiteral("/dialog-") + dialog.objectName() + QStringLiteral(".png"));
        // A date being typed into a month calendar.
        if (auto* calendar = dialog.findChild<QCalendarWidget*>()) {
            QWidget* days = calendar->findChild<QTableView*>();
            for (QChar c : QStringLiteral("2024/01/0")) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(days, &key);
            }
            QApplication::processEvents();
            dialog.grab().save(out + QStringLiteral("/dialog-") + dialog.objectName() + QStringLiteral("-typing.png"));
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(days, &esc);
        }
        dialog.hide();
        return QDialog::Rejected;
    }
    void message(const QString& text) override { qWarning("message: %s", qPrintable(text)); }
    void error(const QString& text) override { qWarning("error: %s", qPrintable(text)); }
    bool download(const QUrl&, const QString&) override { return false; }
    // Pictures saved by the program go beside the screens, named by the next entry here.
    QStringList saveNames;
    std::optional<QString> saveFile(const QString&, const QString&) override {
        if (saveNames.isEmpty()) return std::nullopt;
        return out + u'/' + saveNames.takeFirst();
    }
};
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) return 2;
    QApplication app(argc, argv);
    // Calendars and date pickers speak the program's language.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Taiwan));
    QFont::insertSubstitutions(QStringLiteral("微軟正黑體"), {QStringLiteral("Noto Sans CJK TC")});
    ShotPlatform platform;
    platform.out = QString::fromLocal8Bit(argv[3]);
    MainWindow window(QString::fromLocal8Bit(argv[1]), platform);
    if (!window.CreateDialogs()) return 1;
    window.show();
    QApplication::processEvents();
    window.grab().save(platform.out + QStringLiteral("/user-page.png"));
    window.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QString::fromLocal8Bit(argv[2]));
    window.users().UserLoginExecute();
    QApplication::processEvents();
    window.grab().save(platform.out + QStringLiteral("/ledger-page.png"));
    window.findChild<QTabBar*>(QStringLiteral("Ribbon"))->setCurrentIndex(1);
    QApplication::processEvents();
    window.grab().save(platform.out + QStringLiteral("/items-page.png"));
    // The charts by main item, at the start view and tilted as far as the view goes.
    window.findChild<QTabBar*>(QStringLiteral("Ribbon"))->setCurrentIndex(2);
    window.charts().StatisticsByItemExecute();
    QApplication::processEvents();
    window.grab().save(platform.out + QStringLiteral("/chart-page.png"));
    ChartsController::ChartView view = window.charts().chartView();
    view.elevation = 270;
    window.charts().setChartView(view);
    window.findChild<QWidget*>(QStringLiteral("Chart2"))->update();
    QApplication::processEvents();
    window.grab().save(platform.out + QStringLiteral("/chart-page-270.png"));
    view.elevation = 360;
    window.charts().setChartView(view);
    window.findChild<QWidget*>(QStringLiteral("Chart2"))->update();
    QApplication::processEvents();
    window.grab().save(platform.out + QStringLiteral("/chart-page-360.png"));
    // The pictures the export commands write, at the start view.
    window.charts().setChartView(ChartsController::ChartView());
    platform.saveNames = {QStringLiteral("income"), QStringLiteral("income"), QStringLiteral("expense"),
                          QStringLiteral("expense")};
    window.charts().ChartBMPExecute();
    window.charts().ChartJPEGExecute();
    window.charts().Chart2SaveBMPExecute();
    window.charts().Chart2SaveJPGExecute();
    window.charts().ChartExpExecute();
    QApplication::processEvents();
    if (auto* exclusions = window.findChild<QDialog*>(QStringLiteral("TForm9"))) {
        exclusions->grab().save(platform.out + QStringLiteral("/dialog-TForm9.png"));
        exclusions->hide();
    }
    window.findChild<QTabBar*>(QStringLiteral("Ribbon"))->setCurrentIndex(0);
    window.ledger().NewAccExecute();
    window.ledger().AccModifyExecute();
    return 0;
}
