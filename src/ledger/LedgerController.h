#pragma once

#include "LedgerEntry.h"
#include "LedgerTable.h"

#include <QObject>
#include <functional>
#include <optional>

enum class Page;
class LedgerModel;
class LedgerPage;
class Navigation;
class Platform;
class QTableView;
class Session;
class TForm2;
class TForm6;
enum class SearchField;
struct RibbonActions;

// The ledger page's commands: the table, and the entries it shows. Every change ends in
// FillLedgerGrid, which rebuilds the table from the signed-in user's document; an add
// whose place in the table is certain puts in just the new row, as the rebuild would.
class LedgerController : public QObject {
    Q_OBJECT
public:
    LedgerController(Session& session, LedgerPage& page, const RibbonActions& actions, Platform& platform,
                     Navigation& navigation);

    const LedgerTable& table() const { return m_table; }
    QTableView& grid() const { return m_grid; }
    // The entry dialog, once the program has made it.
    void setEntryDialog(TForm2* dialog) { m_dialog = dialog; }
    void setDatePicker(TForm6* picker) { m_datePicker = picker; }
    // Run after the entry dialog closes and after a delete: the account balances.
    std::function<void()> refreshBalances;

    // Rebuilds the table; at most one argument acts as a filter (see LedgerFilter).
    void FillLedgerGrid(const LedgerFilter::Arguments& args = {});
    // The column the checked sort command sorts by.
    int SortColumn() const;
    // Checks the sort command of index 0 (date) ... 4 (amount); anything else, the account.
    void CheckSortCommand(int index);
    // The selected data row, or -1.
    int selectedRow() const;

    // What the entry dialog's confirm calls. A reload that fails after the write throws
    // AfterWriteError.
    void AddLedgerEntry(const LedgerEntry::Values& values);
    // Overwrites the entry of the selected row; false when no entry matched.
    bool ModifyLedgerEntry(const LedgerEntry::Values& values);

    // The entry commands' shortcuts act only while the table is on screen (Ctrl+N, which
    // reaches from every page, excepted).
    void followPage(Page page);

    // A catalogue rename carried into the ledger: every entry's main (or sub) item of the old
    // name gets the new one; then the table is reloaded.
    void RenameItemInEntries(bool subItem, const QString& oldName, const QString& newName);

    void NewAccExecute();
    void AccModifyExecute();
    void AccCopyExecute();
    void AccDelExecute();

    // The searches: each reloads the table with one filter.
    void SearchDateBigExecute();
    void SearchDateSmallExecute();
    void SearchByPlaceExecute();
    void SearchByAccExecute();
    void SearchByMoneyExecute();
    void SearchMoneyBigExecute();
    void SearchMoneySmallExecute();
    void SearchRefreshExecute();
    // An entry of a search drop-down: its caption as the filter.
    void search(SearchField field, const QString& value);
    // A sort command (index 0 to 5) or a title click: check it and reload.
    void sortBy(int index);

    // The table font follows 粗體, 斜體 and 底線.
    void followFontStyle();
    // The size box's text: the table font's size and the rows' height. Throws AppError when
    // it is not a whole number.
    void applyFontSize(const QString& text);
    void StyleUPSizeExecute();
    void StyleDownSizeExecute();

private:
    void showEntryDialog();
    void searchDate(const char* mark);
    void searchAmount(const QString& mark);
    // The prompt's text, emptied before it is shown; empty when cancelled.
    QString promptText();
    void setFontSize(int points);
    // The size by `by` points, written into the size box too.
    void stepFontSize(int by);
    // Modify (or copy): the dialog from the selected row.
    void showSelectedEntry(bool copy);
    // The selected row with a date, for modify, copy and delete; -1 when there is none or
    // nobody is signed in (the table may still show the last user's rows).
    int entryRow() const;
    void reloadAfterWrite();
    // The table as rebuilt: shown, its last row current.
    void showReloaded();
    void followAlignment();

    Session& m_session;
    QTableView& m_grid;
    const RibbonActions& m_actions;
    Platform& m_platform;
    Navigation& m_navigation;
    TForm2* m_dialog = nullptr;
    TForm6* m_datePicker = nullptr;
    LedgerTable m_table;
    // The document's version the table was filled from; none after a failed fill.
    std::optional<unsigned long long> m_tableVersion;
    LedgerModel* m_model;
};
