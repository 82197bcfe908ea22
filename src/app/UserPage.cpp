/*
 * Creates the user page's widgets and lays them out in a grid. The users group and the settings
 * group are stacked in the left column. The notes tabs span both rows on the right, with twice the
 * left column's stretch. The read-only message line runs across both columns at the bottom. The
 * page only builds its widgets; controllers fill and read them through the accessors.
 */
#include "UserPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// HTML kept as UTF-8 bytes and decoded with fromUtf8 when the notes browser is filled.
const char* kAuthorNotes =
    "<h3>作者的話</h3>"
    "<p>Sorvanta 2 Ribbon 是一套給家庭與個人使用的記帳軟體。每位使用者以自己的名稱登入，"
    "帳目、帳戶、記事、名片簿與火車快速查詢都存放在程式資料夾 User 底下屬於自己的檔案裡，"
    "不需要網路，也不需要資料庫。</p>"
    "<ul>"
    "<li>第一次使用：在「使用者名稱」輸入名稱，按下「使用者異動」的「新增」，再按「登入」。</li>"
    "<li>記帳前請先到「項目及帳戶設定」新增至少一個帳戶，例如「現金」或「銀行存款」。</li>"
    "<li>每一筆帳目修改後都會立即存檔，關閉程式前不需要另外儲存。</li>"
    "<li>會計項目清單由所有使用者共用，修改後記得按下「設定異動」的「儲存」。</li>"
    "</ul>"
    "<p>若有任何問題或建議，歡迎利用「意見」按鈕回報，謝謝您的支持！</p>";

// Hint labels in grey that wrap to the width of their group.
QLabel* tip(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #555;"));
    l->setWordWrap(true);
    return l;
}

} // namespace

UserPage::UserPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoginPage"));
    auto* grid = new QGridLayout(this);

    auto* users = new QGroupBox(QStringLiteral("使用者"), this);
    auto* ul = new QVBoxLayout(users);
    ul->addWidget(new QLabel(QStringLiteral("使用者名稱"), users));
    m_userBox = new QComboBox(users);
    m_userBox->setObjectName(QStringLiteral("ComboBox1"));
    // The box is editable so that a new user name can be typed. NoInsert keeps Enter from adding
    // the typed text as an item, so the list holds only the names RefreshUserList finds.
    m_userBox->setEditable(true);
    m_userBox->setInsertPolicy(QComboBox::NoInsert);
    ul->addWidget(m_userBox);
    ul->addWidget(tip(QStringLiteral("Tip：若您要新增使用者，請先輸入使用者名稱。"), users));
    m_updateNotice = new QLabel(QStringLiteral("目前已有更新版本，請至網頁下載。"), users);
    m_updateNotice->setObjectName(QStringLiteral("UpdateNotice"));
    m_updateNotice->setStyleSheet(QStringLiteral("color: red;"));
    // Hidden until CheckForUpdate finds a version newer than ProgramVersion.
    m_updateNotice->hide();
    ul->addWidget(m_updateNotice);
    ul->addStretch(1);

    auto* settings = new QGroupBox(QStringLiteral("程式設定"), this);
    auto* sl = new QVBoxLayout(settings);
    sl->addWidget(new QLabel(QStringLiteral("字型設定"), settings));
    m_fontSelector = new QFontComboBox(settings);
    m_fontSelector->setObjectName(QStringLiteral("AdvOfficeFontSelector1"));
    sl->addWidget(m_fontSelector);
    m_autoSave = new QCheckBox(QStringLiteral("自動記錄各項設定"), settings);
    m_autoSave->setObjectName(QStringLiteral("AutoSaveSettings"));
    sl->addWidget(m_autoSave);
    sl->addWidget(tip(QStringLiteral("Tip：程式設定不是記錄在使用者檔案。"), settings));
    sl->addStretch(1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("NotesTabs"));
    auto* notes = new QTextBrowser(m_tabs);
    notes->setObjectName(QStringLiteral("AuthorNotes"));
    notes->setHtml(QString::fromUtf8(kAuthorNotes));
    m_tabs->addTab(notes, QStringLiteral("作者的話"));
    m_history = new QPlainTextEdit(m_tabs);
    m_history->setObjectName(QStringLiteral("UpdateHistory"));
    m_history->setReadOnly(true);
    m_history->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tabs->addTab(m_history, QStringLiteral("更新紀錄"));
    // The history tab is current at construction; StartUp switches to the notes tab.
    m_tabs->setCurrentIndex(1);

    m_messageLine = new QLineEdit(this);
    m_messageLine->setObjectName(QStringLiteral("Edit1"));
    // Read-only, since only the ticker writes here, one message per timer tick.
    m_messageLine->setReadOnly(true);

    grid->addWidget(users, 0, 0);
    grid->addWidget(settings, 1, 0);
    // Placed at row 0, column 1, spanning two rows so it stands beside both groups.
    grid->addWidget(m_tabs, 0, 1, 2, 1);
    grid->addWidget(m_messageLine, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
}
