#include "ReportNumber.h"

#include <cmath>
#include <cstdio>
#include <string>

QString FormatFourDecimals(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0.0000");
    // The exact decimal digits first, so a value that is exactly halfway rounds up in
    // magnitude instead of to the even digit as printf would.
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.60f", std::fabs(value));
    std::string s(exact);
    const size_t point = s.find('.');
    const bool up = s[point + 5] >= '5';
    s.resize(point + 5);
    if (up) {
        size_t i = s.size();
        while (i-- > 0) {
            if (s[i] == '.') continue;
            if (s[i] != '9') {
                ++s[i];
                break;
            }
            s[i] = '0';
            if (i == 0) s.insert(s.begin(), '1');
        }
    }
    const bool zero = s.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !zero) s.insert(s.begin(), '-');
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
