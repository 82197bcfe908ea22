#pragma once

#include <QObject>
#include <functional>

class LedgerController;
class Platform;
class QListWidget;
class QTreeWidget;
class Session;

// The accounts: the balance tree beside the ledger table and the account commands of the
// items page.
class AccountsController : public QObject {
    Q_OBJECT
public:
    AccountsController(Session& session, QTreeWidget& tree, QListWidget& accountBox, LedgerController& ledger,
                       Platform& platform, QObject* parent);

    // The catalogue's Save, which a rename runs after it.
    std::function<void()> ItemSave;

    // Recomputes every balance from the entries and rebuilds the tree.
    void RefreshAccountSummary();
    // The account list as the document holds it (read, nothing written).
    void ReloadAccountList();
    void AccMoneyAddExecute();
    void AccMoneyModiExecute();
    void AccMoneyDelExecute();

private:
    // The selected account's row in the list, or -1.
    int selectedAccount() const;

    Session& m_session;
    QTreeWidget& m_tree;
    QListWidget& m_accountBox;
    LedgerController& m_ledger;
    Platform& m_platform;
};
