/*
 * Builds the items page as a grid of four titled columns: main items, sub items, accounts and
 * place cards, with tips below. The sub-item list is refilled from the session's catalogue
 * whenever a main item becomes current. The account list is refilled whenever the session's
 * accounts change. The controller reads selections through selectedMainItem and selectedSubItem.
 */
#include "ItemsPage.h"

#include "places/CardList.h"
#include "session/Session.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {
// Puts a bold title in row 0 and a list in row 1 of the given column, and returns the list.
QListWidget* titledList(QGridLayout* grid, int column, const QString& title, const QString& name,
                        QWidget* parent) {
    auto* label = new QLabel(title, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold; color: #2b579a;"));
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    grid->addWidget(label, 0, column);
    grid->addWidget(list, 1, column);
    return list;
}
} // namespace

ItemsPage::ItemsPage(Session& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("ItemMangPage"));
    auto* grid = new QGridLayout(this);
    m_main = titledList(grid, 0, QStringLiteral("主項目"), QStringLiteral("ListBox1"), this);
    m_sub = titledList(grid, 1, QStringLiteral("次項目"), QStringLiteral("ListBox2"), this);
    m_accounts = titledList(grid, 2, QStringLiteral("帳戶列表"), QStringLiteral("ListBox3"), this);
    auto* cardsTitle = new QLabel(QStringLiteral("消費店家名片簿"), this);
    cardsTitle->setStyleSheet(QStringLiteral("font-weight: bold; color: #2b579a;"));
    m_cards = new CardList(this);
    grid->addWidget(cardsTitle, 0, 3);
    grid->addWidget(m_cards, 1, 3);
    // Right-clicking these two lists shows the actions the controller adds to them.
    m_main->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_sub->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Only the three list columns stretch, so the card column keeps its natural width.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    auto* tips = new QLabel(QStringLiteral("Tip：更新完成後別忘了按下左上角的儲存唷！\n"
                                           "Tip：您可以在主項目列表使用右鍵選單快速進行操作。"),
                            this);
    tips->setStyleSheet(QStringLiteral("color: #555;"));
    grid->addWidget(tips, 2, 0, 1, 4);

    // However a main item comes to be selected (either mouse button, the keyboard).
    connect(m_main, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list is cleared or loses its current item, and that case leaves
        // the sub items alone.
        if (row >= 0) showSubItems();
    });
    connect(&session, &Session::accountsChanged, this, [this] {
        m_accounts->clear();
        m_accounts->addItems(m_session.accountList());
    });
}

void ItemsPage::showMainItems() {
    QStringList names;
    m_session.catalogue().ListMainItems(names);
    m_main->clear();
    m_main->addItems(names);
    // setCurrentRow(0) already refills the sub items through currentRowChanged. The call after it
    // also covers an empty catalogue, where no row changes and the sub list must still be cleared.
    if (m_main->count() > 0) m_main->setCurrentRow(0);
    showSubItems();
}

void ItemsPage::showSubItems() {
    QStringList names;
    // With no current main item, names stays empty, so the sub list is cleared.
    if (QListWidgetItem* item = m_main->currentItem())
        m_session.catalogue().ListSubItems(names, item->text());
    m_sub->clear();
    m_sub->addItems(names);
}

void ItemsPage::listMainItems() {
    QStringList names;
    m_session.catalogue().ListMainItems(names);
    m_main->clear();
    m_main->addItems(names);
}

void ItemsPage::listSubItems() {
    // A main item that is current but not selected counts as none, and then the sub list is left
    // as it is.
    if (!selectedMainItem().isEmpty()) showSubItems();
}

void ItemsPage::clearSubItems() {
    m_sub->clear();
}

namespace {
QString selectedText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // Being the current item is not enough; the item must also be selected. Otherwise the result
    // is empty.
    return item && item->isSelected() ? item->text() : QString();
}
} // namespace

QString ItemsPage::selectedMainItem() const {
    return selectedText(m_main);
}

QString ItemsPage::selectedSubItem() const {
    return selectedText(m_sub);
}

void ItemsPage::selectFirstEntries() {
    for (QListWidget* list : {m_main, m_sub, m_accounts})
        if (list->count() > 0) list->setCurrentRow(0);
}
