#pragma once

#include <QWidget>

class QTableView;
class QTreeWidget;

// The ledger page (AccMangPage): the account tree beside the ledger table.
class LedgerPage : public QWidget {
    Q_OBJECT
public:
    explicit LedgerPage(QWidget* parent);
    QTreeWidget* accountTree() const { return m_tree; }
    QTableView* grid() const { return m_grid; }

private:
    QTreeWidget* m_tree;
    QTableView* m_grid;
};
