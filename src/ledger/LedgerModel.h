#pragma once

#include <QAbstractTableModel>

class LedgerTable;

// The ledger table as the grid shows it: one model row per table row, the titles in the
// header. Cells are converted to text only when the view asks for them.
class LedgerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Alignment { Left, Center, Right };

    LedgerModel(const LedgerTable& table, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The table changed as a whole.
    void reload();
    void setAlignment(Alignment alignment);

private:
    const LedgerTable& m_table;
    Alignment m_alignment = Alignment::Center;
};
