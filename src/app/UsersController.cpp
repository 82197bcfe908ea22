/*
 * Manages users against the user folder: listing, adding, deleting, signing in and out, and each
 * user's stored view settings. Sign-in finds the user's document, takes the user's lock file,
 * signs in the session and hands the lock to it, then runs LoadUserData. LoadUserData repairs the
 * file, restores the view settings, opens the document and fills each view. The lock is released
 * on sign-out, or when a first read fails. SaveViewSettings stores nine values that
 * RestoreViewSettings reads back in the same order.
 */
#include "UsersController.h"

#include "UserPage.h"
#include "ViewSettings.h"
#include "accounts/AccountRecords.h"
#include "accounts/AccountsController.h"
#include "catalogue/ItemsPage.h"
#include "ledger/LedgerController.h"
#include "notes/NotesController.h"
#include "places/PlaceCardRecord.h"
#include "places/PlacesController.h"
#include "platform/Dialogs.h"
#include "platform/Navigation.h"
#include "platform/Platform.h"
#include "platform/RibbonActions.h"
#include "session/Session.h"
#include "store/AppError.h"
#include "store/Backups.h"
#include "store/FileErrors.h"
#include "store/Users.h"
#include "train/TrainController.h"
#include "train/TrainPage.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSignalBlocker>
#include <QSlider>

namespace {
const QString kBaseCaption = QStringLiteral("Sorvanta 2 Ribbon");

// The views' state as the nine stored values.
QStringList CollectViewSettings(const RibbonActions& a, const NotesController& notes,
                                const PlacesController& places) {
    QStringList v;
    const QAction* sorts[] = {a.SortByDate, a.SortByItem, a.SortBySubItem, a.SortByPlace, a.SortByMoney};
    // Because the loop runs downward, the checked sort command with the lowest index wins, stored
    // as index plus one. With Item and Money checked this gives 2; with none checked it gives 6.
    int sort = 6;
    for (int i = 4; i >= 0; --i)
        if (sorts[i]->isChecked()) sort = i + 1;
    v.append(QString::number(sort));
    QString style;
    const std::pair<const QAction*, const char*> words[] = {
        {a.StyleBold, "粗體"}, {a.StyleItaic, "斜體"}, {a.StyleUnderLine, "底線"},
        {a.StyleLeft, "置左"}, {a.StyleRight, "置右"}, {a.StyleCenter, "置中"}};
    // The style words are joined in table order; restoring looks for each with contains, so their
    // order does not matter.
    for (const auto& [command, word] : words)
        if (command->isChecked()) style += QString::fromUtf8(word);
    v.append(style);
    v.append(a.fontSizeBox->currentText());
    // Four track values follow the style and font size, making seven; the note look and card look
    // bring the total to nine.
    for (const QSlider* track : a.chartTracks)
        v.append(QString::number(track->value()));
    v.append(notes.noteLookName());
    v.append(places.cardLookName());
    return v;
}
} // namespace

UsersController::UsersController(Session& session, const Views& views, Platform& platform,
                                 Navigation& navigation, QWidget& window)
    : QObject(&window), m_session(session), m_views(views), m_platform(platform), m_navigation(navigation),
      m_window(window) {}

QString UsersController::typedUserName() const {
    return m_views.userPage.userBox()->currentText();
}

void UsersController::RefreshUserList() {
    QComboBox* box = m_views.userPage.userBox();
    box->clear();
    // The edit text is cleared before and after the items are added, because the first item added
    // to an empty box becomes current and would fill the edit text with a name.
    box->setEditText(QString());
    // Let the window repaint during a long walk, but take no clicks meanwhile.
    const QStringList files = Users::ScanUserFiles(
        m_session.userFolder(), [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    for (const QString& file : files)
        box->addItem(QFileInfo(file).completeBaseName());
    box->setEditText(QString());
}

void UsersController::UserAddExecute() {
    m_navigation.showPage(Page::User);
    if (m_session.isSignedIn()) {
        m_platform.message(QStringLiteral("請先登出再新增使用者。"));
        return;
    }
    const QString name = typedUserName();
    // TooLong passes here on purpose: the length is judged against the real folder just below.
    switch (Users::CheckNewUserName(name)) {
    case Users::NameProblem::Empty:
        m_platform.message(QStringLiteral("請在下面的使用者名稱文字方塊中輸入您要新增的使用者名稱。"));
        return;
    case Users::NameProblem::Forbidden:
        m_platform.message(QStringLiteral("使用者名稱不能包含特殊符號。"));
        return;
    case Users::NameProblem::TooLong:
    case Users::NameProblem::None:
        break;
    }
    if (Users::CheckNameLength(m_session.userFolder(), name) == Users::NameProblem::TooLong) {
        m_platform.message(QStringLiteral("使用者名稱太長，無法建立使用者檔案。"));
        return;
    }
    const QString path = Users::UserDocumentPath(m_session.programFolder(), name);
    bool exists = QFileInfo::exists(path); // also catches another letter case where case does not count
    for (const QString& file : Users::ScanUserFiles(m_session.userFolder()))
        exists = exists || QFileInfo(file).completeBaseName() == name;
    if (exists) {
        m_platform.message(QStringLiteral("使用者 %1 已存在。").arg(name));
        m_views.userPage.userBox()->setEditText(QString());
        return;
    }
    // The new document is only created; the user still has to sign in.
    Users::CreateUserDocument(path);
    m_platform.message(QStringLiteral("使用者 %1 新增完成。").arg(name));
    RefreshUserList();
}

void UsersController::UserDelExecute() {
    if (m_session.isSignedIn()) {
        m_platform.message(QStringLiteral("請先登出再刪除使用者。"));
        return;
    }
    const QString name = typedUserName();
    const QString path = Users::FindUserDocument(m_session.userFolder(), name);
    if (path.isEmpty()) {
        m_platform.message(QStringLiteral("找不到這個使用者 %1。").arg(name));
        RefreshUserList();
        return;
    }
    // The lock refuses a user signed in from another program. It is held through the question and
    // the removal, and released when it goes out of scope.
    std::unique_ptr<QLockFile> lock = lockUser(name);
    if (!lock) return;
    if (!Dialogs::AskDelete(m_platform)) return;
    if (m_session.document().fileName() == path) m_session.document().close();
    QFile file(path);
    // A failed removal throws, leaving the name box and the list as they were.
    if (!file.remove())
        throw AppError(QStringLiteral("無法刪除使用者檔案「%1」：%2").arg(path, FileErrors::Reason(file)));
    m_views.userPage.userBox()->setEditText(QString());
    m_platform.message(QStringLiteral("使用者 %1 刪除完成。").arg(name));
    RefreshUserList();
}

std::unique_ptr<QLockFile> UsersController::lockUser(const QString& name) {
    std::unique_ptr<QLockFile> lock = Users::LockUser(m_session.userFolder(), name);
    if (!lock) m_platform.message(QStringLiteral("使用者 %1 目前已在另一個程式中登入。").arg(name));
    return lock;
}

void UsersController::UserLoginExecute() {
    const QString name = typedUserName();
    const QString path = Users::FindUserDocument(m_session.userFolder(), name);
    // The name 1 is refused in the same way as a user that is not found.
    if (name == QLatin1String("1") || path.isEmpty()) {
        m_platform.message(QStringLiteral("使用者名稱不能為空或找不到這個使用者。"));
        RefreshUserList();
        return;
    }
    if (m_session.isSignedIn()) {
        m_platform.message(QStringLiteral("已經登入了。"));
        RefreshUserList();
        return;
    }
    std::unique_ptr<QLockFile> lock = lockUser(name);
    if (!lock) return;
    m_session.signIn(name, path);
    // The session takes ownership of the lock, and keeps it until releaseLock at sign-out or
    // close.
    m_session.holdLock(std::move(lock));
    try {
        LoadUserData();
    } catch (const AppError& e) {
        // Once the document has been read, the sign-in stands and the error passes on. Otherwise
        // the lock is released, and the error text names the newest backup when there is one.
        if (m_session.documentRead()) throw;
        // Nothing of the user was read: another program may have them.
        m_session.releaseLock();
        const QString newest = Backups::Newest(m_session.backupRoot(), name);
        if (newest.isEmpty()) throw;
        throw AppError(e.text() + QStringLiteral("\n最近的備份：%1").arg(newest));
    }
}

void UsersController::LoadUserData() {
    const QString path = m_session.documentPath();
    UserDocument& document = m_session.document();
    // 1. The comma pass rewrites the file; nothing may be read from an older tree.
    document.setFileName(path);
    document.close();
    Users::RepairCommas(path, [this] { m_session.keepDailyCopy(); });
    // 2, 3. View settings; the chart period.
    RestoreViewSettings();
    // The chart period runs from a fixed start date to today.
    m_views.actions.statDates[0]->setDate(QDate(2010, 1, 1));
    m_views.actions.statDates[1]->setDate(m_platform.now().date());
    // 4. Accounts and place cards. Saved only when a card needed its new fields; either
    // way the tree in hand is what the file holds and the views read it without parsing
    // the file again.
    document.open();
    // The document is marked read as soon as it opens, so a later failure in this method is
    // rethrown by UserLoginExecute rather than treated as unread.
    m_session.markDocumentRead();
    m_session.setAccountList(LoadAccountList(document));
    // commitAndKeepOpen saves the added fields and keeps the tree open for the views that follow.
    if (AddMissingCardFields(document)) {
        UserDocument::Edit edit(document, path);
        edit.commitAndKeepOpen();
    }
    // 5 to 13.
    m_views.itemsPage.selectFirstEntries();
    m_views.trainPage.calendar()->setSelectedDate(m_platform.now().date());
    m_views.ledger.FillLedgerGrid();
    m_views.accounts.RefreshAccountSummary();
    m_views.train.FillTrainQueryList();
    RefreshUserList();
    m_navigation.showPage(Page::Ledger);
    setCaption(m_session.CurrentUser());
    m_views.notes.FillNoteList();
    m_views.places.FillPlaceCardList();
    m_views.places.ApplyCardListFonts();
}

void UsersController::setCaption(const QString& user) {
    // An empty user name gives the bare caption; otherwise the user's name is appended after a
    // dash.
    m_window.setWindowTitle(user.isEmpty()
                                ? kBaseCaption
                                : kBaseCaption + QStringLiteral(" - ") + user + QStringLiteral("的記帳本"));
}

void UsersController::UserExitExecute() {
    if (!m_session.isSignedIn()) {
        m_platform.message(QStringLiteral("目前尚未登入。"));
    } else {
        // After a sign-in that could not read the document there is nothing to save into it.
        if (m_session.documentRead()) SaveViewSettings();
        // The lock is released before signOut, and the list is refreshed in both branches.
        m_session.releaseLock();
        m_session.signOut();
        m_platform.message(QStringLiteral("已經登出了。"));
        setCaption(QString());
    }
    RefreshUserList();
}

void UsersController::RestoreViewSettings() {
    using namespace ViewSettings;
    // Read only; the tree stays open for the loader, which reads the same file next.
    UserDocument& document = m_session.openDocument();
    const QStringList v = Read(document);
    const RibbonActions& a = m_views.actions;
    // Applied in order; a missing value or a number that is not one ends it there, silently.
    bool ok = false;
    // An index past the end sets ok to false and gives 0. A value such as abc also leaves ok
    // false, and the caller returns at once.
    auto number = [&](Index i) { return v.size() > i ? v[i].toInt(&ok) : (ok = false, 0); };

    const int sort = number(Sort);
    if (!ok) return;
    // The stored value is 1-based: a stored 3 checks sort command index 2.
    m_views.ledger.CheckSortCommand(sort - 1);
    // The style is taken here but applied only after the font size parses, so a bad size leaves
    // the style commands unchanged.
    const QString style = v.value(Style);
    const int size = number(FontSize);
    if (!ok) return;
    {
        // The blocker keeps the box from signalling while its text is set; the size is applied
        // once, explicitly, on the next line.
        const QSignalBlocker block(a.fontSizeBox);
        a.fontSizeBox->setEditText(v[FontSize]);
    }
    m_views.ledger.applyFontSize(QString::number(size));
    // Bold, italic and underline are only ever switched on here, never off.
    if (style.contains(QStringLiteral("粗體"))) a.StyleBold->setChecked(true);
    if (style.contains(QStringLiteral("斜體"))) a.StyleItaic->setChecked(true);
    if (style.contains(QStringLiteral("底線"))) a.StyleUnderLine->setChecked(true);
    // Left wins over right, and center is the fallback, so exactly one of the three alignment
    // commands ends up checked.
    QAction* alignment = style.contains(QStringLiteral("置左"))   ? a.StyleLeft
                         : style.contains(QStringLiteral("置右")) ? a.StyleRight
                                                                  : a.StyleCenter;
    for (QAction* command : {a.StyleLeft, a.StyleCenter, a.StyleRight})
        command->setChecked(command == alignment);

    for (int i = 0; i < 4; ++i) {
        const int value = number(Index(ChartX + i));
        if (!ok) return;
        a.chartTracks[static_cast<size_t>(i)]->setValue(value);
    }

    // The two looks are optional: shorter stored lists stop after the chart tracks, without an
    // error.
    if (v.size() <= NoteLook) return;
    m_views.notes.setNoteLookByName(v[NoteLook]);
    if (v.size() <= CardLook) return;
    m_views.places.setCardLookByName(v[CardLook]);
}

void UsersController::SaveViewSettings() {
    UserDocument::Edit edit(m_session.document(), m_session.documentPath());
    // Settings as they were read: the file is left as it is.
    if (ViewSettings::Write(edit.document(),
                            CollectViewSettings(m_views.actions, m_views.notes, m_views.places)))
        edit.commit();
}
