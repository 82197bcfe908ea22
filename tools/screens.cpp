// Renders the main views to PNG files for a look at them without a display:
//   screens PROGRAM_FOLDER USER OUT_DIR
#include "app/MainWindow.h"
#include "app/UsersController.h"
#include "charts/ChartsController.h"
#include "ledger/LedgerController.h"
#include "ledger/TForm2.h"
#include "notes/NoteListBox.h"
#include "notes/NotesController.h"
#include "places/CardList.h"
#include "places/PlacesController.h"
#include "platform/QtPlatform.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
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
            dialog.grab().save(out + QStringLiteral("/dialog-") + dialog.objectName() +
                               QStringLiteral("-typing.png"));
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(days, &esc);
        }
        dialog.hide();
        return QDialog::Rejected;
    }
    void message(const QString& text) override { qWarning("message: %s", qPrintable(text)); }
    void error(const QString& text) override { qWarning("error: %s", qPrintable(text)); }
    bool download(const QUrl&, const QString&) override { return false; }
    // Exports and saved reports go beside the pictures, the charts' pictures named by the next
    // entry of saveNames.
    QStringList saveNames;
    std::optional<QString> saveFile(const QString&, const QString&) override {
        if (!saveNames.isEmpty()) return out + u'/' + saveNames.takeFirst();
        return out + QStringLiteral("/export");
    }
};
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) return 2;
    // Pictures only: the browser pane needs no sandbox, which root or a container may not offer.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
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
    // The ribbon on every tab.
    for (int tab = 0; tab < 7; ++tab) {
        window.findChild<QTabBar*>(QStringLiteral("Ribbon"))->setCurrentIndex(tab);
        QApplication::processEvents();
        window.grab(QRect(0, 0, window.width(), 130))
            .save(platform.out + QStringLiteral("/ribbon-%1.png").arg(tab));
    }
    window.findChild<QAction*>(QStringLiteral("AboutPro"))->trigger();
    auto* menu = window.findChild<QMenu*>(QStringLiteral("ApplicationMenu"));
    menu->popup(window.mapToGlobal(QPoint(0, 26)));
    QApplication::processEvents();
    menu->grab().save(platform.out + QStringLiteral("/application-menu.png"));
    menu->hide();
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

    // The notebook with its first note shown, and the card book with its first card selected,
    // each in two looks.
    auto* tabs = window.findChild<QTabBar*>(QStringLiteral("Ribbon"));
    tabs->setCurrentIndex(4);
    if (auto* notes = window.findChild<NoteListBox*>(); notes && notes->count() > 0) notes->setCurrentRow(0);
    for (const char* look : {"StyleNoteSeven9", "StyleNoteObsidan5"}) {
        window.notes().setNoteLookByName(QString::fromLatin1(look));
        QApplication::processEvents();
        window.grab().save(platform.out + QStringLiteral("/note-page-") + QString::fromLatin1(look) +
                           QStringLiteral(".png"));
    }
    tabs->setCurrentIndex(1);
    if (auto* cards = window.findChild<CardList*>(); cards && cards->count() > 0)
        cards->setCurrentIndex(cards->model()->index(0, 0));
    for (const char* look : {"clsOffice2007Luna", "clsMacOS"}) {
        window.places().setCardLookByName(QString::fromLatin1(look));
        QApplication::processEvents();
        window.grab().save(platform.out + QStringLiteral("/items-page-") + QString::fromLatin1(look) +
                           QStringLiteral(".png"));
    }
    // The ledger saved in each format, then the mining page's two reports.
    for (const char* command : {"SGtoCSV", "SGtoHTML", "SGtoXLS", "SGtoDoc"})
        window.findChild<QAction*>(QString::fromLatin1(command))->trigger();
    window.findChild<QTabBar*>(QStringLiteral("Ribbon"))->setCurrentIndex(5);
    window.findChild<QAction*>(QStringLiteral("BaseStat"))->trigger();
    QApplication::processEvents();
    window.grab().save(platform.out + QStringLiteral("/mining-statistics.png"));
    window.findChild<QAction*>(QStringLiteral("AprioriRun"))->trigger();
    QApplication::processEvents();
    window.grab().save(platform.out + QStringLiteral("/mining-apriori.png"));
    window.findChild<QAction*>(QStringLiteral("DateMinSaveTXT"))->trigger();
    return 0;
}
