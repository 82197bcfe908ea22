/*
 * Runs the catalogue commands of the items page. Each command reads the page's selection and
 * prompts for a name. It then changes the session's catalogue in memory through CatalogueEditing
 * and refreshes the page's lists. Only ItemSaveExecute writes Item.txt, and after it saves it
 * rebuilds the ribbon's search drop-downs. Work beyond the catalogue goes through the optional
 * callbacks search, refreshBalances, renameInLedger and reloadAccounts, and each one is skipped
 * while unset.
 */
#include "CatalogueController.h"

#include "CatalogueEditing.h"
#include "ItemsPage.h"
#include "platform/Dialogs.h"
#include "platform/Navigation.h"
#include "platform/Platform.h"
#include "platform/RibbonActions.h"
#include "session/Session.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

CatalogueController::CatalogueController(Session& session, ItemsPage& page, const RibbonActions& actions,
                                         Platform& platform, Navigation& navigation, QObject* parent)
    : QObject(parent), m_session(session), m_page(page), m_actions(actions), m_platform(platform),
      m_navigation(navigation) {
    // Context menus of the two item lists.
    QListWidget* mains = page.mainItems();
    // ItemsPage shows a list's actions as its right-click menu, so these become the main list's
    // context menu.
    for (QAction* a : {actions.AddItem, actions.ModiItem, actions.DelItem})
        mains->addAction(a);
    // The main list gets its own 新增次項目 entry, which shares SubItemAdd's icon and triggers it, so
    // it runs the same command as the ribbon button.
    auto* addSub = new QAction(QStringLiteral("新增次項目"), mains);
    addSub->setObjectName(QStringLiteral("SubItemAddFromMain"));
    addSub->setIcon(actions.SubItemAdd->icon());
    connect(addSub, &QAction::triggered, actions.SubItemAdd, &QAction::trigger);
    mains->addAction(addSub);
    for (QAction* a : {actions.SubItemAdd, actions.ModiSubItem, actions.DelSubItem})
        page.subItems()->addAction(a);
}

// Saves the catalogue to Item.txt and notifies the session's listeners. While signed in, it also
// commits the user's document and refreshes balances. Last, it rebuilds the search menus.
void CatalogueController::ItemSaveExecute() {
    m_session.catalogue().SaveToFile(m_session.configPath(QStringLiteral("Item.txt")));
    m_session.notifyCatalogueChanged();
    if (m_session.isSignedIn()) {
        // An Edit on the signed-in user's document at its path, committed and kept open.
        UserDocument::Edit edit(m_session.document(), m_session.documentPath());
        edit.commitAndKeepOpen();
        if (refreshBalances) refreshBalances();
    }
    BuildSearchMenus();
}

// The main items come from the page's list as it is shown, not from the catalogue directly. The
// sub-item menus are still looked up in the catalogue by those names.
void CatalogueController::BuildSearchMenus() {
    QStringList mains;
    for (int i = 0; i < m_page.mainItems()->count(); ++i)
        mains.append(m_page.mainItems()->item(i)->text());
    ::BuildSearchMenus(*m_actions.SearchByItem->menu(), *m_actions.SearchBySubItem->menu(),
                       *m_actions.SearchByAcc->menu(), mains, m_session.catalogue(), m_session.accountList(),
                       [this](SearchField field, const QString& value) {
                           // search is checked each time an entry is chosen, so a callback
                           // assigned after the menus were built is still used.
                           if (search) search(field, value);
                       });
}

QString CatalogueController::promptName() {
    // The prompt starts empty. Cancel yields no value, and that becomes an empty name, which every
    // caller treats as "do nothing".
    const std::optional<QString> typed = m_platform.prompt(QString());
    return typed ? WithFullWidthCommas(*typed) : QString();
}

// Needs a signed-in user. It switches to the items page before prompting, and a name that already
// exists as a main item is refused with a message.
void CatalogueController::AddItemExecute() {
    if (!Dialogs::RequireSignIn(m_session.isSignedIn(), m_platform)) return;
    m_navigation.showPage(Page::Items);
    const QString name = promptName();
    if (name.isEmpty()) return;
    if (!CatalogueEditing::AddMainItem(m_session.catalogue(), name)) {
        m_platform.message(QStringLiteral("已有此項目，無法新增。"));
        return;
    }
    // The main list is refilled with nothing selected, and the sub-item list is emptied to match.
    m_page.listMainItems();
    m_page.clearSubItems();
}

void CatalogueController::SubItemAddExecute() {
    if (!Dialogs::RequireSignIn(m_session.isSignedIn(), m_platform)) return;
    m_navigation.showPage(Page::Items);
    const QString main = m_page.selectedMainItem();
    // Nothing happens without a selected main item. When the main item's line cannot be found,
    // AddSubItem returns NoMainItem; that gives no message, and the sub list is only refreshed.
    if (main.isEmpty()) return;
    const QString name = promptName();
    if (name.isEmpty()) return;
    if (CatalogueEditing::AddSubItem(m_session.catalogue(), main, name) ==
        CatalogueEditing::SubItemAdded::Exists) {
        m_platform.message(QStringLiteral("已有此次項目，無法新增。"));
        return;
    }
    m_page.listSubItems();
}

// On No, the rename stays in the in-memory catalogue only and is not saved. On Yes, the ledger
// entries are renamed first and then the catalogue is saved.
void CatalogueController::carryOver(bool subItem, const QString& question, const QString& oldName,
                                    const QString& newName) {
    if (!m_platform.question(question, QStringLiteral("修改？"))) return;
    if (renameInLedger) renameInLedger(subItem, oldName, newName);
    ItemSaveExecute();
}

void CatalogueController::ModiItemExecute() {
    const QString oldName = m_page.selectedMainItem();
    if (oldName.isEmpty()) return;
    const QString newName = promptName();
    if (newName.isEmpty()) return;
    // The rename happens whether or not the new name is already in use. When the old line is not
    // found, the catalogue is left unchanged.
    CatalogueEditing::RenameMainItem(m_session.catalogue(), oldName, newName);
    m_page.listMainItems(); // none selected now; the sub items stay on show
    carryOver(false, QStringLiteral("您修改了主項目名稱，是否要將在帳目表內舊有的主項目名稱連帶修改?"),
              oldName, newName);
}

void CatalogueController::ModiSubItemExecute() {
    const QString oldName = m_page.selectedSubItem();
    if (oldName.isEmpty()) return;
    const QString newName = promptName();
    if (newName.isEmpty()) return;
    CatalogueEditing::RenameSubItem(m_session.catalogue(), oldName, newName);
    m_page.listSubItems();
    carryOver(true, QStringLiteral("您修改了次項目名稱，是否要將在帳目表內舊有的次項目名稱連帶修改?"),
              oldName, newName);
}

// Deletes from memory without asking. The change is written only by a later Save.
void CatalogueController::DelItemExecute() {
    const QString name = m_page.selectedMainItem();
    if (name.isEmpty()) return;
    CatalogueEditing::DeleteMainItem(m_session.catalogue(), name);
    m_page.listMainItems();
    m_page.clearSubItems();
}

void CatalogueController::DelSubItemExecute() {
    const QString name = m_page.selectedSubItem();
    if (name.isEmpty()) return;
    CatalogueEditing::DeleteSubItem(m_session.catalogue(), name);
    m_page.listSubItems();
}

// The catalogue is read again from its file, which throws away unsaved edits. The first main item
// and the first sub item are selected, and while signed in the accounts are reloaded as well.
void CatalogueController::ItemReLoadExecute() {
    m_session.loadCatalogue(); // the entry dialog's lists follow
    m_page.showMainItems();
    if (m_page.subItems()->count() > 0) m_page.subItems()->setCurrentRow(0);
    if (m_session.isSignedIn() && reloadAccounts) reloadAccounts();
    BuildSearchMenus();
}
