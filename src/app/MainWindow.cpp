#include "MainWindow.h"

#include "AboutBox.h"
#include "CommandBoundary.h"
#include "Platform.h"
#include "ProgramSettings.h"
#include "Ribbon.h"
#include "RibbonMap.h"
#include "UserPage.h"
#include "catalogue/ItemsPage.h"
#include "catalogue/SearchMenus.h"
#include "charts/ChartPage.h"
#include "ledger/LedgerController.h"
#include "ledger/LedgerPage.h"
#include "ledger/TForm2.h"
#include "mining/MiningPage.h"
#include "notes/NotePage.h"
#include "store/TextCodec.h"
#include "train/TrainPage.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kBaseCaption = QStringLiteral("Sorvanta 2 Ribbon");
const QString kSignInFirst = QStringLiteral("請先登入再進行其他操作。");
const QString kCatalogueMissing =
    QStringLiteral("會計項目清單不存在！請檢查Config資料夾下的Item.txt是否存在。");
const QString kMakerPage = QStringLiteral("https://sorvanta.example/");
} // namespace

MainWindow::MainWindow(const QString& programFolder, Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_folder(QDir(programFolder).absolutePath()), m_platform(platform) {
    buildWindow();
    connectCommands();
    runStartUp();
}

MainWindow::~MainWindow() = default;

QString MainWindow::configPath(const QString& name) const {
    return m_folder + QStringLiteral("/Config/") + name;
}

QAction* MainWindow::command(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void MainWindow::buildWindow() {
    setWindowTitle(kBaseCaption);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_ribbon = new Ribbon(central);
    m_ribbon->setFixedHeight(126);
    BuildRibbonMap(*m_ribbon, *this);
    layout->addWidget(m_ribbon);

    // The pages have no tabs of their own; only the ribbon switches them.
    m_pages = new QStackedWidget(central);
    m_pages->setObjectName(QStringLiteral("PageArea"));
    m_ledgerPage = new LedgerPage(m_pages);
    m_itemsPage = new ItemsPage(m_pages);
    m_chartPage = new ChartPage(m_pages);
    m_trainPage = new TrainPage(m_platform, m_pages);
    m_notePage = new NotePage(m_pages);
    m_miningPage = new MiningPage(m_pages);
    m_userPage = new UserPage(m_pages);
    for (QWidget* page : std::initializer_list<QWidget*>{m_ledgerPage, m_itemsPage, m_chartPage, m_trainPage,
                                                         m_notePage, m_miningPage, m_userPage})
        m_pages->addWidget(page);
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);

    m_ledger = new LedgerController(
        *m_ledgerPage->grid(), m_document, m_platform, [this] { return UserDocumentPath(); }, *this);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(3000);
    connect(m_timer, &QTimer::timeout, this, &MainWindow::Timer1Timer);

    showTab(UserTab);
    for (const char* name : {"AccModify", "AccCopy", "AccDel"})
        command(name)->setEnabled(false);

    // Client area 1045 x 682, centred on the screen.
    resize(1045, 682);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), frameGeometry().size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void MainWindow::onCommand(const char* name, void (MainWindow::*handler)()) {
    connect(command(name), &QAction::triggered, this,
            [this, handler] { RunCommand(m_platform, [&] { (this->*handler)(); }); });
}

void MainWindow::connectCommands() {
    m_ribbon->setTabGate([this](int index) { return RibbonTabChanging(index); });
    onCommand("Help", &MainWindow::HelpExecute);
    onCommand("HelpWWW", &MainWindow::HelpWWWExecute);
    onCommand("HelpA", &MainWindow::HelpAExecute);
    onCommand("AboutPro", &MainWindow::AboutProExecute);
    connect(command("MemuClose"), &QAction::triggered, this, &QWidget::close);
    onCommand("NewAcc", &MainWindow::NewAccExecute);
    onCommand("AccModify", &MainWindow::AccModifyExecute);
    onCommand("AccCopy", &MainWindow::AccCopyExecute);
    connect(m_ledgerPage->grid(), &QAbstractItemView::doubleClicked, command("AccModify"), &QAction::trigger);
    onCommand("AccMoneyAdd", &MainWindow::AccMoneyAddExecute);
    onCommand("AccMoneyModi", &MainWindow::AccMoneyModiExecute);
    onCommand("AccMoneyDel", &MainWindow::AccMoneyDelExecute);
    onCommand("ItemSave", &MainWindow::ItemSaveExecute);
    onCommand("UserAdd", &MainWindow::UserAddExecute);
    onCommand("UserDel", &MainWindow::UserDelExecute);
    onCommand("UserLogin", &MainWindow::UserLoginExecute);
    onCommand("UserExit", &MainWindow::UserExitExecute);
    connect(command("AccDel"), &QAction::triggered, this, [this] {
        // Nobody signed in: the table may still show the last user's rows; leave them be.
        if (!signedIn()) return;
        RunCommand(m_platform, [this] { m_ledger->AccDelExecute(); });
    });
    m_ledger->afterDelete = [this] { RefreshAccountSummary(); };

    connect(m_itemsPage->mainItems(), &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) refillSubItems();
    });
    // The entry commands' shortcuts act on the table only while it is on screen; Ctrl+N
    // reaches from every page.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int index) {
        for (const char* name : {"AccModify", "AccCopy", "AccDel"})
            command(name)->setEnabled(index == LedgerTab);
    });
    connect(m_userPage->fontSelector(), &QComboBox::textActivated, this, [this](const QString& family) {
        if (family.isEmpty()) return;
        ApplyFontFamily(family);
    });

    // Context menus of the ledger table and the item lists.
    for (const char* name : {"NewAcc", "AccModify", "AccDel", "AccCopy"})
        m_ledgerPage->grid()->addAction(command(name));
    for (const char* name : {"AddItem", "ModiItem", "DelItem"})
        m_itemsPage->mainItems()->addAction(command(name));
    auto* addSub = new QAction(QStringLiteral("新增次項目"), m_itemsPage->mainItems());
    addSub->setObjectName(QStringLiteral("SubItemAddFromMain"));
    connect(addSub, &QAction::triggered, command("SubItemAdd"), &QAction::trigger);
    m_itemsPage->mainItems()->addAction(addSub);
    for (const char* name : {"SubItemAdd", "ModiSubItem", "DelSubItem"})
        m_itemsPage->subItems()->addAction(command(name));
}

void MainWindow::runStartUp() {
    m_currentUser = QStringLiteral("1");
    const bool completed = RunCommand(m_platform, [this] {
        const QString history = m_folder + QStringLiteral("/更新紀錄.txt");
        if (QFile::exists(history))
            m_userPage->updateHistory()->setPlainText(TextCodec::readTextFile(history));
        m_userPage->notesTabs()->setCurrentIndex(0);
        findChild<QSpinBox*>(QStringLiteral("RibbonSpinEdit1"))->setValue(3);
        findChild<QSpinBox*>(QStringLiteral("RibbonSpinEdit2"))->setValue(70);

        const ProgramSettings settings = ProgramSettings::Load(configPath(QStringLiteral("Config.ini")));
        m_userPage->autoSaveBox()->setChecked(settings.autoSave);
        m_updateUrl = settings.updateUrl;
        ApplyFontFamily(settings.fontFamily);

        const int trackValues[] = {69, -14, 300, 100};
        for (int i = 0; i < 4; ++i)
            findChild<QSlider*>(QStringLiteral("AdvTrackBarDropDown%1").arg(i + 1))->setValue(trackValues[i]);
        m_trainPage->calendar()->setSelectedDate(m_platform.now().date());

        m_catalogue.LoadFromFile(configPath(QStringLiteral("Item.txt")));
        showTab(UserTab);
        setAccountList({});
        fillMainItems();
        if (m_itemsPage->mainItems()->count() > 0) m_itemsPage->mainItems()->setCurrentRow(0);
        refillSubItems();
        BuildSearchMenus();
        RefreshUserList();
    });
    if (!completed) return;
    show();
    RunCommand(m_platform, [this] { CheckForUpdate(); });
}

bool MainWindow::CreateDialogs() {
    // The entry dialog cannot work without the catalogue file: the program ends here.
    if (!QFile::exists(configPath(QStringLiteral("Item.txt")))) {
        m_platform.message(kCatalogueMissing);
        return false;
    }
    const bool created = RunCommand(m_platform, [this] {
        m_entryDialog = new TForm2(configPath(QStringLiteral("Item.txt")), m_platform, this);
        m_entryDialog->setFontFamily(m_userPage->fontSelector()->currentText());
        m_entryDialog->setAccounts(m_accountList);
        m_entryDialog->fillItems(m_catalogue);
        m_entryDialog->addEntry = [this](const LedgerEntry::Values& v) { m_ledger->AddLedgerEntry(v); };
        m_entryDialog->modifyEntry = [this](const LedgerEntry::Values& v) { m_ledger->ModifyLedgerEntry(v); };
    });
    return created;
}

void MainWindow::ApplyFontFamily(const QString& family) {
    QFont f = font();
    f.setFamily(family);
    setFont(f);
    m_ribbon->setFontFamily(family);
    QFontComboBox* selector = m_userPage->fontSelector();
    const QSignalBlocker block(selector);
    selector->setEditText(family);
}

void MainWindow::showTab(int index) {
    m_pages->setCurrentIndex(index);
    m_ribbon->setCurrentTab(index);
}

bool MainWindow::RibbonTabChanging(int index) {
    if (!signedIn()) {
        if (index != UserTab) m_platform.message(kSignInFirst);
        showTab(UserTab);
        return false;
    }
    m_pages->setCurrentIndex(index);
    if (index == TrainTab)
        m_trainPage->navigate(QUrl::fromLocalFile(configPath(QStringLiteral("train.htm"))));
    return true;
}

void MainWindow::setAccountList(const QStringList& accounts) {
    m_accountList = accounts;
    QListWidget* list = m_itemsPage->accounts();
    list->clear();
    list->addItems(m_accountList);
    if (m_entryDialog) m_entryDialog->setAccounts(m_accountList);
}

void MainWindow::fillMainItems() {
    QStringList names;
    m_catalogue.ListMainItems(names);
    m_itemsPage->mainItems()->clear();
    m_itemsPage->mainItems()->addItems(names);
}

void MainWindow::refillSubItems() {
    QStringList names;
    if (QListWidgetItem* item = m_itemsPage->mainItems()->currentItem())
        m_catalogue.ListSubItems(names, item->text());
    m_itemsPage->subItems()->clear();
    m_itemsPage->subItems()->addItems(names);
}

void MainWindow::BuildSearchMenus() {
    QStringList mains;
    for (int i = 0; i < m_itemsPage->mainItems()->count(); ++i)
        mains.append(m_itemsPage->mainItems()->item(i)->text());
    ::BuildSearchMenus(*command("SearchByItem")->menu(), *command("SearchBySubItem")->menu(),
                       *command("SearchByAcc")->menu(), mains, m_catalogue, m_accountList,
                       [this](SearchField field, const QString& value) { search(field, value); });
}

void MainWindow::search(SearchField, const QString&) {
    // The ledger search arrives with the ledger table.
}

void MainWindow::CheckForUpdate() {
    m_ticker.append(kWelcomeMessage);
    const QString verPath = configPath(QStringLiteral("Ver.txt"));
    // The result does not matter: a failed download leaves the previous file to decide.
    m_platform.download(QUrl(m_updateUrl), verPath);
    const VersionFile version = ParseVersionFile(TextCodec::readLines(verPath));
    if (version.empty) return;
    m_userPage->updateNotice()->setVisible(version.updateAvailable());
    if (version.news.isEmpty()) return;
    for (const QString& line : version.news)
        m_ticker.append(QStringLiteral("訊息：") + line);
    m_timer->start();
}

void MainWindow::Timer1Timer() {
    m_userPage->messageLine()->setText(m_ticker.tick());
    m_userPage->messageLine()->repaint();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (signedIn() && m_documentRead) RunCommand(m_platform, [this] { SaveViewSettings(); });
    RunCommand(m_platform, [this] {
        ProgramSettings::SaveAtClose(configPath(QStringLiteral("Config.ini")),
                                     m_userPage->autoSaveBox()->isChecked(), font().family());
    });
    event->accept();
}

void MainWindow::HelpExecute() {
    const QString help = m_folder + QStringLiteral("/Help.doc");
    if (!QFile::exists(help)) {
        m_platform.message(QStringLiteral("幫助檔案不存在。"));
        return;
    }
    m_platform.open(QUrl::fromLocalFile(help));
}

void MainWindow::HelpWWWExecute() {
    m_platform.open(QUrl(kMakerPage));
}

void MainWindow::HelpAExecute() {
    m_platform.start(QStringLiteral("Feedback.exe"));
}

void MainWindow::AboutProExecute() {
    AboutBox box(m_userPage->fontSelector()->currentText(), this);
    m_platform.exec(box);
}
