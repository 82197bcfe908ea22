#pragma once

#include "SearchMenus.h"

#include <QObject>
#include <functional>

class ItemsPage;
class Session;
struct RibbonActions;

// The category catalogue's commands on the items page, and the ribbon's search drop-downs
// built from it.
class CatalogueController : public QObject {
    Q_OBJECT
public:
    CatalogueController(Session& session, ItemsPage& page, const RibbonActions& actions, QObject* parent);

    // What choosing an entry of a search drop-down runs.
    std::function<void(SearchField, const QString&)> search;
    // Run after a Save while signed in: the account balances.
    std::function<void()> refreshBalances;

    void ItemSaveExecute();
    // Rebuilds the three search drop-downs from the main item list and the accounts.
    void BuildSearchMenus();

private:
    Session& m_session;
    ItemsPage& m_page;
    const RibbonActions& m_actions;
};
