#include "LedgerController.h"

#include "LedgerModel.h"
#include "app/Platform.h"
#include "store/AppError.h"
#include "store/UserDocument.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>

namespace {
const char* const kSortCommands[] = {"SortByDate",  "SortByItem",  "SortBySubItem",
                                     "SortByPlace", "SortByMoney", "SortByAccMoney"};
// The column each sort command sorts by.
const int kSortColumns[] = {0, 1, 2, 3, 4, 6};
const int kColumnWidths[LedgerTable::ColumnCount] = {94, 89, 89, 89, 64, 64, 69, 272};
} // namespace

LedgerController::LedgerController(QTableView& grid, UserDocument& document, Platform& platform,
                                   std::function<QString()> documentPath, QWidget& commandOwner)
    : QObject(&grid), m_grid(grid), m_document(document), m_platform(platform),
      m_documentPath(std::move(documentPath)), m_commands(commandOwner),
      m_model(new LedgerModel(m_table, this)) {
    m_grid.setModel(m_model);
    m_grid.setShowGrid(true);
    m_grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid.setWordWrap(false);
    QHeaderView* rows = m_grid.verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(m_grid.fontMetrics().height() + 8);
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

    // Cells follow the alignment commands: left, else right, else centred.
    for (const char* name : {"StyleLeft", "StyleCenter", "StyleRight"})
        connect(m_commands.findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly),
                &QAction::toggled, this, &LedgerController::followAlignment);
    followAlignment();
}

void LedgerController::followAlignment() {
    auto checked = [this](const char* name) {
        return m_commands.findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)
            ->isChecked();
    };
    m_model->setAlignment(checked("StyleLeft")    ? LedgerModel::Alignment::Left
                          : checked("StyleRight") ? LedgerModel::Alignment::Right
                                                  : LedgerModel::Alignment::Center);
}

QAction* LedgerController::sortAction(int index) const {
    return m_commands.findChild<QAction*>(QString::fromLatin1(kSortCommands[index]),
                                          Qt::FindDirectChildrenOnly);
}

int LedgerController::SortColumn() const {
    // Item, sub item, place, amount, account are tested in turn; the last checked one wins.
    int column = 0;
    for (int i = 1; i < 6; ++i)
        if (sortAction(i)->isChecked()) column = kSortColumns[i];
    return column;
}

void LedgerController::CheckSortCommand(int index) {
    if (index < 0 || index > 4) index = 5;
    for (int i = 0; i < 6; ++i)
        sortAction(i)->setChecked(i == index);
}

void LedgerController::openDocument() {
    m_document.setFileName(m_documentPath());
    m_document.open();
}

void LedgerController::FillLedgerGrid(const std::array<QString, 8>& args) {
    try {
        const LedgerFilter filter = LedgerFilter::FromArguments(args);
        openDocument();
        m_table.Fill(m_document.documentElement(), filter, SortColumn());
    } catch (...) {
        m_table.clearTexts();
        m_model->reload();
        throw;
    }
    m_model->reload();
    const QModelIndex last = m_model->index(m_model->rowCount() - 1, 0);
    m_grid.setCurrentIndex(last);
    m_grid.selectRow(last.row());
    m_grid.scrollTo(last);
}

int LedgerController::selectedRow() const {
    const QModelIndex current = m_grid.currentIndex();
    if (!current.isValid() || !m_grid.selectionModel()->isRowSelected(current.row(), {})) return -1;
    return current.row();
}

void LedgerController::AddLedgerEntry(const LedgerEntry::Values& values) {
    openDocument();
    LedgerEntry::Append(m_document.documentElement(), values);
    m_document.setVersionAndEncoding();
    m_document.save();
    m_document.close();
    reloadAfterWrite();
}

void LedgerController::reloadAfterWrite() {
    try {
        FillLedgerGrid();
    } catch (const AppError& e) {
        throw AfterWriteError(e.text());
    }
}

bool LedgerController::ModifyLedgerEntry(const LedgerEntry::Values& values) {
    const int row = selectedRow();
    if (row < 0) return false;
    openDocument();
    pugi::xml_node entry = FindLedgerEntry(m_document.documentElement(), m_table.storedValues(row));
    if (!entry) return false;
    LedgerEntry::Write(entry, values);
    m_document.setVersionAndEncoding();
    m_document.save();
    m_document.close();
    reloadAfterWrite();
    return true;
}

void LedgerController::AccDelExecute() {
    const int row = selectedRow();
    if (row < 0 || m_table.cellUtf8(row, LedgerTable::Date).empty()) return;
    if (!m_platform.question(QStringLiteral("刪除後將無法復原此資料，確定要將這筆資料刪除嗎？"),
                             QStringLiteral("刪除？")))
        return;
    openDocument();
    pugi::xml_node entry = FindLedgerEntry(m_document.documentElement(), m_table.storedValues(row));
    if (entry) {
        m_document.documentElement().remove_child(entry);
        m_document.setVersionAndEncoding();
        m_document.save();
        FillLedgerGrid();
    }
    m_document.close();
    if (afterDelete) afterDelete();
}
