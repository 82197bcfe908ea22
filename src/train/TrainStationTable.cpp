/*
 * Holds the lines of a station file read through TextCodec and answers two questions from them:
 * the stations listed under a region heading, and the code that follows a station name.
 */
#include "TrainStationTable.h"

#include "store/TextCodec.h"

namespace {
// A line with 地區 or 線 is a heading and ends the stations of the region before it.
bool endsRegion(const QString& line) {
    return line.contains(QStringLiteral("地區")) || line.contains(u'線');
}
} // namespace

TrainStationTable TrainStationTable::Load(const QString& path) {
    return TrainStationTable(TextCodec::readLines(path));
}

const QStringList& TrainStationTable::Regions() {
    static const QStringList regions = {
        QStringLiteral("台北地區"), QStringLiteral("桃園地區"), QStringLiteral("新竹地區"),
        QStringLiteral("苗栗地區"), QStringLiteral("台中地區"), QStringLiteral("彰化地區"),
        QStringLiteral("南投地區"), QStringLiteral("雲林地區"), QStringLiteral("嘉義地區"),
        QStringLiteral("台南地區"), QStringLiteral("高雄地區"), QStringLiteral("屏東地區"),
        QStringLiteral("台東地區"), QStringLiteral("花蓮地區"), QStringLiteral("宜蘭地區"),
        QStringLiteral("平溪線"),   QStringLiteral("內灣線"),   QStringLiteral("集集線")};
    return regions;
}

QStringList TrainStationTable::stationsOf(const QString& region) const {
    QStringList stations;
    const qsizetype n = m_lines.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (m_lines[i] != region) continue;
        // Names and codes alternate after the heading, so the step of 2 takes only names: "台北地區,
        // A, a, B, b, 桃園地區" gives A and B. Every line equal to the region starts such a run.
        for (qsizetype j = i + 1; j < n && !endsRegion(m_lines[j]); j += 2)
            stations.append(m_lines[j]);
    }
    return stations;
}

QString TrainStationTable::codeOf(const QString& station) const {
    // The last line equal to the name is used; its code is the next line, and empty when the name
    // is missing or is the final line.
    const qsizetype last = m_lines.lastIndexOf(station);
    return last >= 0 && last + 1 < m_lines.size() ? m_lines[last + 1] : QString();
}
