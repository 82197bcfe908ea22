/*
 * Builds a household ledger as XML text from a LedgerRecipe, one calendar day at a time. For each
 * day, billsAndIncome adds the dated bills and salaries and personDay adds each person's meals,
 * fares and occasional spending. The day is then sorted by time, and Wallet weaves in ATM
 * withdrawals, transit-card top-ups and card bill payments while keeping four account balances.
 * One Rng feeds every draw, so the output depends on the exact order of calls: adding, removing or
 * moving a draw changes everything generated after it. appendEntry writes each entry as a Data
 * element until the entry count is reached.
 */
#include "LedgerGenerator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// splitmix64: tiny, and its output does not depend on the standard library.
class Rng {
public:
    // The whole generator state is this one 64-bit counter, so the same seed replays the same
    // sequence of draws.
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint64_t next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0..n-1 by remainder, and gives 0 for n of one or less without drawing, so
    // single-element lists leave the sequence untouched.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    // Takes the top 53 bits of a draw as a fraction in [0, 1) and compares it with p: p of 0 is
    // never true and p of 1 always is. Each call consumes one draw whatever p is.
    bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }

private:
    uint64_t m_state;
};

// Indices into the four account names and the wallet balances, in the order of
// LedgerRecipe::accounts: cash, bank, credit card, transit card.
enum Role { Cash, Bank, Card, Transit };
// How an item is usually paid; payWith turns it into a Role and draws only for the two mixed
// kinds.
enum class Pay { Cash, MostlyCash, MostlyCard, Card, Transit, Bank };

struct Item {
    const char* main;
    const char* sub;
    int low, high, step; // amount in NT$, a multiple of `step` above `low`
    // Brace lists shorter than six leave the remaining slots null, and add counts only the
    // non-null ones when it picks a place.
    std::array<const char*, 6> places;
    Pay pay;
    int minute; // usual time of day; orders the entries of one day
    // Income entries add to their account's balance instead of subtracting, and they never get a
    // random remark.
    bool income = false;
};

// clang-format off
// Everyday spending.
const Item kBreakfast{"餐飲", "早餐", 35, 110, 5, {"早餐店", "美而美", "便利商店", "豆漿店", "麥當勞"}, Pay::MostlyCash, 7 * 60};
const Item kLunch{"餐飲", "午餐", 70, 180, 5, {"自助餐", "便當店", "麵店", "便利商店", "小吃店", "公司餐廳"}, Pay::MostlyCash, 12 * 60};
const Item kDinner{"餐飲", "晚餐", 80, 280, 5, {"自助餐", "麵店", "便當店", "夜市", "牛肉麵店", "火鍋店"}, Pay::MostlyCash, 18 * 60 + 30};
const Item kDrink{"餐飲", "飲料", 30, 75, 5, {"手搖飲料店", "便利商店", "50嵐", "清心福全"}, Pay::MostlyCash, 15 * 60};
const Item kMrt{"交通", "捷運", 20, 65, 5, {"台北捷運"}, Pay::Transit, 8 * 60};
// With step 15 and a range of 15 to 30, a bus fare is either 15 or 30.
const Item kBus{"交通", "公車", 15, 30, 15, {"公車"}, Pay::Transit, 8 * 60};
const Item kFuel{"交通", "加油", 700, 1600, 1, {"中油", "台塑石化", "全國加油站"}, Pay::MostlyCard, 17 * 60};

// Now and then.
const Item kOccasional[] = {
    {"餐飲", "點心", 25, 90, 5, {"麵包店", "便利商店", "雞蛋糕攤"}, Pay::Cash, 16 * 60},
    {"餐飲", "宵夜", 50, 160, 5, {"鹽酥雞攤", "便利商店", "夜市"}, Pay::Cash, 22 * 60},
    {"餐飲", "水果", 60, 300, 10, {"水果攤", "全聯", "傳統市場"}, Pay::Cash, 19 * 60},
    {"餐飲", "食材", 150, 1200, 1, {"全聯", "家樂福", "傳統市場", "好市多"}, Pay::MostlyCard, 19 * 60},
    {"餐飲", "聚餐", 450, 1800, 10, {"餐廳", "燒肉店", "熱炒店", "火鍋店"}, Pay::MostlyCard, 19 * 60},
    {"居家", "日用品", 89, 800, 1, {"全聯", "家樂福", "屈臣氏", "康是美", "寶雅", "大創"}, Pay::MostlyCash, 20 * 60},
    {"服飾", "衣服", 290, 2500, 10, {"優衣庫", "百貨公司", "網路商店", "夜市"}, Pay::MostlyCard, 15 * 60},
    {"服飾", "鞋子", 990, 3600, 10, {"運動用品店", "百貨公司"}, Pay::Card, 15 * 60},
    {"服飾", "美髮", 300, 1500, 50, {"髮廊", "快剪店"}, Pay::Cash, 14 * 60},
    {"教育", "書籍", 199, 680, 1, {"誠品書店", "博客來", "金石堂"}, Pay::MostlyCard, 13 * 60},
    {"教育", "文具", 20, 250, 5, {"文具店", "書局"}, Pay::Cash, 13 * 60},
    {"休閒娛樂", "電影", 280, 360, 10, {"威秀影城", "國賓影城"}, Pay::MostlyCard, 20 * 60},
    {"休閒娛樂", "運動健身", 100, 300, 10, {"運動中心"}, Pay::Cash, 19 * 60},
    {"休閒娛樂", "唱歌", 400, 900, 10, {"KTV"}, Pay::MostlyCash, 21 * 60},
    {"醫療保健", "掛號費", 100, 200, 50, {"診所", "醫院"}, Pay::Cash, 10 * 60},
    {"醫療保健", "醫藥費", 80, 650, 10, {"藥局", "診所"}, Pay::Cash, 10 * 60},
    {"醫療保健", "保健食品", 300, 1500, 10, {"藥局", "好市多"}, Pay::MostlyCard, 16 * 60},
    {"交通", "計程車", 120, 450, 5, {"計程車"}, Pay::Cash, 21 * 60},
    {"交通", "停車費", 20, 120, 10, {"停車場", "路邊停車"}, Pay::Cash, 14 * 60},
    {"交通", "火車", 50, 400, 1, {"台鐵"}, Pay::Transit, 9 * 60},
    {"人情交際", "送禮", 300, 2000, 100, {"百貨公司", "網路商店"}, Pay::MostlyCard, 16 * 60},
};

// Bills, fixed costs and income.
const Item kRent{"居家", "房租", 12000, 12000, 1, {"房東"}, Pay::Bank, 9 * 60};
// billsAndIncome always passes the salary amount in, so this range is never drawn from.
const Item kSalary{"薪資收入", "薪水", 45000, 45000, 1, {"公司"}, Pay::Bank, 9 * 60, true};
// The zero range is never drawn from, because the year-end bonus is only added with an explicit
// amount.
const Item kYearEndBonus{"薪資收入", "年終獎金", 0, 0, 1, {"公司"}, Pay::Bank, 9 * 60, true};
const Item kStreaming{"休閒娛樂", "影音訂閱", 390, 390, 1, {"影音平台"}, Pay::Card, 23 * 60};
const Item kPhone{"通訊", "手機費", 599, 599, 1, {"中華電信"}, Pay::Card, 10 * 60};
const Item kInternet{"居家", "網路費", 699, 699, 1, {"中華電信"}, Pay::Card, 10 * 60};
const Item kParents{"人情交際", "孝親費", 5000, 5000, 1, {"父母"}, Pay::Cash, 20 * 60};
// The power and water ranges are for one person; billsAndIncome scales the drawn amount by
// household size.
const Item kPowerWinter{"居家", "電費", 700, 1500, 1, {"台灣電力公司"}, Pay::Bank, 10 * 60};
const Item kPowerSummer{"居家", "電費", 1500, 2800, 1, {"台灣電力公司"}, Pay::Bank, 10 * 60};
const Item kWater{"居家", "水費", 250, 600, 1, {"台灣自來水公司"}, Pay::Bank, 10 * 60};
const Item kGas{"居家", "瓦斯費", 400, 900, 10, {"瓦斯行"}, Pay::Cash, 18 * 60};
// This range is not used, because billsAndIncome chooses the prize amount.
const Item kReceiptPrize{"其他收入", "發票中獎", 200, 200, 1, {"便利商店"}, Pay::Cash, 12 * 60, true};
const Item kInterest{"其他收入", "利息", 50, 450, 1, {"銀行"}, Pay::Bank, 9 * 60, true};
const Item kIncomeTax{"稅費", "所得稅", 1500, 12000, 1, {"國稅局"}, Pay::Bank, 10 * 60};
const Item kLicenceTax{"稅費", "牌照稅", 7120, 7120, 1, {"監理站"}, Pay::Bank, 10 * 60};
const Item kFuelFee{"稅費", "燃料費", 4800, 4800, 1, {"監理站"}, Pay::Bank, 10 * 60};
const Item kCarInsurance{"保險", "車險", 8000, 15000, 100, {"產物保險公司"}, Pay::Card, 11 * 60};
// Money moving between the household's own accounts: the catalogue has no transfer item, so
// both legs are written under this one pair and the remark says what the move was.
const Item kTransfer{"其他收入", "其他進帳", 0, 0, 1, {"銀行"}, Pay::Bank, 0, true};

// Remarks are mostly empty; a few are short notes, some with spaces between the words.
const char* const kMealRemarks[] = {"和同事一起", "週末 家庭聚餐", "買一送一", "加班", "颱風天 外送",
                                    "用 優惠券", "有點貴", "朋友生日", "幫 家人 代買"};
const char* const kOtherRemarks[] = {"補記 上週的", "限時 特價", "刷卡有回饋", "出差", "下雨天", "幫 家人 代買", "週年慶"};
// clang-format on

struct Entry {
    const Item* item;
    int amount;
    const char* place;
    // Index into the account names and Wallet's balances, chosen by payWith from the item's Pay.
    Role account;
    const char* remark;
    // Minutes after midnight. GenerateLedger sorts a day by this with a stable sort, so entries
    // with equal minutes keep the order they were added in.
    int minute;
    bool income;
    bool pairs = false; // the expense leg of a transfer; its income leg follows
};

// The mixed kinds draw once each: MostlyCash means cash 85% of the time, and MostlyCard means card
// 70% of the time.
Role payWith(Pay pay, Rng& rng) {
    switch (pay) {
    case Pay::Cash:
        return Cash;
    case Pay::MostlyCash:
        return rng.chance(0.85) ? Cash : Card;
    case Pay::MostlyCard:
        return rng.chance(0.7) ? Card : Cash;
    case Pay::Card:
        return Card;
    case Pay::Transit:
        return Transit;
    case Pay::Bank:
        return Bank;
    }
    return Cash;
}

// Adds one entry of `item`; a non-zero `amount` overrides the item's range.
void add(std::vector<Entry>& day, const Item& item, Rng& rng, int amount = 0) {
    // A zero amount is drawn from the range. For lunch, (180 - 70) / 5 + 1 = 23 choices: 70, 75,
    // ..., 180.
    if (amount == 0) amount = item.low + item.step * rng.below((item.high - item.low) / item.step + 1);
    const int placeCount = static_cast<int>(
        std::count_if(item.places.begin(), item.places.end(), [](const char* p) { return p != nullptr; }));
    // Every item has at least one place, so the index stays in range, and a single place costs no
    // draw.
    const char* place = item.places[static_cast<size_t>(rng.below(placeCount))];
    const Role account = payWith(item.pay, rng);
    const char* remark = "";
    // Only expenses get a remark, about 6% of them; items under the food main item take theirs
    // from the meal list.
    if (!item.income && rng.chance(0.06)) {
        if (std::strcmp(item.main, "餐飲") == 0)
            remark = kMealRemarks[rng.below(std::size(kMealRemarks))];
        else
            remark = kOtherRemarks[rng.below(std::size(kOtherRemarks))];
    }
    // The time is the item's usual minute plus 0 to 44, so lunch lands between 12:00 and 12:44.
    day.push_back({&item, amount, place, account, remark, item.minute + rng.below(45), item.income});
}

// Compares item addresses, so it finds entries of that exact catalogue object, not items with
// equal names.
bool has(const std::vector<Entry>& day, const Item& item) {
    return std::any_of(day.begin(), day.end(), [&](const Entry& e) { return e.item == &item; });
}

// One person's everyday spending: two to four entries.
void personDay(std::vector<Entry>& out, const QDate& date, bool drives, Rng& rng) {
    // QDate numbers Monday 1 through Sunday 7, so days 1 to 5 are weekdays.
    const bool workday = date.dayOfWeek() <= 5;
    std::vector<Entry> mine;
    if (rng.chance(0.25)) add(mine, kBreakfast, rng);
    if (rng.chance(workday ? 0.7 : 0.5)) add(mine, kLunch, rng);
    if (rng.chance(0.3)) add(mine, kDinner, rng);
    // A driver never takes the MRT or bus; the inner chance picks MRT 70% of the time.
    if (workday && !drives && rng.chance(0.3)) add(mine, rng.chance(0.7) ? kMrt : kBus, rng);
    if (rng.chance(0.1)) add(mine, kDrink, rng);
    // At most one occasional item, chosen uniformly from kOccasional.
    if (rng.chance(workday ? 0.1 : 0.25)) add(mine, kOccasional[rng.below(std::size(kOccasional))], rng);
    if (drives && rng.chance(0.12)) add(mine, kFuel, rng);
    // The filling loop adds lunch first, then dinner, then drinks (which may repeat), until the
    // person has one or two entries as drawn here.
    const size_t fewest = rng.chance(0.4) ? 2 : 1;
    while (mine.size() < fewest)
        add(mine, !has(mine, kLunch) ? kLunch : !has(mine, kDinner) ? kDinner : kDrink, rng);
    // Above four, random entries are removed until four remain, so each person ends with between
    // fewest and four entries.
    while (mine.size() > 4)
        mine.erase(mine.begin() + rng.below(static_cast<int>(mine.size())));
    // Building in a local list makes the count limits apply to this person only, not to the bills
    // or the earlier people already in out.
    out.insert(out.end(), mine.begin(), mine.end());
}

// A family keeps a car (one of them drives); one person goes by MRT and bus.
bool hasCar(const LedgerRecipe& recipe) {
    // Only households of two or more have a car, and then only person 0 drives; a single person
    // uses transit.
    return recipe.householdSize > 1;
}

// Rounds a positive value down to a multiple of step: 67,550 with step 100 gives 67,500.
int roundTo(int value, int step) {
    return value / step * step;
}

// Monthly bills and income, and the few that come once a year.
void billsAndIncome(std::vector<Entry>& out, const QDate& date, const LedgerRecipe& recipe, Rng& rng) {
    // Whole calendar years since the ledger began, never negative; salary and rent grow with it.
    const int years = std::max(0, date.year() - recipe.firstDay.year());
    // One or two salaries whatever the household size: a size of 4 gives two earners, and a size
    // of 0 or 1 gives one.
    const int earners = std::min(2, std::max(1, recipe.householdSize));
    const int day = date.day(), month = date.month();
    const bool oddMonth = month % 2 == 1;
    // Utility bills grow by 30% per extra person, so a household of four pays 1.9 times the drawn
    // amount.
    const double homeScale = 1.0 + 0.3 * (recipe.householdSize - 1);
    // Earners start 1,000 apart and each gains 1,000 a year, capped at 51,000. The second earner
    // in year 2 gets 48,000.
    auto salaryBase = [&](int earner) { return std::min(51000, 45000 + 1000 * earner + 1000 * years); };

    // Rent rises by 500 every two whole years, capped at 18,000: after 5 years it is 13,000.
    if (day == 1) add(out, kRent, rng, std::min(18000, 12000 + 500 * (years / 2)));
    if (day == 5)
        for (int e = 0; e < earners; ++e)
            add(out, kSalary, rng, salaryBase(e) + 10 * rng.below(101));
    if (day == 8) add(out, kStreaming, rng);
    if (day == 10) add(out, kPhone, rng);
    if (day == 15) add(out, kInternet, rng);
    if (day == 20) add(out, kParents, rng);
    if (day == 12) {
        // Even months bring the water bill; odd months bring power, with the summer range in July
        // and September.
        const Item& bill = !oddMonth ? kWater : (month == 7 || month == 9) ? kPowerSummer : kPowerWinter;
        add(out, bill, rng);
        // Scaling after add can leave the amount off the step: a 400 water bill becomes 760 for
        // four people.
        out.back().amount = static_cast<int>(out.back().amount * homeScale);
    }
    if (day == 18 && !oddMonth) add(out, kGas, rng);
    // Receipt lottery prizes are paid out in the month after each odd-month draw.
    if (day == 8 && !oddMonth && rng.chance(0.3))
        add(out, kReceiptPrize, rng, rng.chance(0.85) ? 200 : rng.chance(0.85) ? 1000 : 4000);
    if (month == 1 && day == 25)
        for (int e = 0; e < earners; ++e)
            add(out, kYearEndBonus, rng, roundTo(salaryBase(e) * 3 / 2, 100));
    if ((month == 6 || month == 12) && day == 21) add(out, kInterest, rng);
    if (month == 5 && day == 31) add(out, kIncomeTax, rng);
    // Car taxes and insurance are charged only when hasCar says the household keeps a car.
    if (hasCar(recipe)) {
        if (month == 4 && day == 15) add(out, kLicenceTax, rng);
        if (month == 7 && day == 15) add(out, kFuelFee, rng);
        if (month == 10 && day == 3) add(out, kCarInsurance, rng);
    }
}

// Appends a leading space and name="value", copying the value exactly as given.
void appendAttr(std::string& out, const char* name, const char* value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void appendEntry(std::string& out, const QDate& date, const Entry& e,
                 const std::array<QByteArray, 4>& accounts) {
    char dateText[16];
    // Zero-padded year/month/day such as 2024/01/05; 16 bytes hold it for four-digit years.
    std::snprintf(dateText, sizeof dateText, "%04d/%02d/%02d", date.year(), date.month(), date.day());
    const std::string amount = std::to_string(e.amount);
    out += "  <Data";
    appendAttr(out, "日期", dateText);
    appendAttr(out, "主項目", e.item->main);
    appendAttr(out, "次項目", e.item->sub);
    appendAttr(out, "金額", amount.c_str());
    appendAttr(out, "消費地點", e.place);
    appendAttr(out, "收支", e.income ? "收入" : "支出");
    // The Role value indexes the name table GenerateLedger built, so an entry's account name
    // follows its role.
    appendAttr(out, "帳戶", accounts[e.account].constData());
    appendAttr(out, "備註", e.remark);
    out += " />\n";
}

// Keeps each account's balance while a day is written and adds the moves a household makes
// to keep them sensible: cash from the ATM before it runs out, the transit card topped up
// from cash, last month's card spending paid from the bank. Each move is two entries.
class Wallet {
public:
    // Shares the generator's Rng, so the wallet's draws are part of the same deterministic
    // sequence.
    explicit Wallet(Rng& rng) : m_rng(rng) {}

    // The bank balance the ledger starts with: rent can be due before the first salary.
    void open(std::vector<Entry>& out, int amount) {
        // The opening balance is a single income entry on the bank, not a paired move, so it never
        // takes the pairs flag.
        out.push_back({&kTransfer, amount, "銀行", Bank, "期初餘額", 0, true});
        m_balance[Bank] += amount;
    }

    // `day` in the order it happened; `out` gets it with the moves in between.
    void walk(const QDate& date, const std::vector<Entry>& day, std::vector<Entry>& out) {
        // m_month starts at 0, which no date has, so the first day always rolls over. Last month's
        // card total becomes the amount due.
        if (date.month() != m_month) {
            m_cardLastMonth = m_cardThisMonth;
            m_cardThisMonth = 0;
            m_month = date.month();
        }
        // Last month's card total is paid from the bank on the 24th, before that day's entries,
        // and then cleared so it is paid only once.
        if (date.day() == kCardDueDay && m_cardLastMonth > 0) {
            transfer(out, Bank, Card, m_cardLastMonth, "網路銀行", "信用卡繳費", 9 * 60);
            m_cardLastMonth = 0;
        }
        for (const Entry& e : day) {
            // Tops up before a fare would leave less than 100. Example: a balance of 60 and a fare
            // of 35 leave 25, which is short by 75. That rounds up to 500, then a draw raises it
            // to 500 or 1,000.
            if (!e.income && e.account == Transit && m_balance[Transit] - e.amount < kTransitFloor) {
                const long long shortBy = kTransitFloor - (m_balance[Transit] - e.amount);
                const int topUp =
                    std::max(static_cast<int>((shortBy + 499) / 500 * 500), m_rng.chance(0.4) ? 500 : 1000);
                // The top-up is paid in cash, so cash is withdrawn first if needed; both moves
                // take the fare's minute.
                withdrawFor(out, topUp, e.minute);
                transfer(out, Cash, Transit, topUp, kTopUpPlaces[m_rng.below(std::size(kTopUpPlaces))],
                         "悠遊卡儲值", e.minute);
            }
            // Withdrawing before each cash expense keeps cash in hand at zero or above.
            if (!e.income && e.account == Cash) withdrawFor(out, e.amount, e.minute);
            out.push_back(e);
            m_balance[e.account] += e.income ? e.amount : -e.amount;
            // Card expenses are summed for this month and paid on the next month's due day.
            if (!e.income && e.account == Card) m_cardThisMonth += e.amount;
        }
    }

private:
    static constexpr int kCardDueDay = 24;
    static constexpr int kTransitFloor = 100;
    // Withdrawal sizes. Listed twice, 3,000 and 5,000 are each drawn twice as often as 2,000.
    static constexpr int kAtmSteps[] = {2000, 3000, 3000, 5000, 5000};
    static constexpr const char* kAtmPlaces[] = {"銀行", "便利商店", "郵局"};
    static constexpr const char* kTopUpPlaces[] = {"捷運站", "便利商店"};

    // Goes to the ATM when the cash in hand does not cover `need`.
    void withdrawFor(std::vector<Entry>& out, int need, int minute) {
        // When the cash in hand covers the need, there is no draw and no entry.
        if (m_balance[Cash] >= need) return;
        const long long shortBy = need - m_balance[Cash];
        // The shortfall rounds up to 1,000 but is at least one drawn step. With 300 in hand and
        // 1,200 needed, 900 rounds to 1,000, so the drawn step decides.
        const int amount = std::max(static_cast<int>((shortBy + 999) / 1000 * 1000),
                                    kAtmSteps[m_rng.below(std::size(kAtmSteps))]);
        transfer(out, Bank, Cash, amount, kAtmPlaces[m_rng.below(std::size(kAtmPlaces))], "ATM 提款", minute);
    }

    void transfer(std::vector<Entry>& out, Role from, Role to, int amount, const char* place,
                  const char* remark, int minute) {
        // The expense leg is marked pairs and is immediately followed by the income leg;
        // GenerateLedger relies on this adjacency to write both legs or neither.
        out.push_back({&kTransfer, amount, place, from, remark, minute, false, true});
        out.push_back({&kTransfer, amount, place, to, remark, minute, true});
        m_balance[from] -= amount;
        m_balance[to] += amount;
    }

    Rng& m_rng;
    // Indexed by Role and all start at zero, so the first fare triggers a top-up and the first
    // cash expense a withdrawal.
    std::array<long long, 4> m_balance{};
    long long m_cardThisMonth = 0, m_cardLastMonth = 0;
    int m_month = 0;
};

} // namespace

QByteArray GenerateLedger(const LedgerRecipe& recipe) {
    // Each role takes the recipe name at its index, and with fewer names the last one repeats. Two
    // names give card and transit the second; no names gives all four the cash name.
    std::array<QByteArray, 4> accounts;
    for (int role = 0; role < 4; ++role)
        accounts[role] = recipe.accounts.isEmpty()
                             ? QByteArray("現金")
                             : recipe.accounts[std::min(role, int(recipe.accounts.size()) - 1)].toUtf8();
    Rng rng(recipe.seed);
    std::string out;
    // About 140 bytes per entry plus the header, so the string rarely regrows; a negative count
    // reserves only the header part.
    out.reserve(static_cast<size_t>(std::max(0, recipe.entryCount)) * 140 + 512);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Account>\n";
    // Each recipe account name is declared once, in recipe order, before any entry.
    for (const QString& name : recipe.accounts) {
        out += "  <帳戶";
        appendAttr(out, "名稱", name.toUtf8().constData());
        out += " />\n";
    }

    int written = 0;
    std::vector<Entry> day, walked;
    Wallet wallet(rng);
    // Stops at entryCount entries, or after lastDay when that date is valid. With an entryCount of
    // 0 or less, no day is generated.
    for (QDate date = recipe.firstDay;
         written < recipe.entryCount && (!recipe.lastDay.isValid() || date <= recipe.lastDay);
         date = date.addDays(1)) {
        day.clear();
        // Bills are added before people, so at equal minutes the stable sort keeps bills first.
        billsAndIncome(day, date, recipe, rng);
        for (int person = 0; person < std::max(1, recipe.householdSize); ++person)
            personDay(day, date, person == 0 && hasCar(recipe), rng);
        // People write a day down in the order it happened.
        std::stable_sort(day.begin(), day.end(),
                         [](const Entry& a, const Entry& b) { return a.minute < b.minute; });
        walked.clear();
        // The opening balance goes in only on the first day, before the walk, so it is the first
        // entry written: 50,000 per earner plus 0 to 29,000.
        if (date == recipe.firstDay)
            wallet.open(walked,
                        50000 * std::min(2, std::max(1, recipe.householdSize)) + 1000 * rng.below(30));
        wallet.walk(date, day, walked);
        for (size_t i = 0; i < walked.size() && written < recipe.entryCount; ++i) {
            // A move is written whole or not at all.
            if (walked[i].pairs && recipe.entryCount - written < 2) {
                ++i;
                continue;
            }
            appendEntry(out, date, walked[i], accounts);
            ++written;
        }
    }
    // The XML writer saves an element without children as an empty-element tag.
    if (recipe.accounts.isEmpty() && written == 0)
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Account />\n";
    out += "</Account>\n";
    return QByteArray::fromStdString(out);
}

// Lists each catalogue item's main and sub item, the fixed items first and then kOccasional in
// order; a pair can appear twice, as it does for the two power items.
QList<QPair<QString, QString>> GeneratedItemPairs() {
    const Item* fixed[] = {&kBreakfast,   &kLunch,      &kDinner,   &kDrink,        &kMrt,
                           &kBus,         &kFuel,       &kRent,     &kSalary,       &kYearEndBonus,
                           &kStreaming,   &kPhone,      &kInternet, &kParents,      &kPowerWinter,
                           &kPowerSummer, &kWater,      &kGas,      &kReceiptPrize, &kInterest,
                           &kIncomeTax,   &kLicenceTax, &kFuelFee,  &kCarInsurance, &kTransfer};
    QList<QPair<QString, QString>> pairs;
    auto addPair = [&](const Item& i) {
        pairs.append({QString::fromUtf8(i.main), QString::fromUtf8(i.sub)});
    };
    for (const Item* i : fixed)
        addPair(*i);
    for (const Item& i : kOccasional)
        addPair(i);
    return pairs;
}
