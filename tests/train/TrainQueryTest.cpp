/*
 * Checks the train code that works without the window: FormatQueryDate's Minguo date text, the
 * address and stored entry built by TrainQueries, TrainStationTable's reading of the station file,
 * and TrainData over an open user document. Query() supplies one fixed query whose expected
 * address several tests share.
 */
#include "train/TrainQuery.h"
#include "store/TextCodec.h"
#include "store/UserDocument.h"
#include "support/Documents.h"
#include "support/OpenDocument.h"
#include "support/QtPrinters.h"
#include "support/TestFolder.h"
#include "train/TrainData.h"
#include "train/TrainStationTable.h"

#include <QDate>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

TEST(FormatQueryDate, MinguoYearWithoutLeadingZerosAndTwoDigitMonthAndDay) {
    const struct {
        QDate date;
        const char* text;
    } cases[] = {{{2010, 4, 8}, "99/04/08"},
                 {{2012, 1, 5}, "101/01/05"},
                 {{2011, 12, 31}, "100/12/31"},
                 {{1912, 1, 1}, "1/01/01"}};
    // 1912 is Minguo year 1; years keep no leading zeros while months and days keep two digits, so
    // 2012-01-05 gives 101/01/05.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatQueryDate(c.date), QString::fromUtf8(c.text));
    }
}

// Stations 18 and 5 are list positions carried as BStationIndex and EStationIndex; the region
// numbers become the city codes.
TrainQuery Query() {
    TrainQuery q;
    q.startName = QStringLiteral("臺北");
    q.arrivalName = QStringLiteral("新竹");
    q.startCode = QStringLiteral("1000");
    q.arrivalCode = QStringLiteral("1210");
    q.timeFrom = QStringLiteral("08:00");
    q.timeTo = QStringLiteral("23:59");
    q.trainClass = 0;
    q.startRegion = QStringLiteral("0");
    q.startStation = QStringLiteral("18");
    q.arrivalRegion = QStringLiteral("2");
    q.arrivalStation = QStringLiteral("5");
    return q;
}

TEST(TrainQueries, AddressIsBuiltPieceByPieceWithoutEncoding) {
    const QString expected = QStringLiteral(
        "http://127.0.0.1:8080/twrail/"
        "search_result.aspx?SBeginStation=1000&SBeginStationName=&SEndStation=1210"
        "&SEndStationName=&SClass=0&STime=0800|2359&SearchType=0&SBeginCityCode=0&SEndCityCode=2"
        "&BStationIndex=18&EStationIndex=5&SDateTime=");
    // The service's scheme and host with or without a closing slash.
    for (const char* service :
         {"http://127.0.0.1:8080", "http://127.0.0.1:8080/", " http://127.0.0.1:8080// "}) {
        SCOPED_TRACE(service);
        // Surrounding spaces and any number of closing slashes are dropped, so all three services
        // give the same address.
        EXPECT_EQ(TrainQueries::BuildQueryAddress(QString::fromUtf8(service), Query()), expected);
    }
    // An empty service falls back to DefaultServiceUrl.
    EXPECT_TRUE(
        TrainQueries::BuildQueryAddress(QString(), Query())
            .startsWith(TrainQueries::DefaultServiceUrl() + QStringLiteral("/twrail/search_result.aspx?")));

    TrainQuery whole = Query();
    // Colons are dropped from times, so 00:00 becomes 0000, and an empty station code leaves its
    // parameter empty rather than removing it.
    whole.timeFrom = QStringLiteral("00:00");
    whole.startCode.clear();
    const QString address = TrainQueries::BuildQueryAddress(QStringLiteral("http://h"), whole);
    EXPECT_TRUE(address.contains(QStringLiteral("&STime=0000|2359&")));
    EXPECT_TRUE(address.contains(QStringLiteral("?SBeginStation=&SBeginStationName=&")));
    // The stored entry is both names joined by 到, a full-width comma, then the address unchanged.
    EXPECT_EQ(TrainQueries::SavedQueryEntry(whole, address), QStringLiteral("臺北 到 新竹，") + address);
}

TEST(TrainQueries, RunningOpensWhatFollowsTheFirstFullWidthComma) {
    EXPECT_EQ(TrainQueries::AddressToRun(QStringLiteral("A 到 B，http://h/q?x=1&SDateTime="),
                                         QStringLiteral("99/04/08")),
              QStringLiteral("http://h/q?x=1&SDateTime=99/04/08"));
    // Only the first full-width comma splits, so one inside the address stays.
    EXPECT_EQ(TrainQueries::AddressToRun(QStringLiteral("A 到 B，http://h/q?y=，&SDateTime="),
                                         QStringLiteral("1/01/01")),
              QStringLiteral("http://h/q?y=，&SDateTime=1/01/01"));
    // Without a comma the whole text is the address.
    EXPECT_EQ(TrainQueries::AddressToRun(QStringLiteral("http://h/q?SDateTime="), QStringLiteral("99/04/08")),
              QStringLiteral("http://h/q?SDateTime=99/04/08"));
}

TrainStationTable Table(const char* text) {
    // Lines come through TextCodec::splitLines, so the tests below use \n and \r\n alike.
    return TrainStationTable(TextCodec::splitLines(QString::fromUtf8(text)));
}

TEST(TrainStationTable, RegionsListTheirStationsAndCodesFollowTheNames) {
    // After a region header, lines alternate station name and code; an absent region gives no
    // stations and an unknown name an empty code.
    const TrainStationTable t = Table("台北地區\nA\n1\nB\n2\n桃園地區\nC\n3\n");
    EXPECT_EQ(t.stationsOf(QStringLiteral("台北地區")), QStringList({"A", "B"}));
    EXPECT_EQ(t.stationsOf(QStringLiteral("桃園地區")), QStringList({"C"}));
    EXPECT_EQ(t.stationsOf(QStringLiteral("集集線")), QStringList());
    EXPECT_EQ(t.codeOf(QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_EQ(t.codeOf(QStringLiteral("C")), QStringLiteral("3"));
    EXPECT_EQ(t.codeOf(QStringLiteral("沒有")), QString());
}

TEST(TrainStationTable, HeadersRepeatJunctionsTakeTheirLastCodeAndTheEndStopsARegion) {
    // 八堵 is listed in 台北地區 and again at the head of 平溪線; 台北地區 comes twice; the
    // last station has no code line.
    const TrainStationTable t = Table("台北地區\r\n八堵\r\n0920\r\n七堵\r\n0930\r\n平溪線\r\n八堵\r\n0921\r\n"
                                      "台北地區\r\n南港\r\n0980\r\n宜蘭地區\r\n四城\r\n7140\r\n礁溪");
    // The second 台北地區 header adds to the first instead of replacing it.
    EXPECT_EQ(t.stationsOf(QStringLiteral("台北地區")), QStringList({"八堵", "七堵", "南港"}));
    EXPECT_EQ(t.stationsOf(QStringLiteral("平溪線")), QStringList({"八堵"}));
    // The junction keeps the code from its later listing.
    EXPECT_EQ(t.codeOf(QStringLiteral("八堵")), QStringLiteral("0921"));
    EXPECT_EQ(t.stationsOf(QStringLiteral("宜蘭地區")), QStringList({"四城", "礁溪"}));
    // 礁溪 still counts as a station though the file ends before its code.
    EXPECT_EQ(t.codeOf(QStringLiteral("礁溪")), QString());
    // A line with 地區 or 線 in a name position ends the region even when it is no header.
    EXPECT_EQ(Table("內灣線\nA\n1\n支線起點\n2\nB\n3").stationsOf(QStringLiteral("內灣線")),
              QStringList({"A"}));
}

TEST(TrainStationTable, ReadsEveryTextEncodingOfTheProgram) {
    TestFolder dir(false);
    const QString text = QStringLiteral("花蓮地區\r鳳林\r6110\r");
    QByteArray big5;
    ASSERT_TRUE(TextCodec::encodeCp950(text, big5));
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // Big5 from the CP950 codec, UTF-8 with a BOM, UTF-16LE with a BOM and UTF-8 without one, all
    // with lone CR line ends.
    const QByteArray files[] = {big5, "\xEF\xBB\xBF" + text.toUtf8(), utf16.encode(text), text.toUtf8()};
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toHex().constData());
        dir.write("Config/Train.txt", bytes);
        const TrainStationTable t = TrainStationTable::Load(dir.file("Config/Train.txt"));
        EXPECT_EQ(t.stationsOf(QStringLiteral("花蓮地區")), QStringList({"鳳林"}));
        EXPECT_EQ(t.codeOf(QStringLiteral("鳳林")), QStringLiteral("6110"));
    }
}

TEST(TrainStationTable, ShippedTableHasEveryRegionOfTheDialog) {
    const TrainStationTable t = TrainStationTable::Load(QStringLiteral(SORVANTA_DATA "/Config/Train.txt"));
    // Each of the dialog's 18 regions must have stations in the shipped file, and each such
    // station a code.
    ASSERT_EQ(TrainStationTable::Regions().size(), 18);
    for (const QString& region : TrainStationTable::Regions()) {
        SCOPED_TRACE(region.toStdString());
        const QStringList stations = t.stationsOf(region);
        EXPECT_FALSE(stations.isEmpty());
        for (const QString& s : stations)
            EXPECT_FALSE(t.codeOf(s).isEmpty()) << s.toStdString();
    }
}

struct TrainDataTest : OpenDocumentTest {
    QStringList children() const {
        QStringList out;
        // Each child becomes name:text, so an element without text shows as Data:.
        for (pugi::xml_node n : doc.documentElement().children())
            out.append(QString::fromUtf8(n.name()) + u':' + NodeText(n));
        return out;
    }
};

TEST_F(TrainDataTest, EntriesKeepDocumentOrderAndNewOnesGoLast) {
    write({"<TrainData>A 到 B，http://h/q?a=1&amp;SDateTime=</TrainData>", "<Data/>",
           "<TrainData>C 到 D，x</TrainData>", "<帳戶 名稱=\"現金\"/>"});
    // Only TrainData elements are read, in document order, with &amp; decoded; the new entry is
    // appended after the last child whatever its kind.
    EXPECT_EQ(TrainData::Load(doc), QStringList({"A 到 B，http://h/q?a=1&SDateTime=", "C 到 D，x"}));
    TrainData::Add(doc, QStringLiteral("E 到 F，http://h/q?a=1&b=2&SDateTime="));
    EXPECT_EQ(children().last(), QStringLiteral("TrainData:E 到 F，http://h/q?a=1&b=2&SDateTime="));
    EXPECT_EQ(TrainData::Load(doc).size(), 3);
}

TEST_F(TrainDataTest, RemoveTakesOneEqualEntryAndRemoveAllLeavesOtherElements) {
    write({"<TrainData>A</TrainData>", "<Data/>", "<TrainData>B</TrainData>", "<TrainData>A</TrainData>"});
    // Removes only the first equal entry, so the later A stays; a missing entry changes nothing.
    TrainData::Remove(doc, QStringLiteral("A"));
    EXPECT_EQ(children(), QStringList({"Data:", "TrainData:B", "TrainData:A"}));
    TrainData::Remove(doc, QStringLiteral("沒有"));
    EXPECT_EQ(children().size(), 3);
    // Every TrainData goes while Data stays.
    TrainData::RemoveAll(doc);
    EXPECT_EQ(children(), QStringList({"Data:"}));
}

} // namespace
