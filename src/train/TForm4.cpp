/*
 * Builds the train query dialog and turns its picks into a saved-query entry. The constructor lays
 * out the widgets, loads the station table from Train.txt in the session's config folder and
 * resets the form with PrepareNew. A press on a region fills the station list from the table. The
 * arrow buttons copy the selected station into the start or arrival field and record the region
 * and station rows. Confirming composes a TrainQuery, hands its entry to addQuery, stores the
 * query date in the hidden field and accepts, so the caller reads dateText after the dialog
 * returns.
 */
#include "TForm4.h"

#include "PressList.h"
#include "TrainQuery.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "session/Session.h"
#include "store/AppError.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace {
// Indexed by radio button id, and that id becomes the query's trainClass, so this order fixes the
// class number sent.
const char* const kTrainClasses[] = {"對號車種", "非對號車種", "所有車種"};

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: black;"));
    return l;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The current item's row only while it is also selected, else -1; a list can keep a current item
// after its selection is cleared.
int selectedRow(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->row(item) : -1;
}
} // namespace

TForm4::TForm4(const Session& session, Platform& platform, QWidget* parent)
    : QDialog(parent), m_session(session), m_platform(platform),
      m_serviceUrl(TrainQueries::DefaultServiceUrl()) {
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("常用記錄異動"));
    buildForm();
    // Set once here and not by PrepareNew, so the chosen class carries over from one query to the
    // next.
    m_trainClass->button(2)->setChecked(true);
    const QString path = session.configPath(QStringLiteral("Train.txt"));
    // Without the file m_table stays default-constructed, so region presses list no stations and
    // nothing can be picked.
    if (!QFile::exists(path)) {
        m_platform.message(QStringLiteral("火車站點資料不存在。"));
    } else {
        // A file that is there but cannot be read is told, and the program runs on without it.
        try {
            m_table = TrainStationTable::Load(path);
        } catch (const AppError& e) {
            m_platform.error(e.text());
        }
    }
    PrepareNew();
}

void TForm4::buildForm() {
    setFixedSize(540, 450);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);

    auto* upper = new QGridLayout;
    upper->addWidget(caption(QStringLiteral("地區"), this), 0, 0);
    upper->addWidget(caption(QStringLiteral("站點"), this), 0, 1);
    m_regions = new PressList(this);
    m_regions->setObjectName(QStringLiteral("ListBox1"));
    // The regions come from the fixed list, not from the file; a region's row here is the number
    // recorded for the query.
    m_regions->addItems(TrainStationTable::Regions());
    // Stations are refilled only on a mouse press, so keyboard moves through the regions leave the
    // station list as it was.
    m_regions->mousePressed = [this] { ListBox1MouseDown(); };
    m_stations = new PressList(this);
    m_stations->setObjectName(QStringLiteral("ListBox2"));
    for (PressList* list : {m_regions, m_stations})
        list->setFixedSize(110, 196);
    upper->addWidget(m_regions, 1, 0);
    upper->addWidget(m_stations, 1, 1);

    auto* picks = new QGridLayout;
    picks->setVerticalSpacing(8);
    auto* toStart = button("Button1", QStringLiteral("→"), this);
    auto* toArrival = button("Button2", QStringLiteral("→"), this);
    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("LabeledEdit1"));
    m_arrival = new QLineEdit(this);
    m_arrival->setObjectName(QStringLiteral("LabeledEdit2"));
    int row = 0;
    // Each field is read-only, so only its arrow button can fill it.
    for (auto [arrow, field, label] : {std::tuple{toStart, m_start, QStringLiteral("起程站　")},
                                       std::tuple{toArrival, m_arrival, QStringLiteral("到達站　")}}) {
        arrow->setFixedWidth(36);
        field->setReadOnly(true);
        QLabel* l = caption(label, this);
        l->setBuddy(field);
        picks->addWidget(arrow, row, 0);
        picks->addWidget(l, row, 1);
        picks->addWidget(field, row, 2);
        ++row;
    }
    connect(toStart, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(toArrival, &QPushButton::clicked, this, &TForm4::Button2Click);

    auto* classes = new QGroupBox(QStringLiteral("車種選擇"), this);
    classes->setObjectName(QStringLiteral("RadioGroup1"));
    auto* classLayout = new QVBoxLayout(classes);
    m_trainClass = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kTrainClasses[i]), classes);
        m_trainClass->addButton(radio, i);
        classLayout->addWidget(radio);
    }
    picks->addWidget(classes, row, 0, 1, 3);
    picks->setRowStretch(row + 1, 1);
    upper->addLayout(picks, 1, 2);
    upper->setColumnStretch(2, 1);
    layout->addLayout(upper);

    auto* lower = new QHBoxLayout;
    m_date = new QCalendarWidget(this);
    m_date->setObjectName(QStringLiteral("MonthCalendar1"));
    m_date->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Query dates are written in Minguo years, which begin in 1912.
    m_date->setMinimumDate(QDate(1912, 1, 1));
    m_date->setFixedSize(290, 182);
    Dialogs::ActAsMonthCalendar(*m_date);
    lower->addWidget(m_date);

    auto* side = new QGridLayout;
    m_timeFrom = new QComboBox(this);
    m_timeFrom->setObjectName(QStringLiteral("ComboBox1"));
    m_timeTo = new QComboBox(this);
    m_timeTo->setObjectName(QStringLiteral("ComboBox2"));
    QStringList times;
    // 24 whole hours from 00:00 to 23:00, then 23:59 as the 25th item, so the last item closes the
    // day.
    for (int h = 0; h < 24; ++h)
        times.append(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
    times.append(QStringLiteral("23:59"));
    m_timeFrom->addItems(times);
    m_timeTo->addItems(times);
    side->addWidget(caption(QStringLiteral("時間(起)"), this), 0, 0);
    side->addWidget(m_timeFrom, 0, 1);
    side->addWidget(caption(QStringLiteral("時間(訖)"), this), 1, 0);
    side->addWidget(m_timeTo, 1, 1);
    side->setRowStretch(2, 1);
    m_dateText = new QLineEdit(this);
    m_dateText->setObjectName(QStringLiteral("Edit1"));
    // Hidden: it only carries the confirmed query's date out through dateText.
    m_dateText->setVisible(false);
    auto* buttons = new QHBoxLayout;
    auto* confirm = button("Button3", QStringLiteral("確定"), this);
    auto* cancel = button("Button4", QStringLiteral("取消"), this);
    confirm->setDefault(true);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    side->addLayout(buttons, 3, 0, 1, 2);
    connect(confirm, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(cancel, &QPushButton::clicked, this, &TForm4::Button4Click);
    lower->addLayout(side, 1);
    layout->addLayout(lower);
}

void TForm4::PrepareNew() {
    // Clearing both the selection and the current row makes selectedRow report -1 until a region
    // is pressed again.
    m_regions->clearSelection();
    m_regions->setCurrentRow(-1);
    m_stations->clear();
    // Both fields are emptied and Button3Click needs both filled, so a confirmed query's region
    // and station numbers always come from picks made after this call.
    m_start->clear();
    m_arrival->clear();
    m_date->setSelectedDate(m_platform.now().date());
    m_timeFrom->setCurrentIndex(0);
    m_timeTo->setCurrentIndex(m_timeTo->count() - 1);
    m_dateText->clear();
}

QString TForm4::dateText() const {
    return m_dateText->text();
}

void TForm4::showEvent(QShowEvent* event) {
    // The session's font is applied on every showing, before the base class shows the dialog.
    Dialogs::ApplyFontFamily(*this, m_session.fontFamily());
    QDialog::showEvent(event);
}

void TForm4::ListBox1MouseDown() {
    const int region = selectedRow(m_regions);
    // A press that leaves no region selected changes nothing; otherwise the previous region's
    // stations are replaced.
    if (region < 0) return;
    m_stations->clear();
    m_stations->addItems(m_table.stationsOf(m_regions->item(region)->text()));
}

void TForm4::pickStation(QLineEdit* field, QString& region, QString& station) {
    const int picked = selectedRow(m_stations);
    // With no station selected, the field and the remembered numbers stay as they were.
    if (picked < 0) return;
    field->setText(m_stations->item(picked)->text());
    // Rows as decimal text: the fourth region and the first station give "3" and "0". The region
    // is whatever is selected when the arrow is pressed.
    region = QString::number(selectedRow(m_regions));
    station = QString::number(picked);
}

void TForm4::Button1Click() {
    pickStation(m_start, m_startRegion, m_startStation);
}

void TForm4::Button2Click() {
    pickStation(m_arrival, m_arrivalRegion, m_arrivalStation);
}

void TForm4::Button3Click() {
    // Either message leaves the dialog open for another try.
    if (m_start->text().isEmpty() || m_arrival->text().isEmpty()) {
        m_platform.message(QStringLiteral("請選擇起迄站點。"));
        return;
    }
    if (m_start->text() == m_arrival->text()) {
        m_platform.message(QStringLiteral("起迄站點不可相同。"));
        return;
    }
    TrainQuery q;
    q.startName = m_start->text();
    q.arrivalName = m_arrival->text();
    // codeOf gives an empty code for a name missing from the table, and that empty code goes into
    // the address as it is.
    q.startCode = m_table.codeOf(q.startName);
    q.arrivalCode = m_table.codeOf(q.arrivalName);
    q.timeFrom = m_timeFrom->currentText();
    q.timeTo = m_timeTo->currentText();
    // checkedId is -1 when no radio button is checked; that case is sent as class 0.
    q.trainClass = std::max(m_trainClass->checkedId(), 0);
    q.startRegion = m_startRegion;
    q.startStation = m_startStation;
    q.arrivalRegion = m_arrivalRegion;
    q.arrivalStation = m_arrivalStation;
    const QString entry = TrainQueries::SavedQueryEntry(q, TrainQueries::BuildQueryAddress(m_serviceUrl, q));
    // Without a receiver nothing is saved, yet the date is still recorded and the dialog still
    // accepts.
    if (addQuery) addQuery(entry);
    // Set before accept, so a caller reading dateText after exec gets this query's date, for
    // example 2010-04-08 as "99/04/08".
    m_dateText->setText(FormatQueryDate(m_date->selectedDate()));
    accept();
}

void TForm4::Button4Click() {
    // Rejecting hands nothing to addQuery and leaves the hidden date as PrepareNew cleared it.
    reject();
}
