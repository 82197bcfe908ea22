/*
 * Assembles the application window: a ribbon above a stack of seven pages, one controller per
 * feature, and the wiring that sends each ribbon action through the command boundary to its
 * controller. Construction order matters: pages exist before the controllers that bind references
 * to them, and controllers exist before the callbacks that join them and before commands are
 * connected. Controllers reach one another only through std::function callbacks set here, such as
 * refreshBalances and reloadAccounts. Dialogs come later from CreateDialogs and are handed to
 * their controllers. The ribbon's tab gate keeps every page except the user page closed until
 * someone signs in.
 */
#include "MainWindow.h"

#include "ProgramSettings.h"
#include "Ribbon.h"
#include "RibbonMap.h"
#include "ShellController.h"
#include "UserPage.h"
#include "UsersController.h"
#include "accounts/AccountsController.h"
#include "catalogue/CatalogueController.h"
#include "catalogue/ItemsPage.h"
#include "catalogue/SearchMenus.h"
#include "charts/ChartPage.h"
#include "charts/ChartsController.h"
#include "charts/TForm9.h"
#include "export/ExportController.h"
#include "ledger/LedgerController.h"
#include "ledger/LedgerPage.h"
#include "ledger/TForm2.h"
#include "ledger/TForm6.h"
#include "mining/MiningController.h"
#include "mining/MiningPage.h"
#include "notes/NotePage.h"
#include "notes/NotesController.h"
#include "notes/TForm5.h"
#include "places/CardList.h"
#include "places/PlacesController.h"
#include "places/TForm8.h"
#include "platform/CommandBoundary.h"
#include "platform/Platform.h"
#include "session/Session.h"
#include "train/TForm4.h"
#include "train/TrainController.h"
#include "train/TrainPage.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// RibbonTabChanging shows this when a tab other than the user page is chosen while no one is
// signed in.
const QString kSignInFirst = QStringLiteral("請先登入再進行其他操作。");
// CreateDialogs shows this just before it returns false.
const QString kCatalogueMissing =
    QStringLiteral("會計項目清單不存在！請檢查Config資料夾下的Item.txt是否存在。");
} // namespace

MainWindow::MainWindow(const QString& programFolder, Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_session(new Session(programFolder, platform, this)) {
    setWindowTitle(QStringLiteral("Sorvanta 2 Ribbon"));
    // The order is fixed: controllers take references to page widgets, connections need the
    // controllers, and showPage needs both the stack and the ribbon.
    buildPages();
    buildControllers();
    connectCommands();
    // The window opens on the user page, the only page reachable before sign-in.
    showPage(Page::User);

    // Client area 1045 x 682, centred on the screen.
    resize(1045, 682);
    // Centring uses the frame size. With no primary screen, placement is left to the window
    // system.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), frameGeometry().size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }

    // If StartUp reports failure, the window is never shown and the update check is skipped.
    if (!m_shell->StartUp()) return;
    show();
    // The update check runs through the same command boundary as the ribbon commands.
    RunCommand(m_platform, [this] { m_shell->CheckForUpdate(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPages() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_ribbon = new Ribbon(central);
    // The ribbon keeps a fixed height; the page stack, added with stretch 1, takes the rest.
    m_ribbon->setFixedHeight(126);
    // BuildRibbonMap fills the action table. buildControllers and connectCommands both read it, so
    // it must be filled here first.
    m_actions = BuildRibbonMap(*m_ribbon, *this);
    layout->addWidget(m_ribbon);

    // The pages have no tabs of their own; only the ribbon switches them.
    m_pages = new QStackedWidget(central);
    m_pages->setObjectName(QStringLiteral("PageArea"));
    m_ledgerPage = new LedgerPage(m_pages);
    m_itemsPage = new ItemsPage(*m_session, m_pages);
    m_chartPage = new ChartPage(m_pages);
    m_trainPage = new TrainPage(m_platform, m_pages);
    m_notePage = new NotePage(m_pages);
    m_miningPage = new MiningPage(m_pages);
    m_userPage = new UserPage(m_pages);
    // Insertion order sets each page's stack index. showPage and currentPage cast Page to and from
    // that index, so this order must match the Page enumeration and the ribbon's tab order.
    for (QWidget* page : std::initializer_list<QWidget*>{m_ledgerPage, m_itemsPage, m_chartPage, m_trainPage,
                                                         m_notePage, m_miningPage, m_userPage})
        m_pages->addWidget(page);
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);
}

void MainWindow::buildControllers() {
    m_ledger = new LedgerController(*m_session, *m_ledgerPage, m_actions, m_platform, *this);
    m_accounts = new AccountsController(*m_session, *m_ledgerPage->accountTree(), *m_itemsPage->accounts(),
                                        *m_ledger, m_platform, this);
    m_catalogue = new CatalogueController(*m_session, *m_itemsPage, m_actions, m_platform, *this, this);
    // Saved train queries; the notebook and the card book (the cards are the entry dialog's places).
    m_train = new TrainController(*m_session, *m_trainPage, m_platform, this);
    m_notes = new NotesController(*m_session, *m_notePage, m_actions, m_platform, *this);
    m_places = new PlacesController(*m_session, *m_itemsPage->cards(), m_actions, m_platform);
    // The entry dialog exists only after CreateDialogs. Until then, place suggestions sent through
    // this callback are dropped.
    m_places->placeSuggestions = [this](const QStringList& places) {
        if (m_entryDialog) m_entryDialog->setPlaceSuggestions(places);
    };
    // The users controller receives the pages and controllers it works with as one bundle, so it
    // must be built after all of them. The shell, in turn, must follow the users and catalogue
    // controllers.
    m_users = new UsersController(*m_session,
                                  {*m_userPage, *m_itemsPage, *m_trainPage, m_actions, *m_ledger, *m_accounts,
                                   *m_train, *m_notes, *m_places},
                                  m_platform, *this, *this);
    m_shell = new ShellController(
        *m_session, {*m_userPage, *m_itemsPage, *m_trainPage, *m_ribbon, m_actions, *m_catalogue, *m_users},
        m_platform, *this, *this);

    // Each callback captures this and reads the member pointer at call time. It therefore reaches
    // whichever controller is current for as long as the window lives.
    m_ledger->refreshBalances = [this] { m_accounts->RefreshAccountSummary(); };
    m_accounts->ItemSave = [this] { m_catalogue->ItemSaveExecute(); };
    m_catalogue->refreshBalances = [this] { m_accounts->RefreshAccountSummary(); };
    m_catalogue->renameInLedger = [this](bool subItem, const QString& oldName, const QString& newName) {
        m_ledger->RenameItemInEntries(subItem, oldName, newName);
    };
    // The list is reloaded before balances are recomputed, so the tree is built against the list
    // just read.
    m_catalogue->reloadAccounts = [this] {
        m_accounts->ReloadAccountList();
        m_accounts->RefreshAccountSummary();
    };
    // A search requested from the catalogue runs against the ledger table, with the field and
    // value passed straight through.
    m_catalogue->search = [this](SearchField field, const QString& value) { m_ledger->search(field, value); };

    // Statistics, association rules and the table export read the ledger table.
    m_mining = new MiningController(*m_session, *m_miningPage, m_actions, m_platform, this);
    // The ledger grid is refilled before the table is returned, so mining always reads current
    // rows. The export callback below returns the table as it stands, without refilling it.
    m_mining->reloadLedger = [this]() -> const LedgerTable& {
        m_ledger->FillLedgerGrid();
        return m_ledger->table();
    };
    m_export = new ExportController(*m_session, m_platform, this);
    m_export->ledgerTable = [this]() -> const LedgerTable& { return m_ledger->table(); };
    m_charts = new ChartsController(*m_session, *m_chartPage, m_actions, *m_ledger, m_platform, this);
}

// The command is moved into the lambda, so each connection owns its own callable. Every trigger
// hands that callable to RunCommand together with the platform.
void MainWindow::onCommand(QAction* action, std::function<void()> command) {
    connect(action, &QAction::triggered, this,
            [this, command = std::move(command)] { RunCommand(m_platform, command); });
}

void MainWindow::connectCommands() {
    const RibbonActions& a = m_actions;
    // The ribbon asks RibbonTabChanging before switching tabs; a false answer keeps the tab from
    // changing.
    m_ribbon->setTabGate([this](int index) { return RibbonTabChanging(index); });
    // Whenever the stack's page changes, the ledger controller is told the new page, cast from the
    // stack index.
    connect(m_pages, &QStackedWidget::currentChanged, m_ledger,
            [this](int index) { m_ledger->followPage(Page(index)); });

    onCommand(a.NewAcc, [this] { m_ledger->NewAccExecute(); });
    onCommand(a.AccModify, [this] { m_ledger->AccModifyExecute(); });
    onCommand(a.AccCopy, [this] { m_ledger->AccCopyExecute(); });
    onCommand(a.AccDel, [this] { m_ledger->AccDelExecute(); });

    onCommand(a.SearchDateBig, [this] { m_ledger->SearchDateBigExecute(); });
    onCommand(a.SearchDateSmall, [this] { m_ledger->SearchDateSmallExecute(); });
    onCommand(a.SearchByPlace, [this] { m_ledger->SearchByPlaceExecute(); });
    onCommand(a.SearchByAcc, [this] { m_ledger->SearchByAccExecute(); });
    onCommand(a.SearchByMoney, [this] { m_ledger->SearchByMoneyExecute(); });
    onCommand(a.SearchMoneyBig, [this] { m_ledger->SearchMoneyBigExecute(); });
    onCommand(a.SearchMoneySmall, [this] { m_ledger->SearchMoneySmallExecute(); });
    onCommand(a.SearchRefresh, [this] { m_ledger->SearchRefreshExecute(); });
    // The position in this array is the index passed to sortBy. For example, SortByPlace sits at
    // 3, so it calls sortBy(3); SortByAccMoney sits at 5.
    const QAction* sorts[] = {a.SortByDate,  a.SortByItem,  a.SortBySubItem,
                              a.SortByPlace, a.SortByMoney, a.SortByAccMoney};
    for (int i = 0; i < 6; ++i)
        onCommand(const_cast<QAction*>(sorts[i]), [this, i] { m_ledger->sortBy(i); });
    onCommand(a.StyleUPSize, [this] { m_ledger->StyleUPSizeExecute(); });
    onCommand(a.StyleDownSize, [this] { m_ledger->StyleDownSizeExecute(); });
    // This fires on every edit of the text, not only when an entry is picked, so the size is
    // applied as the user types.
    connect(a.fontSizeBox, &QComboBox::editTextChanged, this,
            [this](const QString& text) { RunCommand(m_platform, [&] { m_ledger->applyFontSize(text); }); });

    onCommand(a.AccMoneyAdd, [this] { m_accounts->AccMoneyAddExecute(); });
    onCommand(a.AccMoneyModi, [this] { m_accounts->AccMoneyModiExecute(); });
    onCommand(a.AccMoneyDel, [this] { m_accounts->AccMoneyDelExecute(); });
    onCommand(a.ItemSave, [this] { m_catalogue->ItemSaveExecute(); });
    onCommand(a.ItemReLoad, [this] { m_catalogue->ItemReLoadExecute(); });
    onCommand(a.AddItem, [this] { m_catalogue->AddItemExecute(); });
    onCommand(a.SubItemAdd, [this] { m_catalogue->SubItemAddExecute(); });
    onCommand(a.ModiItem, [this] { m_catalogue->ModiItemExecute(); });
    onCommand(a.ModiSubItem, [this] { m_catalogue->ModiSubItemExecute(); });
    onCommand(a.DelItem, [this] { m_catalogue->DelItemExecute(); });
    onCommand(a.DelSubItem, [this] { m_catalogue->DelSubItemExecute(); });

    onCommand(a.StatisticsByItem, [this] { m_charts->StatisticsByItemExecute(); });
    onCommand(a.StatisticsBySubItem, [this] { m_charts->StatisticsBySubItemExecute(); });
    onCommand(a.StatisticsByPlace, [this] { m_charts->StatisticsByPlaceExecute(); });
    onCommand(a.StatisticsByAccMoney, [this] { m_charts->StatisticsByAccMoneyExecute(); });
    onCommand(a.StatisticsByDate, [this] { m_charts->StatisticsByDateExecute(); });
    onCommand(a.StatisticsByYear, [this] { m_charts->StatisticsByYearExecute(); });
    onCommand(a.StatisticsByMonth, [this] { m_charts->StatisticsByMonthExecute(); });
    onCommand(a.StatisticsByDay, [this] { m_charts->StatisticsByDayExecute(); });
    onCommand(a.ChartExp, [this] { m_charts->ChartExpExecute(); });
    onCommand(a.ChartStyleX, [this] { m_charts->ChartStyleXExecute(); });
    onCommand(a.ChartStyleY, [this] { m_charts->ChartStyleYExecute(); });
    onCommand(a.ChartStyleE, [this] { m_charts->ChartStyleEExecute(); });
    onCommand(a.ChartStyleZoom, [this] { m_charts->ChartStyleZoomExecute(); });
    onCommand(a.ChartBMP, [this] { m_charts->ChartBMPExecute(); });
    onCommand(a.ChartJPEG, [this] { m_charts->ChartJPEGExecute(); });
    onCommand(a.Chart2SaveBMP, [this] { m_charts->Chart2SaveBMPExecute(); });
    onCommand(a.Chart2SaveJPG, [this] { m_charts->Chart2SaveJPGExecute(); });

    onCommand(a.UserAdd, [this] { m_users->UserAddExecute(); });
    onCommand(a.UserDel, [this] { m_users->UserDelExecute(); });
    onCommand(a.UserLogin, [this] { m_users->UserLoginExecute(); });
    onCommand(a.UserExit, [this] { m_users->UserExitExecute(); });

    onCommand(a.Help, [this] { m_shell->HelpExecute(); });
    onCommand(a.HelpWWW, [this] { m_shell->HelpWWWExecute(); });
    onCommand(a.HelpA, [this] { m_shell->HelpAExecute(); });
    onCommand(a.AboutPro, [this] { m_shell->AboutProExecute(); });
    // Close is not routed through the command boundary. It goes through QWidget::close and so
    // reaches closeEvent.
    connect(a.MemuClose, &QAction::triggered, this, &QWidget::close);
    // The menu header at index i opens headerPages[i]. Two of the headers lead to the items page.
    const Page headerPages[] = {Page::Ledger, Page::Items, Page::Items, Page::Note, Page::User};
    for (size_t i = 0; i < a.menuHeaders.size(); ++i)
        onCommand(a.menuHeaders[i], [this, page = headerPages[i]] { m_shell->MenuHeaderExecute(page); });
    // textActivated fires only on a user choice, and an empty family is ignored. The shell applies
    // the family directly, and the card list fonts then follow inside the boundary.
    connect(m_userPage->fontSelector(), &QComboBox::textActivated, this, [this](const QString& family) {
        if (family.isEmpty()) return;
        m_shell->ApplyFontFamily(family);
        RunCommand(m_platform, [this] { m_places->ApplyCardListFonts(); });
    });

    onCommand(a.SearchTrainAdd, [this] { m_train->SearchTrainAddExecute(); });
    onCommand(a.SearchTrainDel, [this] { m_train->SearchTrainDelExecute(); });
    onCommand(a.SearchTrainDelAll, [this] { m_train->SearchTrainDelAllExecute(); });
    // The notebook and the card book.
    onCommand(a.NoteAdd, [this] { m_notes->NoteAddExecute(); });
    onCommand(a.NoteDel, [this] { m_notes->NoteDelExecute(); });
    // The notebook's look commands come from the notes controller, not from the action table.
    // Index i is passed as the style number.
    const auto noteLooks = m_notes->lookCommands();
    for (int i = 0; i < NotesController::kLookCount; ++i)
        onCommand(noteLooks[i], [this, i] { m_notes->SetNoteStyle(i); });
    onCommand(a.CardPlaceAdd, [this] { m_places->CardPlaceAddExecute(); });
    onCommand(a.CardPlaceModi, [this] { m_places->CardPlaceModiExecute(); });
    onCommand(a.CardPlaceDel, [this] { m_places->CardPlaceDelExecute(); });
    const auto cardLooks = m_places->lookCommands();
    for (int i = 0; i < PlacesController::kLookCount; ++i)
        onCommand(cardLooks[i], [this, i] { m_places->SetCardStyle(i); });
    // A double-click on a card runs the card command inside the boundary, like a ribbon action.
    connect(m_itemsPage->cards(), &CardList::doubleClicked, this,
            [this] { RunCommand(m_platform, [this] { m_places->AdvCardList1CardDblClick(); }); });
    // The table export and the mining page.
    onCommand(a.SGtoCSV, [this] { m_export->SGtoCSVExecute(); });
    onCommand(a.SGtoHTML, [this] { m_export->SGtoHTMLExecute(); });
    onCommand(a.SGtoXLS, [this] { m_export->SGtoXLSExecute(); });
    onCommand(a.SGtoDoc, [this] { m_export->SGtoDocExecute(); });
    onCommand(a.AprioriRun, [this] { m_mining->AprioriRunExecute(); });
    onCommand(a.AprioriMinSup, [this] { m_mining->AprioriMinSupExecute(); });
    onCommand(a.AprioriMinAlpha, [this] { m_mining->AprioriMinAlphaExecute(); });
    onCommand(a.BaseStat, [this] { m_mining->BaseStatExecute(); });
    onCommand(a.DateMinSaveTXT, [this] { m_mining->DateMinSaveTXTExecute(); });
}

bool MainWindow::CreateDialogs() {
    // The entry dialog cannot work without the catalogue file: the program ends here.
    if (!QFile::exists(m_session->configPath(QStringLiteral("Item.txt")))) {
        m_platform.message(kCatalogueMissing);
        return false;
    }
    // All dialogs are created inside one command boundary, and its result becomes the return
    // value. Each dialog is handed to its controller right after it is created.
    return RunCommand(m_platform, [this] {
        m_entryDialog = new TForm2(*m_session, m_platform, this);
        // The entry dialog returns its values to the ledger controller, one callback for adding
        // and one for modifying.
        m_entryDialog->addEntry = [this](const LedgerEntry::Values& v) { m_ledger->AddLedgerEntry(v); };
        m_entryDialog->modifyEntry = [this](const LedgerEntry::Values& v) { m_ledger->ModifyLedgerEntry(v); };
        m_ledger->setEntryDialog(m_entryDialog);
        m_datePicker = new TForm6(m_session->fontFamily(), this);
        m_ledger->setDatePicker(m_datePicker);

        m_queryDialog = new TForm4(*m_session, m_platform, this);
        // The service URL is read from Config.ini once, when the dialog is created.
        m_queryDialog->setServiceUrl(
            ProgramSettings::Load(m_session->configPath(QStringLiteral("Config.ini"))).trainUrl);
        m_train->setQueryDialog(m_queryDialog);
        m_noteDialog = new TForm5(m_platform, this);
        m_notes->setDialog(m_noteDialog);
        m_cardDialog = new TForm8(m_platform, this);
        m_places->setDialog(m_cardDialog);
        m_exclusionDialog = new TForm9(*m_session, m_platform, this);
        m_charts->setExclusionDialog(m_exclusionDialog);
    });
}

void MainWindow::showPage(Page page) {
    // The stack and the ribbon tab are both set to the same index taken from the Page value.
    m_pages->setCurrentIndex(static_cast<int>(page));
    m_ribbon->setCurrentTab(static_cast<int>(page));
}

Page MainWindow::currentPage() const {
    // This cast is correct only while the stack order in buildPages matches the Page enumeration.
    return static_cast<Page>(m_pages->currentIndex());
}

bool MainWindow::RibbonTabChanging(int index) {
    // While signed out, every request returns to the user page and is refused. For example,
    // choosing the ledger tab shows kSignInFirst, puts the user page back, and returns false;
    // choosing the user page itself shows no message.
    if (!m_session->isSignedIn()) {
        if (index != static_cast<int>(Page::User)) m_platform.message(kSignInFirst);
        showPage(Page::User);
        return false;
    }
    // The stack is switched here, and returning true lets the ribbon complete its own tab change.
    m_pages->setCurrentIndex(index);
    // Each time the train tab opens, the page reloads train.htm from the config folder.
    if (index == static_cast<int>(Page::Train))
        m_trainPage->navigate(QUrl::fromLocalFile(m_session->configPath(QStringLiteral("train.htm"))));
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The shell's close sequence always runs, and the close is then accepted; this handler never
    // cancels it.
    m_shell->CloseSequence();
    event->accept();
}
