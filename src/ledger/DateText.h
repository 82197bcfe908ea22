#pragma once

#include <QString>
#include <optional>
#include <string_view>

// Dates in the program's format "YYYY/MM/DD" ("/" as separator; one-digit month and day
// are read too, so 2010/4/1 is 2010/04/01). Days are counted from 1970-01-01.
namespace DateText {

std::optional<int> ParseDays(std::string_view utf8);
std::optional<int> ParseDays(const QString& text);
// A date typed into a calendar: "20240105", "2024/1/5" or "2024-01-05", a four-digit year
// from 1900 to 9999.
std::optional<int> ParseTypedDays(std::string_view text);
// Throws AppError when the text is not a date.
int ParseDaysOrThrow(const QString& text);
QString Format(int days);
// Writes "YYYY/MM/DD" into `out` (10 characters).
void FormatUtf8(int days, char out[10]);
int FromYmd(int y, int m, int d);
void ToYmd(int days, int& y, int& m, int& d);

} // namespace DateText
