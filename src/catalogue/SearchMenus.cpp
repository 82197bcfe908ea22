/*
 * Refills the ribbon's three search drop-downs from the main items, the catalogue's sub items and
 * the accounts. Each entry's triggered signal calls search with its field and its own caption.
 */
#include "SearchMenus.h"

#include "TAccItem.h"

#include <QMenu>

namespace {
void addEntry(QMenu& menu, const QString& caption, SearchField field,
              const std::function<void(SearchField, const QString&)>& search) {
    QAction* a = menu.addAction(caption);
    // The lambda keeps copies of search, field and caption. With the menu as the connection's
    // context, the connection ends when the menu is deleted.
    QObject::connect(a, &QAction::triggered, &menu, [search, field, caption] { search(field, caption); });
}
} // namespace

void BuildSearchMenus(QMenu& byItem, QMenu& bySubItem, QMenu& byAccount, const QStringList& mainItems,
                      const TAccItem& catalogue, const QStringList& accounts,
                      const std::function<void(SearchField, const QString&)>& search) {
    byItem.clear();
    bySubItem.clear();
    // clear() leaves the sub-menus themselves alive; they are children of the menu.
    for (QMenu* old : bySubItem.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) delete old;
    byAccount.clear();
    QStringList subs;
    for (const QString& main : mainItems) {
        addEntry(byItem, main, SearchField::MainItem, search);
        QMenu* sub = bySubItem.addMenu(main);
        // ListSubItems clears subs before filling it, so one list can be reused for every main
        // item.
        catalogue.ListSubItems(subs, main);
        for (const QString& s : subs) addEntry(*sub, s, SearchField::SubItem, search);
    }
    for (const QString& account : accounts) addEntry(byAccount, account, SearchField::Account, search);
}
