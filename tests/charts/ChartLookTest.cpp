#include "charts/PieChart.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The rows from the top to the bottom of what is drawn in the pie's colour, right of the legend.
std::pair<int, int> pieRows(const QImage& image, QColor colour) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 150; x < 350; ++x) {
            if (distance(image.pixelColor(x, y), colour) < 40) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    return {top, bottom};
}

TEST(ChartLookTest, TheTiltFlattensThePieAndShowsItsDarkerWall) {
    PieChart chart(nullptr);
    chart.resize(500, 500);
    EXPECT_EQ(chart.property("title").toString(), QStringLiteral("圓餅圖"));
    const QColor red(220, 30, 30);
    chart.addSlice(QStringLiteral("a"), 3, red);
    chart.addSlice(QStringLiteral("b"), 1, QColor(30, 30, 220));
    EXPECT_EQ(chart.property("labels").toStringList(), QStringList({"a", "b"}));

    chart.setView({0, 0, 360, 100});
    const auto [flatTop, flatBottom] = pieRows(chart.picture(), red);
    chart.setView({0, 0, 300, 100});
    const QImage tilted = chart.picture();
    const auto [tiltTop, tiltBottom] = pieRows(tilted, red);
    ASSERT_GE(flatTop, 0);
    ASSERT_GE(tiltTop, 0);
    EXPECT_LT(tiltBottom - tiltTop, (flatBottom - flatTop) * 3 / 4);
    // Below the top, in the middle of the pie's front, the wall is a darker red.
    int wall = 0;
    for (int y = tiltBottom + 1; y < tiltBottom + 40; ++y) {
        const QColor p = tilted.pixelColor(250, y);
        wall += p.red() > 60 && p.red() < 180 && p.green() < 40 && distance(p, red) >= 40;
    }
    EXPECT_GT(wall, 10);
    // Nothing drawn for zoom 0, or without slices; the title stays.
    chart.setView({0, 0, 300, 0});
    EXPECT_EQ(pieRows(chart.picture(), red).first, -1);
}

} // namespace
