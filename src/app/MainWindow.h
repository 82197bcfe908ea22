#pragma once

#include "UpdateCheck.h"
#include "catalogue/TAccItem.h"
#include "store/UserDocument.h"

#include <QMainWindow>
#include <QStringList>

class ChartPage;
class LedgerController;
class ItemsPage;
class LedgerPage;
class MiningPage;
class NotePage;
class Platform;
class QAction;
class QStackedWidget;
class QTimer;
class Ribbon;
class TForm2;
class TrainPage;
class UserPage;
enum class SearchField;

// The main window: ribbon, page area and the program-wide state every command reads.
// It wires the pages together; the pages and the core hold the logic.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    enum Page { LedgerTab = 0, ItemsTab, ChartTab, TrainTab, NoteTab, MiningTab, UserTab };

    MainWindow(const QString& programFolder, Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Creates the dialogs that live for the whole run. False when the program cannot go
    // on (the catalogue file is missing); the user has then been told why.
    bool CreateDialogs();

    const QString& CurrentUser() const { return m_currentUser; }
    bool signedIn() const { return m_currentUser != QLatin1String("1"); }
    QString configPath(const QString& name) const;

    TAccItem& catalogue() { return m_catalogue; }
    UserDocument& document() { return m_document; }
    const MessageTicker& ticker() const { return m_ticker; }
    QTimer* tickerTimer() const { return m_timer; }

    const QStringList& accountList() const { return m_accountList; }
    // Replaces the account names; every list that mirrors them gets a fresh copy.
    void setAccountList(const QStringList& accounts);

    LedgerController& ledger() const { return *m_ledger; }
    // <program folder>/User/<CurrentUser>.xml
    QString UserDocumentPath() const;

    // Users and sign-in.
    void RefreshUserList();
    void LoadUserData();
    void UserAddExecute();
    void UserDelExecute();
    void UserLoginExecute();
    void UserExitExecute();

    // Views of the signed-in user that sign-in, sign-out and close call at their place.
    void RestoreViewSettings();
    void SaveViewSettings();
    void RefreshAccountSummary();
    void FillTrainQueryList();
    void FillNoteList();
    void FillPlaceCardList();
    void ApplyCardListFonts();

    // Entries through the entry dialog.
    TForm2* entryDialog() const { return m_entryDialog; }
    void NewAccExecute();
    void AccModifyExecute();
    void AccCopyExecute();

    // Accounts and the catalogue's Save.
    void AccMoneyAddExecute();
    void AccMoneyModiExecute();
    void AccMoneyDelExecute();
    void ItemSaveExecute();

    void CheckForUpdate();
    void BuildSearchMenus();
    // Shows the page of a ribbon tab and makes that tab current.
    void showTab(int index);

public slots:
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void runStartUp();
    void connectCommands();
    bool RibbonTabChanging(int index);
    void ApplyFontFamily(const QString& family);
    void fillMainItems();
    void refillSubItems();
    void search(SearchField field, const QString& value);
    QAction* command(const char* name) const;
    void onCommand(const char* name, void (MainWindow::*handler)());
    QString typedUserName() const;
    void setCaptionForUser();
    void showEntryDialog();
    void openUserDocument();

    void HelpExecute();
    void HelpWWWExecute();
    void HelpAExecute();
    void AboutProExecute();

    QString m_folder;
    Platform& m_platform;
    QString m_currentUser = QStringLiteral("1");
    QString m_documentPath;      // the signed-in user's document, as the scan found it
    bool m_documentRead = false; // sign-in got as far as reading it
    TAccItem m_catalogue;
    QStringList m_accountList;
    MessageTicker m_ticker;
    UserDocument m_document;
    QString m_updateUrl;

    Ribbon* m_ribbon = nullptr;
    QStackedWidget* m_pages = nullptr;
    LedgerPage* m_ledgerPage = nullptr;
    ItemsPage* m_itemsPage = nullptr;
    ChartPage* m_chartPage = nullptr;
    TrainPage* m_trainPage = nullptr;
    NotePage* m_notePage = nullptr;
    MiningPage* m_miningPage = nullptr;
    UserPage* m_userPage = nullptr;
    QTimer* m_timer = nullptr;
    LedgerController* m_ledger = nullptr;
    TForm2* m_entryDialog = nullptr;
};
