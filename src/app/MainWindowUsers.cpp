// Users, sign-in and sign-out: the main window's side. Names, files and the sign-in
// pass are in store/Users; this file wires them to the pages.
#include "MainWindow.h"

#include "Platform.h"
#include "UserPage.h"
#include "accounts/AccountRecords.h"
#include "catalogue/ItemsPage.h"
#include "ledger/LedgerController.h"
#include "places/PlaceCardRecord.h"
#include "store/AppError.h"
#include "store/Users.h"
#include "train/TrainPage.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace {
const QString kBaseCaption = QStringLiteral("Sorvanta 2 Ribbon");

void selectFirst(QListWidget* list) {
    if (list->count() > 0) list->setCurrentRow(0);
}
} // namespace

QString MainWindow::UserDocumentPath() const {
    return m_documentPath;
}

QString MainWindow::typedUserName() const {
    return m_userPage->userBox()->currentText();
}

void MainWindow::RefreshUserList() {
    QComboBox* box = m_userPage->userBox();
    box->clear();
    box->setEditText(QString());
    // Let the window repaint during a long walk, but take no clicks meanwhile.
    const QStringList files = Users::ScanUserFiles(m_folder + QStringLiteral("/User"), [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    for (const QString& file : files)
        box->addItem(QFileInfo(file).completeBaseName());
    box->setEditText(QString());
}

void MainWindow::UserAddExecute() {
    showTab(UserTab);
    if (signedIn()) {
        m_platform.message(QStringLiteral("請先登出再新增使用者。"));
        return;
    }
    const QString name = typedUserName();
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
    if (Users::CheckNameLength(m_folder + QStringLiteral("/User"), name) == Users::NameProblem::TooLong) {
        m_platform.message(QStringLiteral("使用者名稱太長，無法建立使用者檔案。"));
        return;
    }
    const QString path = Users::UserDocumentPath(m_folder, name);
    bool exists = QFileInfo::exists(path); // also catches another letter case where case does not count
    for (const QString& file : Users::ScanUserFiles(m_folder + QStringLiteral("/User")))
        exists = exists || QFileInfo(file).completeBaseName() == name;
    if (exists) {
        m_platform.message(QStringLiteral("使用者 %1 已存在。").arg(name));
        m_userPage->userBox()->setEditText(QString());
        return;
    }
    Users::CreateUserDocument(path);
    m_platform.message(QStringLiteral("使用者 %1 新增完成。").arg(name));
    RefreshUserList();
}

void MainWindow::UserDelExecute() {
    if (signedIn()) {
        m_platform.message(QStringLiteral("請先登出再刪除使用者。"));
        return;
    }
    const QString name = typedUserName();
    const QString path = Users::FindUserDocument(m_folder + QStringLiteral("/User"), name);
    if (path.isEmpty()) {
        m_platform.message(QStringLiteral("找不到這個使用者 %1。").arg(name));
        RefreshUserList();
        return;
    }
    if (!m_platform.question(QStringLiteral("刪除後將無法復原此資料，確定要將這筆資料刪除嗎？"),
                             QStringLiteral("刪除？")))
        return;
    if (m_document.fileName() == path) m_document.close();
    QFile file(path);
    if (!file.remove())
        throw AppError(QStringLiteral("無法刪除使用者檔案「%1」：%2").arg(path, file.errorString()));
    m_userPage->userBox()->setEditText(QString());
    m_platform.message(QStringLiteral("使用者 %1 刪除完成。").arg(name));
    RefreshUserList();
}

void MainWindow::UserLoginExecute() {
    const QString name = typedUserName();
    const QString path = Users::FindUserDocument(m_folder + QStringLiteral("/User"), name);
    if (name == QLatin1String("1") || path.isEmpty()) {
        m_platform.message(QStringLiteral("使用者名稱不能為空或找不到這個使用者。"));
        RefreshUserList();
        return;
    }
    if (signedIn()) {
        m_platform.message(QStringLiteral("已經登入了。"));
        RefreshUserList();
        return;
    }
    m_currentUser = name;
    m_documentPath = path;
    m_documentRead = false;
    LoadUserData();
}

void MainWindow::LoadUserData() {
    const QString path = UserDocumentPath();
    // The pass below rewrites the file; nothing may be read from an older tree.
    m_document.setFileName(path);
    m_document.close();
    Users::RepairCommas(path);
    RestoreViewSettings();

    findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2010, 1, 1));
    findChild<QDateEdit*>(QStringLiteral("DateTimePicker2"))->setDate(m_platform.now().date());

    m_document.setFileName(path);
    m_document.open();
    m_documentRead = true;
    setAccountList(LoadAccountList(m_document.documentElement()));
    // Saved (and closed) only when a card needed its new fields; otherwise the tree just read
    // is what the file holds and the table below reads it without parsing the file again.
    if (AddMissingCardFields(m_document.documentElement())) {
        m_document.setVersionAndEncoding();
        m_document.save();
        m_document.close();
    }

    selectFirst(m_itemsPage->mainItems());
    selectFirst(m_itemsPage->subItems());
    selectFirst(m_itemsPage->accounts());
    m_trainPage->calendar()->setSelectedDate(m_platform.now().date());

    m_ledger->FillLedgerGrid();
    RefreshAccountSummary();
    FillTrainQueryList();
    RefreshUserList();
    showTab(LedgerTab);
    setCaptionForUser();
    FillNoteList();
    FillPlaceCardList();
    ApplyCardListFonts();
}

void MainWindow::setCaptionForUser() {
    setWindowTitle(kBaseCaption + QStringLiteral(" - ") + m_currentUser + QStringLiteral("的記帳本"));
}

void MainWindow::UserExitExecute() {
    if (!signedIn()) {
        m_platform.message(QStringLiteral("目前尚未登入。"));
    } else {
        // After a sign-in that could not read the document there is nothing to save into it.
        if (m_documentRead) SaveViewSettings();
        m_currentUser = QStringLiteral("1");
        m_documentRead = false;
        m_platform.message(QStringLiteral("已經登出了。"));
        setWindowTitle(kBaseCaption);
    }
    RefreshUserList();
}

void MainWindow::RestoreViewSettings() {}

void MainWindow::SaveViewSettings() {
    // Writes whatever the open document still holds unsaved, then closes it.
    m_document.setFileName(UserDocumentPath());
    m_document.open();
    m_document.setVersionAndEncoding();
    m_document.save();
    m_document.close();
}

void MainWindow::FillTrainQueryList() {}
void MainWindow::FillNoteList() {}
void MainWindow::FillPlaceCardList() {}
void MainWindow::ApplyCardListFonts() {}
