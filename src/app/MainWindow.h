#pragma once

#include "platform/Navigation.h"
#include "platform/RibbonActions.h"

#include <QMainWindow>
#include <functional>

class AccountsController;
class CatalogueController;
class ExportController;
class ChartPage;
class ChartsController;
class ItemsPage;
class LedgerController;
class LedgerPage;
class MiningController;
class MiningPage;
class NotePage;
class NotesController;
class Platform;
class PlacesController;
class QAction;
class QStackedWidget;
class Ribbon;
class Session;
class ShellController;
class TForm2;
class TForm4;
class TForm6;
class TrainController;
class TForm5;
class TForm8;
class TForm9;
class TrainPage;
class UserPage;
class UsersController;

// The main window: it builds the ribbon, the pages, the dialogs and each feature's
// controller, and connects every command to its controller. It holds no feature logic.
class MainWindow : public QMainWindow, public Navigation {
    Q_OBJECT
public:
    MainWindow(const QString& programFolder, Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Creates the dialogs that live for the whole run. False when the program cannot go
    // on (the catalogue file is missing); the user has then been told why.
    bool CreateDialogs();

    void showPage(Page page) override;
    Page currentPage() const override;

    Session& session() const { return *m_session; }
    const RibbonActions& actions() const { return m_actions; }
    LedgerController& ledger() const { return *m_ledger; }
    AccountsController& accounts() const { return *m_accounts; }
    CatalogueController& catalogue() const { return *m_catalogue; }
    UsersController& users() const { return *m_users; }
    ShellController& shell() const { return *m_shell; }
    ChartsController& charts() const { return *m_charts; }
    TForm2* entryDialog() const { return m_entryDialog; }
    NotesController& notes() const { return *m_notes; }
    PlacesController& places() const { return *m_places; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages();
    void buildControllers();
    void connectCommands();
    // Runs the command inside the command boundary whenever the action is triggered.
    void onCommand(QAction* action, std::function<void()> command);
    bool RibbonTabChanging(int index);

    Platform& m_platform;
    Session* m_session;
    Ribbon* m_ribbon = nullptr;
    RibbonActions m_actions;
    QStackedWidget* m_pages = nullptr;
    LedgerPage* m_ledgerPage = nullptr;
    ItemsPage* m_itemsPage = nullptr;
    ChartPage* m_chartPage = nullptr;
    TrainPage* m_trainPage = nullptr;
    NotePage* m_notePage = nullptr;
    MiningPage* m_miningPage = nullptr;
    UserPage* m_userPage = nullptr;
    LedgerController* m_ledger = nullptr;
    AccountsController* m_accounts = nullptr;
    CatalogueController* m_catalogue = nullptr;
    UsersController* m_users = nullptr;
    ShellController* m_shell = nullptr;
    MiningController* m_mining = nullptr;
    ExportController* m_export = nullptr;
    TForm2* m_entryDialog = nullptr;
    TForm6* m_datePicker = nullptr;

    TrainController* m_train = nullptr;
    TForm4* m_queryDialog = nullptr;
    // The notebook and the card book.
    NotesController* m_notes = nullptr;
    PlacesController* m_places = nullptr;
    TForm5* m_noteDialog = nullptr;
    TForm8* m_cardDialog = nullptr;
    ChartsController* m_charts = nullptr;
    TForm9* m_exclusionDialog = nullptr;
};
