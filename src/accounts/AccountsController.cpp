/*
 * Ties the account list box and the summary tree to the signed-in user's document. Each change
 * handler first asks through Platform, then edits the document inside a UserDocument::Edit and
 * commits it. Only after that does it update the session's account list and redraw the tree. The
 * rename also refills the ledger grid and calls ItemSave when it is set. On sign-in, the tree and
 * the list are emptied before any new document is read.
 */
#include "AccountsController.h"

#include "AccountRecords.h"
#include "AccountSummary.h"
#include "ledger/LedgerController.h"
#include "ledger/LedgerEntry.h"
#include "platform/Platform.h"
#include "session/Session.h"
#include "store/AppError.h"
#include "store/FileErrors.h"

#include <QListWidget>
#include <QTreeWidget>

AccountsController::AccountsController(Session& session, QTreeWidget& tree, QListWidget& accountBox,
                                       LedgerController& ledger, Platform& platform, QObject* parent)
    : QObject(parent), m_session(session), m_tree(tree), m_accountBox(accountBox), m_ledger(ledger),
      m_platform(platform) {
    // A new sign-in starts without the accounts of the user before: when its document cannot
    // be read, nothing of that user stays on show.
    connect(&session, &Session::signedIn, this, [this] {
        m_tree.clear();
        m_session.setAccountList({});
    });
}

// Rebuilds the tree from scratch: one node per account with its balance, then the total and the
// entry count. If Compute throws, the tree stays empty. An account with a bad amount throws after
// its node is added, so the tree keeps the accounts up to it and shows no totals.
void AccountsController::RefreshAccountSummary() {
    m_tree.clear();
    UserDocument& document = m_session.openDocument();
    const AccountSummary summary = AccountSummary::Compute(document);
    for (const AccountSummary::Account& account : summary.accounts) {
        auto* node = new QTreeWidgetItem(&m_tree, {account.name});
        if (account.badAmount)
            throw AppError(QStringLiteral("帳戶「%1」的帳目金額「%2」不是有效的整數。")
                               .arg(ElideForMessage(account.name), ElideForMessage(*account.badAmount)));
        new QTreeWidgetItem(node, {QStringLiteral("餘額： ") + QString::number(account.balance)});
        node->setExpanded(true);
    }
    new QTreeWidgetItem(&m_tree, {QStringLiteral("帳戶總額： ") + QString::number(summary.total)});
    new QTreeWidgetItem(&m_tree, {QStringLiteral("帳目數： ") + QString::number(summary.entryCount)});
}

void AccountsController::ReloadAccountList() {
    UserDocument::Edit edit(m_session.document(), m_session.documentPath()); // closed unsaved
    m_session.setAccountList(LoadAccountList(edit.document()));
}

int AccountsController::selectedAccount() const {
    const QListWidgetItem* item = m_accountBox.currentItem();
    // Returns -1 when no row is current or the current row is not selected, so the handlers below
    // then do nothing.
    return item && item->isSelected() ? m_accountBox.currentRow() : -1;
}

void AccountsController::AccMoneyAddExecute() {
    const std::optional<QString> typed = m_platform.prompt(QString());
    // A cancelled prompt gives an empty name. StorableText runs before the empty and duplicate
    // checks, so a name that is empty once stored is dropped and duplicates are compared in stored
    // form.
    const QString name = typed ? LedgerEntry::StorableText(*typed) : QString();
    if (name.isEmpty()) return;
    if (m_session.accountList().contains(name)) {
        m_platform.message(QStringLiteral("此帳戶已存在。"));
        return;
    }
    UserDocument::Edit edit(m_session.document(), m_session.documentPath());
    AccountRecords::Add(edit.document(), name);
    // Saved at once, so the list never shows an account the file does not hold.
    edit.commitAndKeepOpen();
    // The new name goes last, matching Add's append at the end of the root.
    m_session.setAccountList(m_session.accountList() + QStringList{name});
    RefreshAccountSummary();
}

void AccountsController::AccMoneyModiExecute() {
    const int index = selectedAccount();
    if (index < 0) return;
    const QString oldName = m_accountBox.item(index)->text();
    const std::optional<QString> typed = m_platform.prompt(oldName);
    const QString newName = typed ? LedgerEntry::StorableText(*typed) : QString();
    if (newName.isEmpty()) return;
    // The question is asked only once a non-empty new name exists, and its answer decides whether
    // ledger entries follow the rename.
    const bool carryOver =
        m_platform.question(QStringLiteral("您修改了帳戶名稱，是否要將在帳目表內舊有的帳戶名稱連帶修改?\n"),
                            QStringLiteral("修改？"));
    UserDocument::Edit edit(m_session.document(), m_session.documentPath());
    AccountRecords::Rename(edit.document(), oldName, newName, carryOver);
    edit.commitAndKeepOpen();
    // The lists follow only once the file holds the new name.
    QStringList accounts = m_session.accountList();
    // The box's row index is used as the list index, which assumes the box shows the session's
    // list in the same order.
    accounts[index] = newName;
    m_session.setAccountList(accounts);
    // The ledger grid is refilled because carried-over entries may now show the new account name.
    m_ledger.FillLedgerGrid();
    if (ItemSave) ItemSave();
    RefreshAccountSummary();
}

void AccountsController::AccMoneyDelExecute() {
    const int index = selectedAccount();
    if (index < 0) return;
    const QString name = m_accountBox.item(index)->text();
    UserDocument::Edit edit(m_session.document(), m_session.documentPath());
    AccountRecords::Remove(edit.document(), name);
    edit.commitAndKeepOpen();
    QStringList accounts = m_session.accountList();
    // removeOne drops the first equal name from the session list, while Remove deleted every
    // matching account from the file.
    accounts.removeOne(name);
    m_session.setAccountList(accounts);
    RefreshAccountSummary();
}
