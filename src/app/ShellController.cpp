/*
 * Carries out the program's own commands against the session, the pages and the platform. StartUp
 * fills the user page, loads Config.ini (which gives the update URL and the font), loads the
 * catalogue and shows the user page. CheckForUpdate must follow StartUp, since it downloads from
 * the URL read there. Its news lines feed the ticker, which the timer steps through
 * showNextMessage. CloseSequence saves a signed-in user's view settings, releases the user lock
 * and writes Config.ini.
 */
#include "ShellController.h"

#include "AboutBox.h"
#include "ProgramSettings.h"
#include "Ribbon.h"
#include "UserPage.h"
#include "UsersController.h"
#include "catalogue/CatalogueController.h"
#include "catalogue/ItemsPage.h"
#include "platform/CommandBoundary.h"
#include "platform/Navigation.h"
#include "platform/Platform.h"
#include "platform/RibbonActions.h"
#include "session/Session.h"
#include "store/TextCodec.h"
#include "train/TrainPage.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace {
const QString kMakerPage = QStringLiteral("https://sorvanta.example/");
} // namespace

// The timer is a child of this controller, which is a child of the window, so both go with the
// window. Only CheckForUpdate starts the timer, and only when the version file has news lines.
ShellController::ShellController(Session& session, const Views& views, Platform& platform,
                                 Navigation& navigation, QWidget& window)
    : QObject(&window), m_session(session), m_views(views), m_platform(platform), m_navigation(navigation),
      m_window(window), m_timer(new QTimer(this)) {
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Each message stays in the message line for 3000 ms before the next one replaces it.
    m_timer->setInterval(3000);
    connect(m_timer, &QTimer::timeout, this, &ShellController::showNextMessage);
}

bool ShellController::StartUp() {
    return RunCommand(m_platform, [this] {
        UserPage& user = m_views.userPage;
        const QString history = m_session.programFolder() + QStringLiteral("/更新紀錄.txt");
        // The update history file is optional: without it the history tab stays empty.
        if (QFile::exists(history)) user.updateHistory()->setPlainText(TextCodec::readTextFile(history));
        // The page's constructor leaves the history tab current; this shows the first tab instead.
        user.notesTabs()->setCurrentIndex(0);
        m_views.actions.aprioriSpins[0]->setValue(3);
        m_views.actions.aprioriSpins[1]->setValue(70);

        const ProgramSettings settings =
            ProgramSettings::Load(m_session.configPath(QStringLiteral("Config.ini")));
        user.autoSaveBox()->setChecked(settings.autoSave);
        // The only place the update URL is set, which is why CheckForUpdate needs StartUp to have
        // run first.
        m_updateUrl = settings.updateUrl;
        m_session.setBackupDays(settings.backupDays);
        ApplyFontFamily(settings.fontFamily);

        // The chart tracks start at 69, -14, 300 and 100 as the ribbon map builds them.
        m_views.trainPage.calendar()->setSelectedDate(m_platform.now().date());

        m_session.loadCatalogue();
        m_navigation.showPage(Page::User);
        // No one is signed in yet; LoadUserData sets the signed-in user's own list.
        m_session.setAccountList({});
        m_views.itemsPage.showMainItems();
        m_views.catalogue.BuildSearchMenus();
        m_views.users.RefreshUserList();
    });
}

void ShellController::CheckForUpdate() {
    // The welcome text is appended first, so it is item 0 of the ticker and is shown before any
    // news.
    m_ticker.append(kWelcomeMessage);
    const QString verPath = m_session.configPath(QStringLiteral("Ver.txt"));
    // The result does not matter: a failed download leaves the previous file to decide.
    m_platform.download(QUrl(m_updateUrl), verPath);
    const VersionFile version = ParseVersionFile(TextCodec::readLines(verPath));
    if (version.empty) return;
    // The notice shows only for a newer number: with ProgramVersion 207, a first line of 208 shows
    // it and 207 hides it.
    m_views.userPage.updateNotice()->setVisible(version.updateAvailable());
    if (version.news.isEmpty()) return;
    // With two news lines, the ticker holds three items and shows the welcome text, news 1, news
    // 2, then the welcome text again.
    for (const QString& line : version.news)
        m_ticker.append(QStringLiteral("訊息：") + line);
    m_timer->start();
}

void ShellController::showNextMessage() {
    QLineEdit* line = m_views.userPage.messageLine();
    line->setText(m_ticker.tick());
    // Paints the message line at once rather than at the next paint event.
    line->repaint();
}

void ShellController::CloseSequence() {
    // A sign-in whose document could not be read has nothing to save into, so only a read document
    // gets its view settings.
    if (m_session.isSignedIn() && m_session.documentRead())
        RunCommand(m_platform, [this] { m_views.users.SaveViewSettings(); });
    // The lock is released and Config.ini is written whatever the first command returned, because
    // RunCommand reports a failure and returns false rather than stopping the sequence.
    m_session.releaseLock();
    RunCommand(m_platform, [this] {
        ProgramSettings::SaveAtClose(m_session.configPath(QStringLiteral("Config.ini")),
                                     m_views.userPage.autoSaveBox()->isChecked(), m_window.font().family());
    });
}

void ShellController::ApplyFontFamily(const QString& family) {
    // The family is taken before setFont so the loop can tell which widgets were following the old
    // window font. For example, with the window on A, a widget set to A gets the new family and a
    // widget set to B keeps B.
    const QString before = m_window.font().family();
    QFont f = m_window.font();
    f.setFamily(family);
    m_window.setFont(f);
    // A widget under a style sheet no longer takes its font from its parent: every page widget
    // still showing the window's former family is given the new one. The ribbon has its own
    // rule (some groups keep the font they were designed with).
    QWidget& ribbon = m_views.ribbon;
    for (QWidget* w : m_window.findChildren<QWidget*>()) {
        // Widgets in other top-level windows, such as dialogs, are skipped here. So are the ribbon
        // and everything inside it, which setFontFamily handles below.
        if (w->window() != &m_window || w == &ribbon || ribbon.isAncestorOf(w)) continue;
        if (w->font().family() != before) continue;
        QFont own = w->font();
        own.setFamily(family);
        w->setFont(own);
    }
    m_views.ribbon.setFontFamily(family);
    // The session keeps the family for dialogs opened later; AboutProExecute hands it to the about
    // box.
    m_session.setFontFamily(family);
    QFontComboBox* selector = m_views.userPage.fontSelector();
    // While the selector's text is set to match the choice, the blocker stops the selector from
    // emitting any signals.
    const QSignalBlocker block(selector);
    selector->setEditText(family);
}

void ShellController::HelpExecute() {
    const QString help = m_session.programFolder() + QStringLiteral("/Help.doc");
    // A missing help file is only reported and nothing is opened.
    if (!QFile::exists(help)) {
        m_platform.message(QStringLiteral("幫助檔案不存在。"));
        return;
    }
    m_platform.open(QUrl::fromLocalFile(help));
}

void ShellController::HelpWWWExecute() {
    m_platform.open(QUrl(kMakerPage));
}

void ShellController::HelpAExecute() {
    m_platform.start(QStringLiteral("Feedback.exe"));
}

void ShellController::MenuHeaderExecute(Page page) {
    // Without a signed-in user the header does nothing, silently.
    if (m_session.isSignedIn()) m_navigation.showPage(page);
}

void ShellController::AboutProExecute() {
    AboutBox box(m_session.fontFamily(), &m_window);
    m_platform.exec(box);
}
