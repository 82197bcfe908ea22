#pragma once

#include <QStringList>

// The railway station table of Config/Train.txt, one item a line: a region header (one of the
// query dialog's region names), then pairs of a station name line and its code line. A region's
// stations end at the first name position holding "地區" or "線" (normally the next header) or at
// the end of the file; a header may come more than once and each adds its stations.
class TrainStationTable {
public:
    TrainStationTable() = default;
    explicit TrainStationTable(QStringList lines) : m_lines(std::move(lines)) {}

    // Reads the file in any of the program's text encodings; throws AppError when it cannot
    // be read.
    static TrainStationTable Load(const QString& path);

    // The eighteen regions in the query dialog's order; a region's position is the region
    // number the timetable service knows it by.
    static const QStringList& Regions();

    const QStringList& lines() const { return m_lines; }

    // The stations of every occurrence of the region's header, in file order.
    QStringList stationsOf(const QString& region) const;
    // The line after the last line equal to the name; empty when the name occurs nowhere or
    // its last occurrence ends the file (a name without a code line).
    QString codeOf(const QString& station) const;

private:
    QStringList m_lines;
};
