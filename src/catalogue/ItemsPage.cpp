#include "ItemsPage.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {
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

ItemsPage::ItemsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ItemMangPage"));
    auto* grid = new QGridLayout(this);
    m_main = titledList(grid, 0, QStringLiteral("主項目"), QStringLiteral("ListBox1"), this);
    m_sub = titledList(grid, 1, QStringLiteral("次項目"), QStringLiteral("ListBox2"), this);
    m_accounts = titledList(grid, 2, QStringLiteral("帳戶列表"), QStringLiteral("ListBox3"), this);
    m_cards = titledList(grid, 3, QStringLiteral("消費店家"), QStringLiteral("AdvCardList1"), this);
    m_main->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_sub->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->setColumnStretch(3, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    auto* tips = new QLabel(QStringLiteral("Tip：更新完成後別忘了按下左上角的儲存唷！\n"
                                           "Tip：您可以在主項目列表使用右鍵選單快速進行操作。"),
                            this);
    tips->setStyleSheet(QStringLiteral("color: #555;"));
    grid->addWidget(tips, 2, 0, 1, 4);
}
