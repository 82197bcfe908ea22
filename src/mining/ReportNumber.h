#pragma once

#include <QString>

// A number as the mining reports write it ("0.0000"): four decimals after a point, no
// grouping, a leading "-" when negative. Rounded to the nearest, halves away from zero; a
// value that rounds to zero is written without a sign.
QString FormatFourDecimals(double value);
