/*
 * Presents a LedgerTable to a QTableView as a flat table model. It only reads the table it was
 * given, which the controller owns and refills. Cell texts, row colours and alignment are produced
 * per request in data. reload resets the views after a refill, and setAlignment repaints alignment
 * for every cell and title.
 */
#include "LedgerModel.h"

#include "LedgerTable.h"

#include <QColor>
#include <QFont>

namespace {
QVariant alignmentFlags(LedgerModel::Alignment a) {
    const Qt::Alignment h = a == LedgerModel::Alignment::Left    ? Qt::AlignLeft
                            : a == LedgerModel::Alignment::Right ? Qt::AlignRight
                                                                 : Qt::AlignHCenter;
    // Text is always centred vertically. Only the horizontal part follows the alignment command.
    return QVariant::fromValue(h | Qt::AlignVCenter);
}
} // namespace

LedgerModel::LedgerModel(const LedgerTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table) {}

int LedgerModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child was asked for, and a flat table has none.
    return parent.isValid() ? 0 : m_table.rowCount();
}

int LedgerModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : LedgerTable::ColumnCount;
}

QVariant LedgerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_table.cell(index.row(), index.column());
    case Qt::BackgroundRole:
        // Grid row numbers count the title row as 0: even rows green, odd rows pink.
        return (index.row() + 1) % 2 == 0 ? QColor(238, 252, 245) : QColor(255, 235, 245);
    case Qt::TextAlignmentRole:
        return alignmentFlags(m_alignment);
    default:
        return {};
    }
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= LedgerTable::ColumnCount) return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf8(LedgerTable::ColumnTitles[section]);
    case Qt::TextAlignmentRole:
        return alignmentFlags(m_alignment);
    default:
        return {};
    }
}

// The table was already refilled, so an empty reset pair is enough to make views drop their cached
// rows and ask again.
void LedgerModel::reload() {
    beginResetModel();
    endResetModel();
}

void LedgerModel::setAlignment(Alignment alignment) {
    m_alignment = alignment;
    // Titles and cells share the one alignment, so both are announced as changed.
    emit headerDataChanged(Qt::Horizontal, 0, LedgerTable::ColumnCount - 1);
    emit dataChanged(index(0, 0), index(rowCount() - 1, LedgerTable::ColumnCount - 1),
                     {Qt::TextAlignmentRole});
}
