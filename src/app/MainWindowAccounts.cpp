// Accounts: the list, the balance tree and the three account commands; and the
// catalogue's Save, which the rename runs.
#include "MainWindow.h"

#include "Platform.h"
#include "accounts/AccountSummary.h"
#include "catalogue/ItemsPage.h"
#include "ledger/LedgerController.h"
#include "ledger/LedgerEntry.h"
#include "ledger/LedgerPage.h"
#include "ledger/TForm2.h"
#include "store/AppError.h"

#include <QListWidget>
#include <QTreeWidget>
#include <cstring>

// Commands reopen the user document before reading it, so the in-memory tree matches the file as
// it stands.
void MainWindow::openUserDocument() {
    m_document.setFileName(UserDocumentPath());
    m_document.open();
}

void MainWindow::RefreshAccountSummary() {
    // The tree is cleared first, so a throw part-way leaves only the accounts that came before the
    // bad one.
    QTreeWidget* tree = m_ledgerPage->accountTree();
    tree->clear();
    openUserDocument(); // left open: nothing is written here
    const AccountSummary summary = AccountSummary::Compute(m_document.documentElement());
    for (const AccountSummary::Account& account : summary.accounts) {
        auto* node = new QTreeWidgetItem(tree, {account.name});
        // An unparsable amount stops the refresh with an AppError naming the account and the
        // offending text.
        if (account.badAmount)
            throw AppError(QStringLiteral("帳戶「%1」的帳目金額「%2」不是有效的整數。")
                               .arg(account.name, *account.badAmount));
        new QTreeWidgetItem(node, {QStringLiteral("餘額： ") + QString::number(account.balance)});
        node->setExpanded(true);
    }
    // The total and the entry count follow the accounts as separate top-level rows.
    new QTreeWidgetItem(tree, {QStringLiteral("帳戶總額： ") + QString::number(summary.total)});
    new QTreeWidgetItem(tree, {QStringLiteral("帳目數： ") + QString::number(summary.entryCount)});
}

void MainWindow::AccMoneyAddExecute() {
    const std::optional<QString> typed = m_platform.prompt(QString());
    if (!typed || typed->isEmpty()) return;
    // The name is normalised with full-width commas before the duplicate check. A variant of an
    // existing name written with ASCII commas therefore counts as a duplicate.
    const QString name = LedgerEntry::WithFullWidthCommas(*typed);
    if (m_accountList.contains(name)) {
        m_platform.message(QStringLiteral("此帳戶已存在。"));
        return;
    }
    openUserDocument();
    m_document.setVersionAndEncoding();
    SetAttr(m_document.documentElement().append_child("帳戶"), "名稱", name);
    // Saved at once, so the list never shows an account the file does not hold.
    m_document.save();
    setAccountList(m_accountList + QStringList{name});
    RefreshAccountSummary();
}

void MainWindow::AccMoneyModiExecute() {
    const int index = m_itemsPage->accounts()->currentRow();
    // A current row is not enough; the item must also be selected.
    if (index < 0 || !m_itemsPage->accounts()->currentItem()->isSelected()) return;
    const QString oldName = m_itemsPage->accounts()->currentItem()->text();
    const std::optional<QString> typed = m_platform.prompt(oldName);
    if (!typed || typed->isEmpty()) return;
    const QString newName = LedgerEntry::WithFullWidthCommas(*typed);
    const bool carryOver =
        m_platform.question(QStringLiteral("您修改了帳戶名稱，是否要將在帳目表內舊有的帳戶名稱連帶修改?\n"),
                            QStringLiteral("修改？"));

    openUserDocument();
    const QByteArray oldUtf8 = oldName.toUtf8();
    // This is a single pass over the root's children, comparing UTF-8 bytes. With carryOver, Data
    // elements whose 帳戶 attribute holds the old name are rewritten. Account elements whose 名稱
    // matches are renamed in every case.
    for (pugi::xml_node n = m_document.documentElement().first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (carryOver && std::strcmp(n.name(), "Data") == 0 && oldUtf8 == n.attribute("帳戶").value())
            SetAttr(n, "帳戶", newName);
        else if (std::strcmp(n.name(), "帳戶") == 0 && oldUtf8 == n.attribute("名稱").value())
            SetAttr(n, "名稱", newName);
    }
    m_document.setVersionAndEncoding();
    m_document.save();
    m_document.close();
    // The lists follow only once the file holds the new name.
    QStringList accounts = m_accountList;
    accounts[index] = newName;
    setAccountList(accounts);
    // The grid is refilled and the catalogue saved before the final refresh. That save itself
    // refreshes the balances when a user is signed in.
    m_ledger->FillLedgerGrid();
    ItemSaveExecute();
    RefreshAccountSummary();
}

void MainWindow::AccMoneyDelExecute() {
    QListWidgetItem* item = m_itemsPage->accounts()->currentItem();
    if (!item || !item->isSelected()) return;
    const QString name = item->text();
    openUserDocument();
    m_document.setVersionAndEncoding();
    const QByteArray utf8 = name.toUtf8();
    pugi::xml_node root = m_document.documentElement();
    for (pugi::xml_node n = root.first_child(); n;) {
        // The next sibling is taken before removal, since n's sibling link is no longer usable
        // once n is removed.
        const pugi::xml_node next = n.next_sibling();
        // Only accounts carry 名稱; an element of another kind is never removed here.
        if (n.type() == pugi::node_element && std::strcmp(n.name(), "帳戶") == 0 && n.attribute("名稱") &&
            utf8 == n.attribute("名稱").value())
            root.remove_child(n);
        n = next;
    }
    m_document.save();
    QStringList accounts = m_accountList;
    // removeOne drops only the first match. Ledger entries that name the account are left in the
    // file.
    accounts.removeOne(name);
    setAccountList(accounts);
    RefreshAccountSummary();
}

// The catalogue goes to Item.txt and, when the dialog exists, to the entry dialog. When signed in,
// the user document is rewritten with its version and encoding and the balances are refreshed. The
// search menus are rebuilt in every case.
void MainWindow::ItemSaveExecute() {
    m_catalogue.SaveToFile(configPath(QStringLiteral("Item.txt")));
    if (m_entryDialog) m_entryDialog->fillItems(m_catalogue);
    if (signedIn()) {
        openUserDocument();
        m_document.setVersionAndEncoding();
        m_document.save();
        m_document.close();
        RefreshAccountSummary();
    }
    BuildSearchMenus();
}
