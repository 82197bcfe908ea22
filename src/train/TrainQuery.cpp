/*
 * Builds and reads the texts of a train query: the service address, the saved entry that carries
 * it, and the address run with a date.
 */
#include "TrainQuery.h"

#include <QDate>

namespace TrainQueries {

QString DefaultServiceUrl() {
    return QStringLiteral("http://twtraffic.tra.gov.tw");
}

QString BuildQueryAddress(const QString& serviceUrl, const TrainQuery& q) {
    QString base = serviceUrl.trimmed();
    if (base.isEmpty()) base = DefaultServiceUrl();
    while (base.endsWith(u'/'))
        base.chop(1);
    QString time = q.timeFrom + u'|' + q.timeTo;
    // The window without colons: 00:00 to 23:59 gives "0000|2359".
    time.remove(u':');
    return base + QStringLiteral("/twrail/search_result.aspx") + QStringLiteral("?SBeginStation=") +
           q.startCode + QStringLiteral("&SBeginStationName=&SEndStation=") + q.arrivalCode +
           QStringLiteral("&SEndStationName=&") + QStringLiteral("SClass=") + QString::number(q.trainClass) +
           QStringLiteral("&STime=") + time + QStringLiteral("&SearchType=0&SBeginCityCode=") +
           q.startRegion + QStringLiteral("&SEndCityCode=") + q.arrivalRegion +
           QStringLiteral("&BStationIndex=") + q.startStation + QStringLiteral("&EStationIndex=") +
           q.arrivalStation + QStringLiteral("&SDateTime=");
}

QString SavedQueryEntry(const TrainQuery& q, const QString& address) {
    return q.startName + QStringLiteral(" 到 ") + q.arrivalName + u'，' + address;
}

QString AddressToRun(const QString& entry, const QString& dateText) {
    // This is the full-width comma that SavedQueryEntry puts after the arrival name. An entry
    // whose address ends in "&SDateTime=", run with "99/04/08", opens an address ending in
    // "SDateTime=99/04/08".
    const qsizetype comma = entry.indexOf(u'，');
    return (comma < 0 ? entry : entry.mid(comma + 1)) + dateText;
}

} // namespace TrainQueries

QString FormatQueryDate(const QDate& date) {
    // The year minus 1911: 2010 gives 99, and 1912, the calendars' minimum, gives 1.
    return QString::number(date.year() - 1911) + u'/' +
           QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) + u'/' +
           QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
}
