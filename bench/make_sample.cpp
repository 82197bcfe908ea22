// Writes the sample user document shipped in data/User, and checks it on the way: same
// bytes from the same seed, laid out as the program saves, items from the catalogue, balances
// that a household could have.
#include "LedgerGenerator.h"
#include "catalogue/TAccItem.h"
#include "ledger/DateText.h"
#include "ledger/LedgerEntry.h"
#include "notes/NoteRecord.h"
#include "places/PlaceCardRecord.h"
#include "store/UserDocument.h"
#include "store/Users.h"
#include "train/TrainData.h"
#include "train/TrainQuery.h"
#include "train/TrainStationTable.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

namespace {

int g_failures = 0;

void fail(const QString& why) {
    std::fprintf(stderr, "make_sample: %s\n", qPrintable(why));
    ++g_failures;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

bool allDigits(const char* s) {
    if (!*s) return false;
    for (; *s; ++s)
        if (*s < '0' || *s > '9') return false;
    return true;
}

// Every Data element: the eight attributes in storage order, a date not before the one
// above, a whole amount, a known kind and account, and an item pair from the catalogue.
int checkEntries(const pugi::xml_node& root, const TAccItem& catalogue, const QStringList& accounts) {
    int count = 0, lastDays = INT32_MIN;
    for (pugi::xml_node n = root.child("Data"); n; n = n.next_sibling("Data"), ++count) {
        pugi::xml_attribute a = n.first_attribute();
        for (int f = 0; f < LedgerEntry::FieldCount; ++f, a = a.next_attribute())
            if (!a || std::strcmp(a.name(), LedgerEntry::AttributeNames[f]) != 0)
                fail(QStringLiteral("entry %1: attributes").arg(count));
        const auto value = [&](LedgerEntry::Field f) {
            return QString::fromUtf8(n.attribute(LedgerEntry::AttributeNames[f]).value());
        };
        const auto days = DateText::ParseDays(value(LedgerEntry::Date));
        if (!days || *days < lastDays)
            fail(QStringLiteral("entry %1: date %2").arg(count).arg(value(LedgerEntry::Date)));
        lastDays = days.value_or(lastDays);
        if (!allDigits(n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Amount]).value()))
            fail(QStringLiteral("entry %1: amount").arg(count));
        if (value(LedgerEntry::Kind) != QStringLiteral("支出") &&
            value(LedgerEntry::Kind) != QStringLiteral("收入"))
            fail(QStringLiteral("entry %1: kind").arg(count));
        if (!accounts.contains(value(LedgerEntry::Account)))
            fail(QStringLiteral("entry %1: account").arg(count));
        QStringList subs; // none when the main item is not in the catalogue
        catalogue.ListSubItems(subs, value(LedgerEntry::MainItem));
        if (!subs.contains(value(LedgerEntry::SubItem)))
            fail(QStringLiteral("entry %1: %2/%3 is not in the catalogue")
                     .arg(count)
                     .arg(value(LedgerEntry::MainItem), value(LedgerEntry::SubItem)));
    }
    return count;
}

// Everything the generator can write (not just what this sample drew) is in the catalogue.
void checkItemPairs(const TAccItem& catalogue) {
    QStringList subs;
    for (const auto& [main, sub] : GeneratedItemPairs()) {
        catalogue.ListSubItems(subs, main);
        if (!subs.contains(sub)) fail(QStringLiteral("%1/%2 is not in the catalogue").arg(main, sub));
    }
}

// Balances over time stay believable: cash, the transit card and the bank never below zero,
// the credit card owing at most 60,000 at each month's end. Prints the final balances.
void checkBalances(const pugi::xml_node& root, const LedgerRecipe& recipe) {
    const QStringList& names = recipe.accounts;
    if (names.size() != 4) return; // the rules go by role
    const int cash = 0, bank = 1, card = 2, transit = 3;
    std::array<long long, 4> balance{};
    QString month, date;
    auto checkCardAt = [&](const QString& monthEnd) {
        if (balance[card] < -60000 || balance[card] > 0)
            fail(QStringLiteral("%1 at the end of %2: %3").arg(names[card], monthEnd).arg(balance[card]));
    };
    int count = 0;
    for (pugi::xml_node n = root.child("Data"); n; n = n.next_sibling("Data"), ++count) {
        date = QString::fromUtf8(n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Date]).value());
        if (!month.isEmpty() && date.left(7) != month) checkCardAt(month);
        month = date.left(7);
        const int role = names.indexOf(
            QString::fromUtf8(n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Account]).value()));
        if (role < 0) continue;
        const long long amount = n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Amount]).as_llong();
        const bool income =
            std::strcmp(n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Kind]).value(), "收入") == 0;
        balance[role] += income ? amount : -amount;
        for (int r : {cash, transit, bank})
            if (balance[r] < 0)
                fail(
                    QStringLiteral("entry %1 (%2): %3 is %4").arg(count).arg(date, names[r]).arg(balance[r]));
    }
    if (!month.isEmpty()) checkCardAt(month);
    // The ledger reaches its last day: no entry was cut off by the count.
    if (recipe.lastDay.isValid() && date != recipe.lastDay.toString(QStringLiteral("yyyy/MM/dd")))
        fail(QStringLiteral("the last entry is dated %1").arg(date));
    for (int r = 0; r < 4; ++r)
        std::printf("%s %lld\n", qPrintable(names[r]), balance[r]);
}

// The whole sample: it parses, it is laid out as the program saves, its accounts and
// entries are sound. Returns the number of entries.
int checkSample(const QByteArray& text, const QByteArray& bytes, const LedgerRecipe& recipe) {
    if (text.contains(',')) fail(QStringLiteral("an ASCII comma in the text"));
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(
        bytes.constData(), static_cast<size_t>(bytes.size()), pugi::parse_default | pugi::parse_declaration);
    if (!parsed) {
        fail(QStringLiteral("does not parse: %1").arg(QString::fromUtf8(parsed.description())));
        return 0;
    }
    // Saved again by the XML writer, the tree gives back the text: the layout is the program's.
    StringWriter again;
    doc.save(again, "  ", pugi::format_default, pugi::encoding_utf8);
    if (QByteArray::fromStdString(again.out) != text)
        fail(QStringLiteral("the layout differs from a saved document"));

    TAccItem catalogue;
    catalogue.LoadFromFile(QStringLiteral(SORVANTA_DATA "/Config/Item.txt"));
    checkItemPairs(catalogue);
    const pugi::xml_node root = doc.document_element();
    QStringList accounts;
    for (pugi::xml_node a = root.child("帳戶"); a; a = a.next_sibling("帳戶"))
        accounts.append(QString::fromUtf8(a.attribute("名稱").value()));
    if (accounts != recipe.accounts) fail(QStringLiteral("accounts: %1").arg(accounts.join(u'|')));
    std::printf("%s to %s\n", root.child("Data").attribute("日期").value(),
                root.last_child().attribute("日期").value());
    const int count = checkEntries(root, catalogue, accounts);
    checkBalances(root, recipe);
    return count;
}

// A query between two stations as the query dialog builds it: regions and stations by position.
QString trainEntry(const TrainStationTable& table, int startRegion, const QString& start, int arrivalRegion,
                   const QString& arrival, const char* from, const char* to) {
    const QStringList& regions = TrainStationTable::Regions();
    TrainQuery q;
    q.startName = start;
    q.arrivalName = arrival;
    q.startCode = table.codeOf(start);
    q.arrivalCode = table.codeOf(arrival);
    if (q.startCode.isEmpty() || q.arrivalCode.isEmpty())
        fail(QStringLiteral("no station %1 or %2").arg(start, arrival));
    q.timeFrom = QString::fromLatin1(from);
    q.timeTo = QString::fromLatin1(to);
    q.startRegion = QString::number(startRegion);
    q.startStation = QString::number(table.stationsOf(regions[startRegion]).indexOf(start));
    q.arrivalRegion = QString::number(arrivalRegion);
    q.arrivalStation = QString::number(table.stationsOf(regions[arrivalRegion]).indexOf(arrival));
    return TrainQueries::SavedQueryEntry(
        q, TrainQueries::BuildQueryAddress(TrainQueries::DefaultServiceUrl(), q));
}

// What else a user keeps beside the ledger: notes, shop cards and saved train queries, added
// as the program adds them.
void addNotebook(const QString& path) {
    UserDocument document;
    UserDocument::Edit edit(document, path);
    UserDocument& d = edit.document();
    NoteRecord::Add(d, {QStringLiteral("2025/12/31"), QStringLiteral("年終整理"),
                        NoteRecord::BodyWithCrLf(QStringLiteral(
                            "今年的<b>信用卡</b>帳單都已繳清。<br>\n明年記得：<ul><li>每月五日繳房租</li>"
                            "<li>悠遊卡設定<font color=\"#c0392b\">自動加值</font></li></ul>"))});
    NoteRecord::Add(d, {QStringLiteral("2025/11/02"), QStringLiteral("家電保固"),
                        QStringLiteral("冰箱保固到 <i>2027/03</i>，發票收在書桌左邊抽屜。")});
    using PlaceCardRecord::Values;
    for (const Values& card : {Values{"巷口麵店", "小吃", "台北市大安區和平東路二段 12 號", "02-2700-1234",
                                      "85", "", "11:00-20:00", ""},
                               Values{"全聯 和平店", "超市", "台北市大安區和平東路二段 96 號", "02-2700-5678",
                                      "70", "www.pxmart.com.tw", "08:00-23:00", "12345678"},
                               Values{"健康牙醫診所", "醫療", "台北市大安區復興南路一段 200 號",
                                      "02-2700-9012", "90", "", "09:00-21:00", ""}})
        PlaceCardRecord::Add(d, card);
    const TrainStationTable table =
        TrainStationTable::Load(QStringLiteral(SORVANTA_DATA "/Config/Train.txt"));
    const QStringList& regions = TrainStationTable::Regions();
    const int taipei = int(regions.indexOf(QStringLiteral("台北地區")));
    const int taichung = int(regions.indexOf(QStringLiteral("台中地區")));
    const int hsinchu = int(regions.indexOf(QStringLiteral("新竹地區")));
    const QString home = QStringLiteral("臺北"), work = QStringLiteral("新竹");
    TrainData::Add(d, trainEntry(table, taipei, home, hsinchu, work, "07:00", "09:00"));
    TrainData::Add(d, trainEntry(table, hsinchu, work, taipei, home, "17:00", "23:59"));
    TrainData::Add(d, trainEntry(table, taipei, home, taichung, QStringLiteral("豐原"), "08:00", "12:00"));
    edit.commit();
}

} // namespace

int main(int argc, char** argv) {
    const QString output =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SORVANTA_DATA "/User/範例.xml");
    LedgerRecipe recipe;
    recipe.entryCount = 2000;
    recipe.seed = 20240101;
    recipe.firstDay = QDate(2024, 1, 1);
    recipe.lastDay = QDate(2025, 12, 31);

    const QByteArray text = GenerateLedger(recipe);
    if (GenerateLedger(recipe) != text) fail(QStringLiteral("the same seed gave different text"));
    const QByteArray bytes = Users::NormalizeDocumentBytes(text, false);
    const int count = checkSample(text, bytes, recipe);
    if (count < 1000 || count > 2000) fail(QStringLiteral("%1 entries").arg(count));
    if (g_failures > 0) return 1;

    QFile f(output);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        fail(QStringLiteral("cannot write %1: %2").arg(output, f.errorString()));
        return 1;
    }
    f.close();
    addNotebook(output);
    if (g_failures > 0) return 1;
    std::printf("%s: %d entries, %lld bytes\n", qPrintable(output), count,
                static_cast<long long>(QFileInfo(output).size()));
    return 0;
}
