#pragma once

#include <QString>

class QDate;

// One railway timetable query as the query dialog composes it, and the texts built from it.
struct TrainQuery {
    QString startName, arrivalName;
    QString startCode, arrivalCode;
    QString timeFrom, timeTo; // "HH:mm", as chosen
    int trainClass = 2;       // 0 reserved-seat trains, 1 the others, 2 every train
    // The region's and the station's positions in the dialog's lists, as decimal text.
    QString startRegion, startStation, arrivalRegion, arrivalStation;
};

namespace TrainQueries {

// Scheme and host of the timetable service when Config.ini names none.
QString DefaultServiceUrl();

// The service's search page with the query, ending with an empty "&SDateTime=" that the date
// fills when the query is run. `serviceUrl` is the scheme and host; nothing is percent-encoded.
QString BuildQueryAddress(const QString& serviceUrl, const TrainQuery& query);

// "start 到 arrival，address": the text of one saved query.
QString SavedQueryEntry(const TrainQuery& query, const QString& address);

// What running a saved query opens: the entry after its first "，" (the whole entry without
// one), followed by the date text.
QString AddressToRun(const QString& entry, const QString& dateText);

} // namespace TrainQueries

// The query date: the Minguo year without leading zeros, then "/MM/DD" (2010-04-08: "99/04/08").
QString FormatQueryDate(const QDate& date);
