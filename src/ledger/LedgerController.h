#pragma once

#include "LedgerEntry.h"
#include "LedgerTable.h"

#include <QObject>
#include <array>
#include <functional>

class LedgerModel;
class Platform;
class QAction;
class QTableView;
class QWidget;
class UserDocument;

// The ledger table on screen and the commands that change entries. Every change ends in
// FillLedgerGrid, which rebuilds the table from the signed-in user's document.
class LedgerController : public QObject {
    Q_OBJECT
public:
    LedgerController(QTableView& grid, UserDocument& document, Platform& platform,
                     std::function<QString()> documentPath, QWidget& commandOwner);

    const LedgerTable& table() const { return m_table; }
    QTableView& grid() const { return m_grid; }

    // Rebuilds the table; at most one argument acts as a filter (see LedgerFilter).
    void FillLedgerGrid(const std::array<QString, 8>& args = {});
    // The column the checked sort command sorts by.
    int SortColumn() const;
    // Checks the sort command of index 0 (date) ... 4 (amount); anything else, the account.
    void CheckSortCommand(int index);

    // The selected data row, or -1.
    int selectedRow() const;
    void AddLedgerEntry(const LedgerEntry::Values& values);
    // Overwrites the entry of the selected row; false when no entry matched.
    bool ModifyLedgerEntry(const LedgerEntry::Values& values);
    void AccDelExecute();

    // Called after a delete; the account summary hooks in here.
    std::function<void()> afterDelete;

private:
    void openDocument();
    // The reload after a written change; its failure is an AfterWriteError.
    void reloadAfterWrite();
    void followAlignment();
    QAction* sortAction(int index) const;

    QTableView& m_grid;
    UserDocument& m_document;
    Platform& m_platform;
    std::function<QString()> m_documentPath;
    QWidget& m_commands;
    LedgerTable m_table;
    LedgerModel* m_model;
};
