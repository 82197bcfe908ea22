/*
 * Stops a fuzz run so the input is kept. Fail prints a message and aborts. CheckReadsBack finds
 * the first UTF-16 code unit where two texts differ and prints up to eight units of each from
 * there.
 */
#include "FuzzCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void printUnits(const char* label, const QString& text, qsizetype at) {
    std::fprintf(stderr, "  %s:", label);
    // The bound stops at the shorter text's end, so a text that ended there prints no units at
    // all.
    for (qsizetype i = at; i < std::min<qsizetype>(text.size(), at + 8); ++i)
        std::fprintf(stderr, " %04X", text[i].unicode());
    std::fprintf(stderr, "\n");
}

} // namespace

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void CheckReadsBack(const char* what, const QString& written, const QString& read) {
    if (written == read) return;
    qsizetype at = 0;
    while (at < written.size() && at < read.size() && written[at] == read[at])
        ++at;
    std::fprintf(stderr, "%s reads back otherwise from code unit %lld on\n", what,
                 static_cast<long long>(at));
    printUnits("written", written, at);
    printUnits("read   ", read, at);
    std::abort();
}
