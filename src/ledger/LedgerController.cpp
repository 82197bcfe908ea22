/*
 * Connects the ledger grid, its model and the ribbon commands. It sets up how the grid looks,
 * turns sort, search and style commands into table reloads, and carries entry edits into the
 * user's document. Each edit goes through a UserDocument::Edit and ends in FillLedgerGrid, which
 * refills m_table and resets the model. m_tableVersion remembers which document version the table
 * came from, so an add can insert one row instead of doing a full rebuild. setEntryDialog and
 * setDatePicker must be called before the entry and date-search commands, because those
 * dereference the pointers.
 */
#include "LedgerController.h"

#include "LedgerModel.h"
#include "LedgerPage.h"
#include "TForm2.h"
#include "TForm6.h"
#include "catalogue/SearchMenus.h"
#include "platform/Dialogs.h"
#include "platform/Navigation.h"
#include "platform/Platform.h"
#include "platform/RibbonActions.h"
#include "session/Session.h"
#include "store/AppError.h"
#include "store/FileErrors.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <pugixml.hpp>

namespace {
// The column each sort command sorts by, in the order of the sort commands.
const int kSortColumns[] = {0, 1, 2, 3, 4, 6};
// One width per table column, in column order. The last column stretches anyway because of
// setStretchLastSection.
const int kColumnWidths[LedgerTable::ColumnCount] = {94, 89, 89, 89, 64, 64, 69, 272};

// The order must match kSortColumns: the action at index i sorts by kSortColumns[i], so index 5
// (account) sorts by column 6.
std::array<QAction*, 6> sortActions(const RibbonActions& a) {
    return {a.SortByDate, a.SortByItem, a.SortBySubItem, a.SortByPlace, a.SortByMoney, a.SortByAccMoney};
}
} // namespace

// m_table is declared before m_model, so it already exists when the model is built on it. The
// controller's parent is the page, so it is deleted with the page.
LedgerController::LedgerController(Session& session, LedgerPage& page, const RibbonActions& actions,
                                   Platform& platform, Navigation& navigation)
    : QObject(&page), m_session(session), m_grid(*page.grid()), m_actions(actions), m_platform(platform),
      m_navigation(navigation), m_model(new LedgerModel(m_table, this)) {
    m_grid.setModel(m_model);
    // A new sign-in starts from an empty table: when its document cannot be read, nothing of
    // the user before stays on show.
    connect(&session, &Session::signedIn, this, [this] {
        m_table.clear();
        m_model->reload();
    });
    m_grid.setShowGrid(true);
    m_grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid.setWordWrap(false);
    QHeaderView* rows = m_grid.verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* titles = m_grid.horizontalHeader();
    titles->setFixedHeight(22);
    titles->setStretchLastSection(true);
    QFont titleFont; // the window's family, which follows the font setting
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    titles->setFont(titleFont);
    for (int c = 0; c < LedgerTable::ColumnCount; ++c)
        m_grid.setColumnWidth(c, kColumnWidths[c]);
    QFont data; // the window's family, 10 points until the style commands change it
    data.setPointSize(10);
    m_grid.setFont(data);
    rows->setMinimumSectionSize(1); // the rows are as high as the size commands make them
    // This is the same rule setFontSize uses (points + 14) for the starting 10-point font.
    rows->setDefaultSectionSize(10 + 14);
    // A click on a title sorts by its column; 收支 and 備註 do not sort.
    titles->setSectionsClickable(true);
    connect(titles, &QHeaderView::sectionClicked, this, [this](int column) {
        // For the columns up to Amount, the title's column number is passed straight through as
        // the sort-command index. Those columns must therefore stand in the same order as the sort
        // commands.
        if (column <= LedgerTable::Amount)
            sortBy(column);
        else if (column == LedgerTable::Account)
            sortBy(5);
    });
    for (QAction* a : {actions.StyleBold, actions.StyleItaic, actions.StyleUnderLine})
        connect(a, &QAction::toggled, this, &LedgerController::followFontStyle);

    // Cells follow the alignment commands: left, else right, else centred.
    for (QAction* a : {actions.StyleLeft, actions.StyleCenter, actions.StyleRight})
        connect(a, &QAction::toggled, this, &LedgerController::followAlignment);
    // Applies whichever alignment command is already checked, because toggled only fires on later
    // changes.
    followAlignment();
    // The table's context menu, and a double click on a cell as modify.
    for (QAction* a : {actions.NewAcc, actions.AccModify, actions.AccDel, actions.AccCopy})
        m_grid.addAction(a);
    connect(&m_grid, &QAbstractItemView::doubleClicked, actions.AccModify, &QAction::trigger);
    // Sets the initial enabled state of the entry commands, since the navigation's page-change
    // handling only covers later changes.
    followPage(navigation.currentPage());
}

void LedgerController::followAlignment() {
    // Left wins when both left and right are checked. Center is used when neither is checked.
    m_model->setAlignment(m_actions.StyleLeft->isChecked()    ? LedgerModel::Alignment::Left
                          : m_actions.StyleRight->isChecked() ? LedgerModel::Alignment::Right
                                                              : LedgerModel::Alignment::Center);
}

void LedgerController::followPage(Page page) {
    for (QAction* a : {m_actions.AccModify, m_actions.AccCopy, m_actions.AccDel})
        a->setEnabled(page == Page::Ledger);
}

int LedgerController::SortColumn() const {
    // Item, sub item, place, amount, account are tested in turn; the last checked one wins.
    const auto sorts = sortActions(m_actions);
    int column = 0;
    // The loop starts at 1, so date (column 0) is the result when no other command is checked.
    // Example: with only SortByPlace checked, i = 3 gives kSortColumns[3] = 3.
    for (size_t i = 1; i < sorts.size(); ++i)
        if (sorts[i]->isChecked()) column = kSortColumns[i];
    return column;
}

void LedgerController::CheckSortCommand(int index) {
    // Example: index 7 or -1 becomes 5, so the account command ends up checked. Exactly one
    // command is left checked.
    if (index < 0 || index > 4) index = 5;
    const auto sorts = sortActions(m_actions);
    for (int i = 0; i < 6; ++i)
        sorts[static_cast<size_t>(i)]->setChecked(i == index);
}

void LedgerController::FillLedgerGrid(const LedgerFilter::Arguments& args) {
    try {
        const LedgerFilter filter = LedgerFilter::FromArguments(args);
        UserDocument& document = m_session.openDocument();
        // The version is cleared before the fill, so a fill that throws leaves none.
        // AddLedgerEntry then cannot treat the table as showing the current tree.
        m_tableVersion.reset();
        m_table.Fill(document, filter, SortColumn());
        m_tableVersion = document.version();
    } catch (...) {
        // On any failure the texts are cleared and the model reset, so no stale rows stay on
        // screen. The exception is then passed on to the caller.
        m_table.clearTexts();
        m_model->reload();
        throw;
    }
    showReloaded();
}

void LedgerController::showReloaded() {
    m_model->reload();
    // On an empty table the row is -1 and index() returns an invalid index, so no row becomes
    // current.
    const QModelIndex last = m_model->index(m_model->rowCount() - 1, 0);
    m_grid.setCurrentIndex(last);
    m_grid.selectRow(last.row());
    m_grid.scrollTo(last);
}

int LedgerController::selectedRow() const {
    const QModelIndex current = m_grid.currentIndex();
    // The row must be both current and selected. A current cell whose row was deselected does not
    // count.
    if (!current.isValid() || !m_grid.selectionModel()->isRowSelected(current.row(), {})) return -1;
    return current.row();
}

int LedgerController::entryRow() const {
    const int row = selectedRow();
    // Rows with an empty date cell are not treated as entries for modify, copy or delete.
    if (!m_session.isSignedIn() || row < 0 || m_table.cellUtf8(row, LedgerTable::Date).empty()) return -1;
    return row;
}

void LedgerController::AddLedgerEntry(const LedgerEntry::Values& values) {
    UserDocument& document = m_session.document();
    UserDocument::Edit edit(document, m_session.documentPath());
    // Whether the table shows this very tree (it was not read again meanwhile).
    const bool shown = m_tableVersion == document.version();
    const pugi::xml_node entry = LedgerEntry::Append(edit.document(), values);
    // Kept open as written, the tree still holds the new entry: the table takes just that
    // one instead of the whole file being read and sorted again.
    if (edit.commitAndKeepOpen() && shown) {
        bool inserted = false;
        try {
            inserted = m_table.InsertAppended(entry, SortColumn());
        } catch (...) {
            // out of memory: the whole table is filled again below, as when it could not tell
        }
        if (inserted) {
            // The table now matches the committed tree, so a following add can take the single-row
            // path again.
            m_tableVersion = document.version();
            showReloaded();
            return;
        }
    }
    reloadAfterWrite();
}

bool LedgerController::ModifyLedgerEntry(const LedgerEntry::Values& values) {
    const int row = selectedRow();
    if (row < 0) return false;
    UserDocument::Edit edit(m_session.document(), m_session.documentPath());
    // The entry is found by the selected row's stored values. When none matches, nothing is
    // committed and false is returned.
    if (!LedgerEntry::Modify(edit.document(), m_table.storedValues(row), values)) return false;
    edit.commitAndKeepOpen(); // the reload then parses nothing
    reloadAfterWrite();
    return true;
}

void LedgerController::reloadAfterWrite() {
    try {
        FillLedgerGrid();
    } catch (const AppError& e) {
        // The document was already written at this point, so the error is rethrown as
        // AfterWriteError to tell callers the change itself succeeded.
        throw AfterWriteError(e.text());
    }
}

void LedgerController::RenameItemInEntries(bool subItem, const QString& oldName, const QString& newName) {
    UserDocument::Edit edit(m_session.document(), m_session.documentPath());
    // The count of renamed entries is not used. The table is rebuilt whatever it is.
    LedgerEntry::RenameValue(edit.document(), subItem ? LedgerEntry::SubItem : LedgerEntry::MainItem, oldName,
                             newName);
    edit.commitAndKeepOpen();
    FillLedgerGrid();
}

void LedgerController::AccDelExecute() {
    const int row = entryRow();
    if (row < 0 || !Dialogs::AskDelete(m_platform)) return;
    {
        UserDocument::Edit edit(m_session.document(), m_session.documentPath());
        if (LedgerEntry::Remove(edit.document(), m_table.storedValues(row))) {
            edit.commitAndKeepOpen(); // the reload then parses nothing
            FillLedgerGrid();
        }
    }
    // This runs after every confirmed delete, even when no entry matched.
    if (refreshBalances) refreshBalances();
}

void LedgerController::showEntryDialog() {
    // Requires setEntryDialog to have been called. The balances are refreshed however the dialog
    // was closed.
    Dialogs::ApplyFontFamily(*m_dialog, m_session.fontFamily());
    m_dialog->prepareForShow();
    m_platform.exec(*m_dialog);
    if (refreshBalances) refreshBalances();
}

void LedgerController::NewAccExecute() {
    if (!Dialogs::RequireSignIn(m_session.isSignedIn(), m_platform)) return;
    // The ledger page is shown first. Without any account, the user is sent on to the Items page
    // to add one.
    m_navigation.showPage(Page::Ledger);
    if (m_session.accountList().isEmpty()) {
        m_platform.message(QStringLiteral("您至少需要新增一個帳戶才能夠新增帳目資料。"));
        m_navigation.showPage(Page::Items);
        return;
    }
    m_dialog->PrepareNew(m_session.catalogue(), m_session.accountList());
    showEntryDialog();
}

void LedgerController::AccModifyExecute() {
    showSelectedEntry(false);
}

void LedgerController::AccCopyExecute() {
    showSelectedEntry(true);
}

void LedgerController::showSelectedEntry(bool copy) {
    const int row = entryRow();
    if (row < 0) return;
    m_dialog->PrepareFromRow(copy ? TForm2::Mode::Copy : TForm2::Mode::Modify, m_session.catalogue(),
                             m_session.accountList(), m_table.gridRow(row));
    showEntryDialog();
}

QString LedgerController::promptText() {
    const std::optional<QString> typed = m_platform.prompt(QString());
    // A cancelled prompt and an empty answer both give an empty string, which every caller treats
    // as "do nothing".
    return typed.value_or(QString());
}

namespace {
// FillLedgerGrid's arguments with one set (positions counted from 1).
LedgerFilter::Arguments oneArgument(int position, const QString& value) {
    LedgerFilter::Arguments args;
    // Example: position 2 (main item) sets args[1]; every other argument stays empty.
    args[static_cast<size_t>(position - 1)] = value;
    return args;
}
} // namespace

void LedgerController::search(SearchField field, const QString& value) {
    // Main item goes to position 2 and sub item to 3. Any other field goes to position 7, the same
    // position the account search uses.
    FillLedgerGrid(oneArgument(field == SearchField::MainItem  ? 2
                               : field == SearchField::SubItem ? 3
                                                               : 7,
                               value));
}

void LedgerController::searchDate(const char* mark) {
    // Requires setDatePicker. The picker opens on today's date.
    m_datePicker->prepareForShow(m_platform.now().date());
    Dialogs::ApplyFontFamily(*m_datePicker, m_session.fontFamily());
    if (m_platform.exec(*m_datePicker) != QDialog::Accepted) return;
    // The result is, for example, ">2024/01/05": the mark, then a zero-padded date in the
    // program's format.
    FillLedgerGrid(oneArgument(1, QString::fromLatin1(mark) +
                                      m_datePicker->date().toString(QStringLiteral("yyyy/MM/dd"))));
}

void LedgerController::SearchDateBigExecute() {
    searchDate(">");
}

void LedgerController::SearchDateSmallExecute() {
    searchDate("<");
}

void LedgerController::SearchByPlaceExecute() {
    const QString text = promptText();
    if (!text.isEmpty()) FillLedgerGrid(oneArgument(5, text));
}

void LedgerController::SearchByAccExecute() {
    const QString text = promptText();
    if (!text.isEmpty()) FillLedgerGrid(oneArgument(7, text));
}

void LedgerController::searchAmount(const QString& mark) {
    const QString text = promptText();
    if (text.isEmpty()) return;
    // The text is checked before the reload, so an invalid number only shows a message and leaves
    // the table as it is.
    if (!LedgerFilter::IsSearchableAmount(text)) {
        m_platform.message(text + QStringLiteral(" 並不是有效的數字。"));
        return;
    }
    // Example: mark ">" and text "100" give ">100" at position 4.
    FillLedgerGrid(oneArgument(4, mark + text));
}

void LedgerController::SearchByMoneyExecute() {
    searchAmount(QString());
}

void LedgerController::SearchMoneyBigExecute() {
    searchAmount(QStringLiteral(">"));
}

void LedgerController::SearchMoneySmallExecute() {
    searchAmount(QStringLiteral("<"));
}

void LedgerController::SearchRefreshExecute() {
    FillLedgerGrid();
}

void LedgerController::sortBy(int index) {
    CheckSortCommand(index);
    FillLedgerGrid();
}

void LedgerController::followFontStyle() {
    QFont f = m_grid.font();
    f.setBold(m_actions.StyleBold->isChecked());
    f.setItalic(m_actions.StyleItaic->isChecked());
    f.setUnderline(m_actions.StyleUnderLine->isChecked());
    m_grid.setFont(f);
}

void LedgerController::setFontSize(int points) {
    // Any whole number is taken; beyond a page-high letter it stops growing.
    points = std::clamp(points, 1, 1000);
    QFont f = m_grid.font();
    f.setPointSize(points);
    m_grid.setFont(f);
    m_grid.verticalHeader()->setDefaultSectionSize(points + 14);
}

void LedgerController::applyFontSize(const QString& text) {
    bool ok = false;
    // toInt fails on empty text, non-digits and values out of int range, so any of those throw
    // instead of resizing.
    const int points = text.toInt(&ok);
    if (!ok) throw AppError(QStringLiteral("「%1」不是有效的整數。").arg(ElideForMessage(text)));
    setFontSize(points);
}

void LedgerController::stepFontSize(int by) {
    const int size = m_grid.font().pointSize() + by;
    setFontSize(size);
    // The box shows the new size itself, which is not clamped here. The step commands keep it in
    // range: up runs only at 26 or less, so the largest result is 28, and down runs only above 8,
    // so 9 steps down to 7.
    m_actions.fontSizeBox->setEditText(QString::number(size));
}

void LedgerController::StyleUPSizeExecute() {
    if (m_grid.font().pointSize() <= 26) stepFontSize(2);
}

void LedgerController::StyleDownSizeExecute() {
    if (m_grid.font().pointSize() > 8) stepFontSize(-2);
}
