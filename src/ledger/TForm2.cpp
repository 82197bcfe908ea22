/*
 * A dialog for entering one ledger entry, used to add, modify or copy. The constructor loads the
 * dialog's own catalogue copy from Item.txt, builds the form and follows the session's account and
 * catalogue signals. Before the dialog is shown, the caller runs PrepareNew or PrepareFromRow, and
 * then prepareForShow picks the sub items. confirm checks the fields and hands them to the
 * addEntry or modifyEntry callable through RunWrite; after a write, resetStep reads m_pending to
 * decide whether the dialog clears and stays open, sets up a transfer's second half, or closes.
 * eventFilter, installed on every child, maps Esc, Enter and Ctrl+Enter to these actions.
 */
#include "TForm2.h"

#include "ledger/DateText.h"
#include "ledger/TypedDateEntry.h"
#include "platform/CommandBoundary.h"
#include "platform/CommandIcons.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "session/Session.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The only two values m_kind offers. confirm refuses any other text, and resetStep swaps one for
// the other when it sets up a transfer's second half.
const QString kExpense = QStringLiteral("支出");
const QString kIncome = QStringLiteral("收入");

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: black;"));
    return l;
}

// Row -1 also clears the selection, so selectedText then returns an empty string, which confirm
// reports as incomplete data.
void selectRow(QListWidget* list, int row) {
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    if (row < 0) list->clearSelection();
}

// Gives the first selected item's text, or an empty QString when nothing is selected; every caller
// treats empty as no choice.
QString selectedText(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}
} // namespace

TForm2::TForm2(Session& session, Platform& platform, QWidget* parent)
    : QDialog(parent), m_session(session), m_cataloguePath(session.configPath(QStringLiteral("Item.txt"))),
      m_platform(platform) {
    setObjectName(QStringLiteral("TForm2"));
    // This copy is what refillSubItems reads, while fillItems reads the session's catalogue;
    // prepareForShow loads the file again each time.
    m_catalogue.LoadFromFile(m_cataloguePath);
    buildForm();
    setMode(Mode::Add);
    Dialogs::ApplyFontFamily(*this, session.fontFamily());
    setAccounts(session.accountList());
    fillItems(session.catalogue());
    // A change in the session replaces the lists: setAccounts drops the chosen account, and
    // fillItems reselects the first main item.
    connect(&session, &Session::accountsChanged, this, [this] { setAccounts(m_session.accountList()); });
    connect(&session, &Session::catalogueChanged, this, [this] { fillItems(m_session.catalogue()); });
}

void TForm2::buildForm() {
    setFixedSize(396, 436);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(3);

    auto* lists = new QGridLayout;
    lists->addWidget(caption(QStringLiteral("主項目"), this), 0, 0);
    lists->addWidget(caption(QStringLiteral("次項目"), this), 0, 1);
    m_mainItems = new QListWidget(this);
    m_mainItems->setObjectName(QStringLiteral("ListBox1"));
    m_subItems = new QListWidget(this);
    m_subItems->setObjectName(QStringLiteral("ListBox2"));
    lists->addWidget(m_mainItems, 1, 0);
    lists->addWidget(m_subItems, 1, 1);
    m_mainItems->setFixedHeight(80);
    m_subItems->setFixedHeight(80);
    layout->addLayout(lists);

    auto* fields = new QGridLayout;
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("LabeledEdit1"));
    // Fifteen digits: every sum of such amounts stays a whole number the program can add.
    m_amount->setMaxLength(15);
    // Only digits are accepted, so an amount can't be signed. An empty field passes the validator,
    // but confirm refuses it.
    m_amount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), m_amount));
    m_place = new QComboBox(this);
    m_place->setObjectName(QStringLiteral("LabeledEdit2"));
    m_place->setEditable(true);
    // Editable with NoInsert: a typed place stays as the edit text and is never added to the
    // suggestion list that setPlaceSuggestions supplies.
    m_place->setInsertPolicy(QComboBox::NoInsert);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("ComboBox1"));
    m_kind->addItems({kExpense, kIncome});
    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("ComboBox2"));
    fields->addWidget(caption(QStringLiteral("金額"), this), 0, 0);
    fields->addWidget(m_amount, 0, 1);
    fields->addWidget(caption(QStringLiteral("收支"), this), 0, 2);
    fields->addWidget(m_kind, 0, 3);
    fields->addWidget(caption(QStringLiteral("消費地點"), this), 1, 0);
    fields->addWidget(m_place, 1, 1);
    fields->addWidget(caption(QStringLiteral("帳戶"), this), 1, 2);
    fields->addWidget(m_account, 1, 3);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 2);
    layout->addLayout(fields);

    auto* lower = new QHBoxLayout;
    m_date = new QCalendarWidget(this);
    m_date->setObjectName(QStringLiteral("MonthCalendar1"));
    m_date->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_date->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // Seven day columns must fit beside the remark: let the calendar's columns narrow.
    if (auto* days = m_date->findChild<QTableView*>())
        for (QHeaderView* h : {days->horizontalHeader(), days->verticalHeader()})
            h->setMinimumSectionSize(16);
    m_date->setFixedSize(232, 172);
    // eventFilter gives this object the first chance at every key pressed on the calendar's day
    // table.
    m_typedDate = new TypedDateEntry(*m_date);
    m_dateView = m_date->findChild<QTableView*>();
    // Both are found by type inside the calendar; eventFilter compares the watched widget against
    // them to tell the day table from the year editor.
    m_yearEditor = m_date->findChild<QSpinBox*>();
    // Another month or year takes the chosen day along: the date confirmed is the one on show.
    // Enter in the year editor is handled by eventFilter, not as Dialogs::ActAsMonthCalendar does.
    Dialogs::CarryDayToPageShown(*m_date);
    lower->addWidget(m_date);
    auto* remarkBox = new QVBoxLayout;
    remarkBox->addWidget(caption(QStringLiteral("備註"), this));
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("Memo1"));
    // Tab leaves the remark rather than typing a tab, so the tab order below holds through it.
    m_remark->setTabChangesFocus(true);
    remarkBox->addWidget(m_remark);
    lower->addLayout(remarkBox);
    layout->addLayout(lower);

    // When checked, resetStep keeps the chosen date instead of going back to today.
    m_keepDate = new QCheckBox(QStringLiteral("紀錄日期，下次新增時不會重置。"), this);
    m_keepDate->setObjectName(QStringLiteral("AdvOfficeCheckBox1"));
    layout->addWidget(m_keepDate);

    auto* buttons = new QHBoxLayout;
    m_confirm = new QPushButton(QStringLiteral("新增"), this);
    m_confirm->setObjectName(QStringLiteral("Button1"));
    m_confirm->setIcon(CommandIcon("NewAcc"));
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("Button2"));
    m_continue = new QPushButton(QStringLiteral("繼續"), this);
    m_continue->setObjectName(QStringLiteral("Button3"));
    m_continue->setToolTip(QStringLiteral("連續新增資料。"));
    m_transfer = new QPushButton(QStringLiteral("繫結"), this);
    m_transfer->setObjectName(QStringLiteral("Button4"));
    m_transfer->setToolTip(QStringLiteral("當您由帳戶A領出錢至帳戶B時可以使用此按鈕。"));
    for (QPushButton* b : {m_confirm, m_cancel, m_continue, m_transfer}) {
        // With auto-default off, no button becomes the dialog's default; Enter and Esc are handled
        // in eventFilter instead.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->addWidget(caption(QStringLiteral("快捷鍵：Ctrl+Enter繼續新增，Enter新增，ESC取消。"), this));

    connect(m_confirm, &QPushButton::clicked, this, &TForm2::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &TForm2::cancel);
    connect(m_continue, &QPushButton::clicked, this, &TForm2::addAndContinue);
    connect(m_transfer, &QPushButton::clicked, this, &TForm2::addTransfer);

    // Each control is chained to the next, so Tab follows the visual layout from the lists down to
    // the buttons.
    QWidget* order[] = {m_mainItems, m_subItems, m_amount,  m_place,  m_kind,     m_account, m_date,
                        m_remark,    m_keepDate, m_confirm, m_cancel, m_continue, m_transfer};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The dialog sees every key before its controls; a press on the main items refills the sub items.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Taken from the platform's clock; it is the default date for new entries, for copies and after a
// reset.
QDate TForm2::today() const {
    return m_platform.now().date();
}

// Only the mode and the title change here; prepareForShow enables Continue and Transfer to match
// the mode.
void TForm2::setMode(Mode mode) {
    m_mode = mode;
    setWindowTitle(mode == Mode::Add      ? QStringLiteral("新增帳目")
                   : mode == Mode::Modify ? QStringLiteral("修改帳目")
                                          : QStringLiteral("複製帳目"));
}

void TForm2::setAccounts(const QStringList& accounts) {
    m_account->clear();
    m_account->addItems(accounts);
    // Index -1 leaves no account chosen, and confirm then writes an empty account.
    m_account->setCurrentIndex(-1);
}

void TForm2::setPlaceSuggestions(const QStringList& places) {
    const QString typed = m_place->currentText();
    m_place->clear();
    m_place->addItems(places);
    // clear() empties the edit text too, so the typed place is saved first and put back.
    m_place->setEditText(typed);
}

// Reads the catalogue passed in, selects its first main item and lists that item's sub items, with
// none of them selected. An empty catalogue leaves both lists empty and unselected.
void TForm2::fillItems(const TAccItem& catalogue) {
    QStringList names;
    catalogue.ListMainItems(names);
    m_mainItems->clear();
    m_mainItems->addItems(names);
    selectRow(m_mainItems, names.isEmpty() ? -1 : 0);
    m_subItems->clear();
    if (names.isEmpty()) return;
    catalogue.ListSubItems(names, names.first());
    m_subItems->addItems(names);
}

// Reads the dialog's own copy and leaves nothing selected; callers pick the row afterwards.
void TForm2::refillSubItems(const QString& mainItem) {
    QStringList names;
    m_catalogue.ListSubItems(names, mainItem);
    m_subItems->clear();
    m_subItems->addItems(names);
}

// resetStep clears the fields, keeping the date if m_keepDate is checked, before fillItems
// replaces the lists; only then can the first sub item be selected.
void TForm2::PrepareNew(const TAccItem& catalogue, const QStringList& accounts) {
    setAccounts(accounts);
    resetStep();
    fillItems(catalogue);
    setMode(Mode::Add);
    selectRow(m_subItems, m_subItems->count() > 0 ? 0 : -1);
}

// The sub item can't be selected here, because the sub list is filled in prepareForShow, so it is
// kept in m_rowSubItem until then. A main item or account missing from the lists gives index -1
// and no selection.
void TForm2::PrepareFromRow(Mode mode, const TAccItem& catalogue, const QStringList& accounts,
                            const LedgerTable::GridRow& row) {
    QStringList mains;
    catalogue.ListMainItems(mains);
    m_mainItems->clear();
    m_mainItems->addItems(mains);
    setAccounts(accounts);
    setMode(mode);
    // A step left pending by an unfinished add must not turn this confirm into another add.
    m_pending = Pending::None;
    selectRow(m_mainItems, static_cast<int>(mains.indexOf(row[LedgerTable::MainItem])));
    const auto days = DateText::ParseDays(row[LedgerTable::Date]);
    QDate date = today();
    // Only Modify keeps the row's date; a copied row gets today's date.
    if (mode == Mode::Modify && days) {
        int y, m, d;
        DateText::ToYmd(*days, y, m, d);
        date = QDate(y, m, d);
    }
    m_date->setSelectedDate(date);
    m_amount->setText(row[LedgerTable::Amount]);
    m_place->setEditText(row[LedgerTable::Place]);
    // A kind that is neither expense nor income gives -1, which leaves the box empty; confirm then
    // refuses it.
    m_kind->setCurrentIndex(m_kind->findText(row[LedgerTable::Kind]));
    m_account->setCurrentIndex(static_cast<int>(accounts.indexOf(row[LedgerTable::Account])));
    // Wrapping at word boundaries takes time that grows with the square of a run without
    // spaces; a long remark wraps anywhere so the dialog opens at once.
    const QString& remark = row[LedgerTable::Remark];
    // Past 4096 characters, wrapping at word boundaries gets too slow, so the remark wraps
    // anywhere; resetStep restores the default.
    m_remark->setWordWrapMode(remark.size() > 4096 ? QTextOption::WrapAnywhere
                                                   : QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_remark->setPlainText(remark);
    m_rowSubItem = row[LedgerTable::SubItem];
}

void TForm2::prepareForShow() {
    // Modify and Copy rebuild the sub items of the row's main item and select the one that
    // PrepareFromRow remembered; if it is not found, nothing is selected.
    if (m_mode != Mode::Add) {
        // The sub items of the row's main item, from this dialog's own catalogue copy.
        const QString main = selectedText(m_mainItems);
        m_subItems->clear();
        if (!main.isEmpty()) refillSubItems(main);
        QStringList subs;
        for (int i = 0; i < m_subItems->count(); ++i)
            subs.append(m_subItems->item(i)->text());
        selectRow(m_subItems, static_cast<int>(subs.indexOf(m_rowSubItem)));
    }
    // Continue and Transfer start further adds, so they only work in Add mode.
    m_continue->setEnabled(m_mode == Mode::Add);
    m_transfer->setEnabled(m_mode == Mode::Add);
    // The file is read again after the sub items were filled, so those came from the copy loaded
    // earlier.
    RunCommand(m_platform, [this] { m_catalogue.LoadFromFile(m_cataloguePath); });
}

void TForm2::confirm() {
    const QString main = selectedText(m_mainItems);
    const QString sub = selectedText(m_subItems);
    // The checks run in order (main item, sub item and amount, then kind, then date), and each
    // failure shows its message and writes nothing.
    if (main.isEmpty() || sub.isEmpty() || m_amount->text().isEmpty()) {
        m_platform.message(QStringLiteral("資料不完整，無法新增。"));
        return;
    }
    const QString kind = m_kind->currentText();
    if (kind != kExpense && kind != kIncome) {
        m_platform.message(QStringLiteral("收支項目異常！請選擇內建的列表選項。"));
        return;
    }
    const QDate date = m_date->selectedDate();
    // A date outside the calendar's minimum and maximum is refused before anything is written.
    if (!date.isValid() || date < m_date->minimumDate() || date > m_date->maximumDate()) {
        m_platform.message(QStringLiteral("日期不正確，請選擇 1900/01/01 至 9999/12/31 之間的日期。"));
        return;
    }
    QString remark = m_remark->toPlainText();
    // Enter inside the remark can type line breaks; both kinds are removed, so the stored remark
    // is one line.
    remark.remove(u'\n').remove(u'\r');
    const LedgerEntry::Values values = {date.toString(QStringLiteral("yyyy/MM/dd")),
                                        main,
                                        sub,
                                        m_amount->text(),
                                        m_place->currentText(),
                                        kind,
                                        m_account->currentIndex() >= 0 ? m_account->currentText() : QString(),
                                        remark};
    // Only Modify replaces the entry; Add and Copy both append a new one.
    const auto& write = m_mode == Mode::Modify ? modifyEntry : addEntry;
    // Once the entry is written the dialog goes on as after any add.
    RunWrite(
        m_platform, [&] { write(values); }, [this] { resetStep(); });
}

// Clears the form after a write or a cancel. A pending transfer keeps the date, amount, place and
// remark, picks the first sub item, flips the kind and drops the account so the other account can
// be chosen, and then returns while its buttons stay disabled. With Continue pending, the form is
// cleared fully and stays open. With nothing pending, it is cleared, the buttons are enabled again
// and the dialog closes with Accepted.
void TForm2::resetStep() {
    if (m_pending == Pending::Transfer) {
        selectRow(m_subItems, m_subItems->count() > 0 ? 0 : -1);
        m_kind->setCurrentText(m_kind->currentText() == kExpense ? kIncome : kExpense);
        m_account->setCurrentIndex(-1);
        m_pending = Pending::None;
        return;
    }
    selectRow(m_mainItems, m_mainItems->count() > 0 ? 0 : -1);
    m_subItems->clear();
    if (m_mainItems->count() > 0) refillSubItems(m_mainItems->item(0)->text());
    selectRow(m_subItems, m_subItems->count() > 0 ? 0 : -1);
    if (!m_keepDate->isChecked()) m_date->setSelectedDate(today());
    m_amount->clear();
    m_place->setEditText(QString());
    m_account->setCurrentIndex(-1);
    m_kind->setCurrentText(kExpense);
    m_remark->clear();
    // Undoes the WrapAnywhere that a long remark in PrepareFromRow may have set.
    m_remark->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (m_pending == Pending::Continue) {
        m_pending = Pending::None;
        return;
    }
    m_continue->setEnabled(true);
    m_transfer->setEnabled(true);
    done(QDialog::Accepted);
}

// Cancel goes through the same reset as a finished add. With a transfer pending, it takes the
// transfer branch and does not close.
void TForm2::cancel() {
    resetStep();
}

void TForm2::addAndContinue() {
    // Set before confirm, so that the reset after a successful write keeps the dialog open.
    m_pending = Pending::Continue;
    confirm();
}

void TForm2::addTransfer() {
    // The two halves of a transfer differ only in account and kind, so the first half must name an
    // account.
    if (m_account->currentIndex() < 0 || m_account->currentText().isEmpty()) {
        m_platform.message(QStringLiteral("必須有帳戶才能夠進行繫結。"));
        return;
    }
    m_pending = Pending::Transfer;
    confirm();
    // Disabled after the first half, so the second half can only be confirmed or cancelled.
    m_continue->setEnabled(false);
    m_transfer->setEnabled(false);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // Only a mouse release on the main list refills the sub items; moving the selection by
    // keyboard leaves them as they are. It returns false so the list still handles the click.
    if (event->type() == QEvent::MouseButtonRelease && watched == m_mainItems->viewport()) {
        const QString main = selectedText(m_mainItems);
        if (!main.isEmpty()) refillSubItems(main);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    // Keys in an open drop-down list (the place suggestions) pick or close that list only.
    if (static_cast<QWidget*>(watched)->window() != this) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key the typed-date helper uses is consumed here and goes no further.
    if (watched == m_dateView && m_typedDate->handleKey(*key)) return true;
    // Inside the calendar only the day table confirms: Enter in its year editor finishes
    // that edit (and is handed on to the editor's parents afterwards), Esc there drops it.
    const auto* widget = static_cast<QWidget*>(watched);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (widget != m_dateView && (widget == m_date || m_date->isAncestorOf(widget)) &&
        (enter || (key->key() == Qt::Key_Escape && m_yearEditor->isVisible())))
        return false;
    const Qt::KeyboardModifiers m = key->modifiers();
    // Only one modifier counts, tried Shift, Alt, then Control. For example, Ctrl+Shift+Enter
    // counts as Shift and so triggers nothing.
    const Qt::KeyboardModifier held = m & Qt::ShiftModifier     ? Qt::ShiftModifier
                                      : m & Qt::AltModifier     ? Qt::AltModifier
                                      : m & Qt::ControlModifier ? Qt::ControlModifier
                                                                : Qt::NoModifier;
    if (key->key() == Qt::Key_Escape && held == Qt::NoModifier) {
        cancel();
        return true;
    }
    if (enter && held == Qt::NoModifier) {
        // Enter inside the remark goes to the text edit as a line break; confirm strips those
        // later.
        if (watched == m_remark || m_remark->isAncestorOf(static_cast<QWidget*>(watched))) return false;
        confirm();
        return true;
    }
    // In Modify mode, Ctrl+Enter does nothing special and passes on to the control.
    if (enter && held == Qt::ControlModifier && m_mode != Mode::Modify) {
        addAndContinue();
        return true;
    }
    return false;
}
