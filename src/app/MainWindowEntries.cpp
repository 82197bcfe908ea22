// The entry commands: they prepare the entry dialog, show it and refresh the balances.
#include "MainWindow.h"

#include "Platform.h"
#include "UserPage.h"
#include "ledger/LedgerController.h"
#include "ledger/TForm2.h"

#include <QFontComboBox>

void MainWindow::showEntryDialog() {
    // The dialog takes the user page's current font each time it is shown.
    m_entryDialog->setFontFamily(m_userPage->fontSelector()->currentText());
    m_entryDialog->FormShow();
    m_platform.exec(*m_entryDialog);
    // Balances are refreshed after the dialog closes, however it was closed.
    RefreshAccountSummary();
}

void MainWindow::NewAccExecute() {
    if (!signedIn()) {
        m_platform.message(QStringLiteral("請先登入再執行其他操作"));
        return;
    }
    // The ledger tab opens first. With no accounts, the user is sent on to the items tab, where
    // accounts are added.
    showTab(LedgerTab);
    if (m_accountList.isEmpty()) {
        m_platform.message(QStringLiteral("您至少需要新增一個帳戶才能夠新增帳目資料。"));
        showTab(ItemsTab);
        return;
    }
    m_entryDialog->PrepareNew(m_catalogue, m_accountList);
    showEntryDialog();
}

namespace {
std::array<QString, 8> rowCells(const LedgerTable& table, int row) {
    std::array<QString, 8> cells;
    // ColumnCount cells are copied into an eight-slot array; any slots past ColumnCount stay empty
    // strings.
    for (int c = 0; c < LedgerTable::ColumnCount; ++c) cells[static_cast<size_t>(c)] = table.cell(row, c);
    return cells;
}
} // namespace

void MainWindow::AccModifyExecute() {
    // Signed out, the table may still show the last user's rows: no document to write to.
    const int row = m_ledger->selectedRow();
    // A row whose Date cell is empty is not treated as an entry.
    if (!signedIn() || row < 0 || m_ledger->table().cellUtf8(row, LedgerTable::Date).empty()) return;
    m_entryDialog->PrepareFromRow(TForm2::Mode::Modify, m_catalogue, m_accountList, rowCells(m_ledger->table(), row));
    showEntryDialog();
}

void MainWindow::AccCopyExecute() {
    const int row = m_ledger->selectedRow();
    // This uses the same guard as modifying; only the mode passed to the dialog differs.
    if (!signedIn() || row < 0 || m_ledger->table().cellUtf8(row, LedgerTable::Date).empty()) return;
    m_entryDialog->PrepareFromRow(TForm2::Mode::Copy, m_catalogue, m_accountList, rowCells(m_ledger->table(), row));
    showEntryDialog();
}
