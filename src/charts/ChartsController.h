#pragma once

#include <QObject>
#include <random>

class ChartPage;
class LedgerController;
class PieChart;
class Platform;
class Session;
class TForm9;
struct PieKeys;
struct PieSums;
struct RibbonActions;

// The chart page's commands: the pies by category and by period over the date range of the
// ribbon, the exclusion dialog, the four view sliders and the pictures.
class ChartsController : public QObject {
    Q_OBJECT
public:
    // The four view values the sliders hold, in slider order.
    struct ChartView {
        int horizontalOffset = 69;
        int verticalOffset = -14;
        int elevation = 300;
        int zoom = 100;
    };

    ChartsController(Session& session, ChartPage& page, const RibbonActions& actions,
                     LedgerController& ledger, Platform& platform, QObject* parent);
    void setExclusionDialog(TForm9* dialog) { m_exclusions = dialog; }

    // What the sliders hold; setting moves them (and so redraws the income chart).
    ChartView chartView() const;
    void setChartView(const ChartView& view);

    void StatisticsByItemExecute();
    void StatisticsBySubItemExecute();
    void StatisticsByPlaceExecute();
    void StatisticsByAccMoneyExecute();
    void StatisticsByDateExecute();
    void StatisticsByYearExecute();
    void StatisticsByMonthExecute();
    void StatisticsByDayExecute();

    // Reloads the ledger table, then draws both charts split by the key column's text.
    void DrawCategoryPies(int keyColumn, int amountColumn);
    // 0 year, 1 month, anything else day; the range is tested before the table is reloaded.
    void DrawPeriodPies(int kind);

    void ChartExpExecute();

    // A view command applies its slider's value to the income chart.
    void ChartStyleXExecute();
    void ChartStyleYExecute();
    void ChartStyleEExecute();
    void ChartStyleZoomExecute();

    void ChartBMPExecute();
    void ChartJPEGExecute();
    void Chart2SaveBMPExecute();
    void Chart2SaveJPGExecute();

private:
    void setTitles(const QString& basis);
    // The range of the two date pickers as days; false (the user told) when it runs backwards.
    bool readRange(int& firstDay, int& lastDay);
    // With `byMainItem` the main-item exclusions apply too.
    void drawSums(const PieSums& sums, bool byMainItem);
    void fillChart(PieChart& chart, const PieKeys& keys, bool byMainItem, std::mt19937& random);
    // The slider values into one chart (or both, before either is drawn).
    void applyView(PieChart& chart) const;
    void applySlider(int index);
    void savePicture(PieChart& chart, bool jpeg);

    Session& m_session;
    ChartPage& m_page;
    const RibbonActions& m_actions;
    LedgerController& m_ledger;
    Platform& m_platform;
    TForm9* m_exclusions = nullptr;
};
