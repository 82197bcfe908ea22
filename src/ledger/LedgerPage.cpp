/*
 * Builds the ledger page: a tree on the left and the entry grid on the right, inside a splitter.
 * The grid is set up for single whole-row selection with no in-place editing. Its context menu
 * shows the actions added to it, which the controller supplies.
 */
#include "LedgerPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>

LedgerPage::LedgerPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AccMangPage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* split = new QSplitter(Qt::Horizontal, this);
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_grid = new QTableView(split);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Entries change only through the entry dialog, so cells cannot be edited in place.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The context menu lists exactly the actions added to the grid.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    split->addWidget(m_tree);
    split->addWidget(m_grid);
    // Only the grid grows when the window widens. The tree keeps about 210 pixels.
    split->setStretchFactor(1, 1);
    split->setSizes({210, 820});
    layout->addWidget(split);
}
