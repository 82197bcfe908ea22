/*
 * Draws the two pie charts from the ledger table. A Statistics command sets the titles, reads the
 * inclusive date range from the two date edits and sums income and expense by a column or a
 * period. It then fills each chart with slices, leaving out the excluded labels. The four ribbon
 * sliders hold the view. Just before either chart draws, both charts copy the view, while a moving
 * slider updates the income chart at once. Either chart can be saved as a BMP or JPEG picture, and
 * signing in empties both.
 */
#include "ChartsController.h"

#include "platform/Dialogs.h"

#include "ChartExclusions.h"
#include "ChartPage.h"
#include "JpegEncoder.h"
#include "PieChart.h"
#include "PieSums.h"
#include "TForm9.h"
#include "ledger/DateText.h"
#include "ledger/LedgerController.h"
#include "ledger/LedgerTable.h"
#include "platform/Platform.h"
#include "platform/RibbonActions.h"
#include "session/Session.h"
#include "store/AppError.h"
#include "store/SafeFile.h"

#include <QAction>
#include <QBuffer>
#include <QDateEdit>
#include <QImage>
#include <QLayout>
#include <QSlider>
#include <chrono>
#include <random>

namespace {

const QString kBadRange = QStringLiteral("日期設定有誤，請重新設定。");
const QString kNoData = QStringLiteral("無資料可以顯示。");
const QString kBitmapFilter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
const QString kJpegFilter = QStringLiteral("JPEG Image File (*.jpg)|*.jpg");
constexpr int kJpegQuality = 90;

// Turns a date into DateText's day number, so the two ends of the range compare as integers.
int daysOf(const QDate& d) {
    return DateText::FromYmd(d.year(), d.month(), d.day());
}

} // namespace

ChartsController::ChartsController(Session& session, ChartPage& page, const RibbonActions& actions,
                                   LedgerController& ledger, Platform& platform, QObject* parent)
    : QObject(parent), m_session(session), m_page(page), m_actions(actions), m_ledger(ledger),
      m_platform(platform) {
    // The charts are the user's own: the next user signed in starts from empty ones.
    connect(&session, &Session::signedIn, this, [this] {
        for (PieChart* chart : {m_page.incomeChart(), m_page.expenseChart()}) {
            chart->clearSlices();
            chart->setTitle(QStringLiteral("圓餅圖"));
        }
    });
    // Before either chart is drawn, both take the sliders' view and the plot rectangle.
    for (PieChart* chart : {page.incomeChart(), page.expenseChart()})
        connect(chart, &PieChart::aboutToDraw, this, [this] {
            PieChart* income = m_page.incomeChart();
            // Both charts use the left half of the income chart's size. For example, an income
            // chart 497×400 gives a plot of 0,0,248,400 for both.
            const QRect plot(0, 0, income->width() / 2, income->height());
            for (PieChart* c : {income, m_page.expenseChart()}) {
                applyView(*c);
                c->setPlotRect(plot);
            }
        });
    // A slider that moves redraws the income chart at once; the expense chart follows at its
    // next repaint.
    for (int i = 0; i < 4; ++i)
        connect(actions.chartTracks[static_cast<size_t>(i)], &QSlider::valueChanged, this,
                [this, i] { applySlider(i); });
    // Puts the sliders at ChartView's defaults. Any slider whose value changes also fires
    // applySlider.
    setChartView(ChartView());
}

ChartsController::ChartView ChartsController::chartView() const {
    const auto& t = m_actions.chartTracks;
    return {t[0]->value(), t[1]->value(), t[2]->value(), t[3]->value()};
}

void ChartsController::setChartView(const ChartView& view) {
    const auto& t = m_actions.chartTracks;
    t[0]->setValue(view.horizontalOffset);
    t[1]->setValue(view.verticalOffset);
    t[2]->setValue(view.elevation);
    t[3]->setValue(view.zoom);
}

void ChartsController::applyView(PieChart& chart) const {
    const ChartView v = chartView();
    chart.setView({v.horizontalOffset, v.verticalOffset, v.elevation, v.zoom});
}

// index picks the field: 0 horizontal offset, 1 vertical offset, 2 elevation, 3 zoom. The other
// fields keep the income chart's current view.
void ChartsController::applySlider(int index) {
    PieChart& income = *m_page.incomeChart();
    PieChart::View v = income.view();
    const int value = m_actions.chartTracks[static_cast<size_t>(index)]->value();
    int* const fields[] = {&v.horizontalOffset, &v.verticalOffset, &v.elevation, &v.zoom};
    *fields[index] = value;
    income.setView(v);
    income.update();
}

void ChartsController::ChartStyleXExecute() {
    applySlider(0);
}
void ChartsController::ChartStyleYExecute() {
    applySlider(1);
}
void ChartsController::ChartStyleEExecute() {
    applySlider(2);
}
void ChartsController::ChartStyleZoomExecute() {
    applySlider(3);
}

void ChartsController::setTitles(const QString& basis) {
    m_page.incomeChart()->setTitle(QStringLiteral("收入圓餅圖 - 依據") + basis);
    m_page.expenseChart()->setTitle(QStringLiteral("支出圓餅圖 - 依據") + basis);
}

void ChartsController::StatisticsByItemExecute() {
    setTitles(QStringLiteral("主項目"));
    DrawCategoryPies(LedgerTable::MainItem, LedgerTable::Amount);
}

void ChartsController::StatisticsBySubItemExecute() {
    setTitles(QStringLiteral("次項目"));
    DrawCategoryPies(LedgerTable::SubItem, LedgerTable::Amount);
}

void ChartsController::StatisticsByPlaceExecute() {
    setTitles(QStringLiteral("消費地點"));
    DrawCategoryPies(LedgerTable::Place, LedgerTable::Amount);
}

void ChartsController::StatisticsByAccMoneyExecute() {
    setTitles(QStringLiteral("帳戶"));
    DrawCategoryPies(LedgerTable::Account, LedgerTable::Amount);
}

// By date is the same as by year.
void ChartsController::StatisticsByDateExecute() {
    StatisticsByYearExecute();
}

void ChartsController::StatisticsByYearExecute() {
    setTitles(QStringLiteral("年份"));
    DrawPeriodPies(0);
}

void ChartsController::StatisticsByMonthExecute() {
    setTitles(QStringLiteral("月份"));
    DrawPeriodPies(1);
}

void ChartsController::StatisticsByDayExecute() {
    setTitles(QStringLiteral("日期"));
    DrawPeriodPies(2);
}

// The range is inclusive, and equal dates are accepted. A start after the end gives a message and
// stops the drawing.
bool ChartsController::readRange(int& firstDay, int& lastDay) {
    firstDay = daysOf(m_actions.statDates[0]->date());
    lastDay = daysOf(m_actions.statDates[1]->date());
    if (firstDay <= lastDay) return true;
    m_platform.message(kBadRange);
    return false;
}

void ChartsController::DrawCategoryPies(int keyColumn, int amountColumn) {
    // The grid is refilled before the range is checked. DrawPeriodPies checks the range first, so
    // there a bad range leaves the grid as it was.
    m_ledger.FillLedgerGrid();
    int firstDay = 0, lastDay = 0;
    if (!readRange(firstDay, lastDay)) return;
    // The main-item exclusions apply only to the chart by main item.
    drawSums(SumByCategory(m_ledger.table(), keyColumn, amountColumn, firstDay, lastDay),
             keyColumn == LedgerTable::MainItem);
}

void ChartsController::DrawPeriodPies(int kind) {
    int firstDay = 0, lastDay = 0;
    if (!readRange(firstDay, lastDay)) return;
    m_ledger.FillLedgerGrid();
    // Passing false means the period charts compare their labels with the sub-item exclusions.
    drawSums(SumByPeriod(m_ledger.table(), PeriodKindOf(kind), firstDay, lastDay), false);
}

void ChartsController::drawSums(const PieSums& sums, bool byMainItem) {
    // Both charts are left as they were when there is no sum to show.
    if (sums.isEmpty()) {
        m_platform.message(kNoData);
        return;
    }
    // A new seed each drawing: the colours change from one drawing to the next.
    const auto seed =
        static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    // One generator feeds both charts, so the expense chart's colours continue the sequence used
    // for the income chart.
    fillChart(*m_page.incomeChart(), sums.income, byMainItem, random);
    fillChart(*m_page.expenseChart(), sums.expense, byMainItem, random);
}

void ChartsController::fillChart(PieChart& chart, const PieKeys& keys, bool byMainItem,
                                 std::mt19937& random) {
    // Without an exclusions source, an empty pair of lists is used and nothing is left out.
    static const ChartExclusions::Lists kNone;
    const ChartExclusions::Lists& lists = m_exclusions ? m_exclusions->exclusions() : kNone;
    chart.clearSlices();
    for (const PieSlice& s : MakeSlices(keys, lists.applying(byMainItem), random))
        chart.addSlice(s.label, s.value, QColor::fromRgb(s.rgb));
}

void ChartsController::ChartExpExecute() {
    if (m_exclusions) m_exclusions->ShowExclusions();
}

void ChartsController::ChartBMPExecute() {
    savePicture(*m_page.incomeChart(), false);
}
void ChartsController::ChartJPEGExecute() {
    savePicture(*m_page.incomeChart(), true);
}
void ChartsController::Chart2SaveBMPExecute() {
    savePicture(*m_page.expenseChart(), false);
}
void ChartsController::Chart2SaveJPGExecute() {
    savePicture(*m_page.expenseChart(), true);
}

// Asks for a path with the matching filter and extension, draws the chart's picture and encodes
// it. The bytes are written with WriteFileSafely, and Cancel writes nothing.
void ChartsController::savePicture(PieChart& chart, bool jpeg) {
    // The extension goes on whatever the name already ends in.
    const std::optional<QString> chosen =
        Dialogs::ChooseSavePath(m_platform, m_session.programFolder(), jpeg ? kJpegFilter : kBitmapFilter,
                                jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp"));
    if (!chosen) return;
    const QString& path = *chosen;
    // A page never shown has not been laid out yet: the chart takes its size on screen first.
    if (QLayout* layout = m_page.layout()) layout->activate();
    const QImage picture = chart.picture();
    QByteArray bytes;
    if (jpeg) {
        // RGB888 gives three bytes per pixel. Rows can be padded, which is why bytesPerLine is
        // passed as the stride.
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        bytes = EncodeJpeg(rgb.constBits(), rgb.width(), rgb.height(), static_cast<int>(rgb.bytesPerLine()),
                           kJpegQuality);
    } else {
        // The BMP is built in memory first, so nothing is written when encoding fails and an
        // AppError is thrown instead.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "BMP")) throw AppError(QStringLiteral("無法製作 BMP 圖片。"));
    }
    WriteFileSafely(path, bytes);
}
