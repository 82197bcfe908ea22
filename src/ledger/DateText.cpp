/*
 * Converts between calendar dates and a signed day count in which 1970-01-01 is day 0. FromYmd and
 * ToYmd do the arithmetic and are inverses of each other. ParseDays reads the stored "YYYY/MM/DD"
 * form, and ParseTypedDays reads what a user types into a calendar. Both check the month and the
 * day length before converting. FormatUtf8 and Format write a day count back as ten fixed-width
 * characters.
 */
#include "DateText.h"

#include "store/AppError.h"
#include "store/FileErrors.h"

namespace DateText {

// Proleptic Gregorian day counts (H. Hinnant's civil calendar algorithms).
int FromYmd(int y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the end of the year. Worked for 1970-01-01: y becomes 1969, era 4, yoe 369, doy
    // 306, doe 135080. Then 4*146097 + 135080 - 719468 = 0, which is why that constant makes
    // 1970-01-01 day 0.
    y -= m <= 2;
    // This rounds the division toward minus infinity, so years before 0 still land in the right
    // 400-year era of 146097 days.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy =
        (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int>(doe) - 719468;
}

void ToYmd(int days, int& y, int& m, int& d) {
    days += 719468;
    // Day 0 becomes 719468, which gives era 4, doe 135080, yoe 369, doy 306 and mp 10. That yields
    // d = 1, m = 1 and y = 369 + 1600 + 1 = 1970. Negative counts round toward minus infinity, as
    // in FromYmd.
    const int era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    // The subtractions remove the leap days inside the era before dividing by 365, so a year's
    // last day does not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0 to 9 are March to December, and 10 and 11 are January and
    // February of the next calendar year (see the + (m <= 2) below).
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe) + era * 400 + (m <= 2);
}

namespace {
bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int monthDays(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Callers must check that m is in 1..12 first, because it indexes the table directly.
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}
// Reads 1 to `maxDigits` digits at `i`.
bool readNumber(std::string_view s, size_t& i, int maxDigits, int& value) {
    const size_t start = i;
    value = 0;
    // The digit limit stops the read, so "12345/" reads 1234 and leaves the '5' where a caller
    // expects its separator.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - start) < maxDigits)
        value = value * 10 + (s[i++] - '0');
    return i > start;
}
} // namespace

std::optional<int> ParseDays(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    int y = 0, m = 0, d = 0;
    const size_t yearStart = i;
    // Leading spaces are skipped first. The year takes 1 to 4 digits and must be followed by '/'.
    if (!readNumber(s, i, 4, y) || i >= s.size() || s[i++] != '/') return std::nullopt;
    // Example: "99/1/2" gives 3 here (two digits plus the slash), so it is a short year and
    // becomes 1999. A three-digit year such as "999/" gives 4 and stays 999.
    const bool shortYear = i - yearStart <= 3; // digits + the slash
    if (!readNumber(s, i, 2, m) || i >= s.size() || s[i++] != '/') return std::nullopt;
    if (!readNumber(s, i, 2, d)) return std::nullopt;
    while (i < s.size() && s[i] == ' ')
        ++i;
    // Trailing spaces are allowed, but any other text after the day rejects the whole string.
    if (i != s.size()) return std::nullopt;
    // One or two digits map to 2000–2049 for 0–49, and to 1950–1999 otherwise; "24/1/5" becomes
    // 2024/01/05.
    if (shortYear) y += y < 50 ? 2000 : 1900;
    // The || short-circuits, so monthDays only runs once m is known to be 1..12. Year 0 is
    // rejected.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > monthDays(y, m)) return std::nullopt;
    return FromYmd(y, m, d);
}

std::optional<int> ParseTypedDays(std::string_view s) {
    int y = 0, m = 0, d = 0;
    size_t i = 0;
    // Eight digits and nothing else are split as 4+2+2. Each read is certain to succeed here, so
    // the results are not checked.
    if (s.size() == 8 && s.find_first_not_of("0123456789") == std::string_view::npos) {
        readNumber(s, i, 4, y);
        readNumber(s, i, 2, m);
        readNumber(s, i, 2, d);
    } else {
        // In the separated form the year must be exactly four digits (i == 4), and no spaces are
        // allowed anywhere.
        if (!readNumber(s, i, 4, y) || i != 4 || i >= s.size() || (s[i] != '/' && s[i] != '-'))
            return std::nullopt;
        const char separator = s[i++];
        // The second separator must repeat the first, so "2024/01-05" is rejected.
        if (!readNumber(s, i, 2, m) || i >= s.size() || s[i++] != separator) return std::nullopt;
        if (!readNumber(s, i, 2, d) || i != s.size()) return std::nullopt;
    }
    if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1 || d > monthDays(y, m)) return std::nullopt;
    return FromYmd(y, m, d);
}

std::optional<int> ParseDays(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // utf8 lives until this call returns, so the view passed in stays valid for the whole parse.
    return ParseDays(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

int ParseDaysOrThrow(const QString& text) {
    if (const auto days = ParseDays(text)) return *days;
    throw AppError(
        QStringLiteral("「%1」不是有效的日期（格式應為 YYYY/MM/DD）。").arg(ElideForMessage(text)));
}

// Exactly ten characters are written and no terminating NUL, so callers must use the length. Each
// year digit is taken modulo 10, which keeps the year at four characters.
void FormatUtf8(int days, char out[10]) {
    int y, m, d;
    ToYmd(days, y, m, d);
    out[0] = static_cast<char>('0' + y / 1000 % 10);
    out[1] = static_cast<char>('0' + y / 100 % 10);
    out[2] = static_cast<char>('0' + y / 10 % 10);
    out[3] = static_cast<char>('0' + y % 10);
    out[4] = '/';
    out[5] = static_cast<char>('0' + m / 10);
    out[6] = static_cast<char>('0' + m % 10);
    out[7] = '/';
    out[8] = static_cast<char>('0' + d / 10);
    out[9] = static_cast<char>('0' + d % 10);
}

QString Format(int days) {
    char buf[10];
    FormatUtf8(days, buf);
    // The length is passed explicitly because the buffer has no terminator. Every byte is an ASCII
    // digit or '/'.
    return QString::fromLatin1(buf, 10);
}

} // namespace DateText
