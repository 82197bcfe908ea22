#pragma once

#include "SearchMenus.h"

#include <QObject>
#include <functional>

class ItemsPage;
class Navigation;
class Platform;
class Session;
struct RibbonActions;

// The category catalogue's commands on the items page, and the ribbon's search drop-downs
// built from it.
class CatalogueController : public QObject {
    Q_OBJECT
public:
    CatalogueController(Session& session, ItemsPage& page, const RibbonActions& actions, Platform& platform,
                        Navigation& navigation, QObject* parent);

    // What choosing an entry of a search drop-down runs.
    std::function<void(SearchField, const QString&)> search;
    // Run after a Save while signed in: the account balances.
    std::function<void()> refreshBalances;
    // A rename carried into the ledger: every entry's main (or sub) item of the old name.
    std::function<void(bool subItem, const QString& oldName, const QString& newName)> renameInLedger;
    // Run by 讀取 while signed in: the accounts as the document has them, and their balances.
    std::function<void()> reloadAccounts;

    void AddItemExecute();
    void SubItemAddExecute();
    void ModiItemExecute();
    void ModiSubItemExecute();
    void DelItemExecute();
    void DelSubItemExecute();
    void ItemReLoadExecute();

    void ItemSaveExecute();
    // Rebuilds the three search drop-downs from the main item list and the accounts.
    void BuildSearchMenus();

private:
    // The name typed in the prompt (emptied first), as it is stored; empty on Cancel.
    QString promptName();
    // After a rename: ask, and on Yes carry it into the ledger and save the catalogue.
    void carryOver(bool subItem, const QString& question, const QString& oldName, const QString& newName);

    Session& m_session;
    ItemsPage& m_page;
    const RibbonActions& m_actions;
    Platform& m_platform;
    Navigation& m_navigation;
};
