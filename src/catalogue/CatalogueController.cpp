#include "CatalogueController.h"

#include "ItemsPage.h"
#include "platform/RibbonActions.h"
#include "session/Session.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

CatalogueController::CatalogueController(Session& session, ItemsPage& page, const RibbonActions& actions,
                                         QObject* parent)
    : QObject(parent), m_session(session), m_page(page), m_actions(actions) {
    // Context menus of the two item lists.
    QListWidget* mains = page.mainItems();
    for (QAction* a : {actions.AddItem, actions.ModiItem, actions.DelItem})
        mains->addAction(a);
    auto* addSub = new QAction(QStringLiteral("新增次項目"), mains);
    addSub->setObjectName(QStringLiteral("SubItemAddFromMain"));
    connect(addSub, &QAction::triggered, actions.SubItemAdd, &QAction::trigger);
    mains->addAction(addSub);
    for (QAction* a : {actions.SubItemAdd, actions.ModiSubItem, actions.DelSubItem})
        page.subItems()->addAction(a);
}

void CatalogueController::ItemSaveExecute() {
    m_session.catalogue().SaveToFile(m_session.configPath(QStringLiteral("Item.txt")));
    m_session.notifyCatalogueChanged();
    if (m_session.isSignedIn()) {
        UserDocument::Edit edit(m_session.document(), m_session.documentPath());
        edit.commit();
        if (refreshBalances) refreshBalances();
    }
    BuildSearchMenus();
}

void CatalogueController::BuildSearchMenus() {
    QStringList mains;
    for (int i = 0; i < m_page.mainItems()->count(); ++i)
        mains.append(m_page.mainItems()->item(i)->text());
    ::BuildSearchMenus(*m_actions.SearchByItem->menu(), *m_actions.SearchBySubItem->menu(),
                       *m_actions.SearchByAcc->menu(), mains, m_session.catalogue(), m_session.accountList(),
                       [this](SearchField field, const QString& value) {
                           if (search) search(field, value);
                       });
}
