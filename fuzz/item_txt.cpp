// The category catalogue, Item.txt: decoded, listed, saved and read back.
#include "FuzzFolder.h"

#include "catalogue/TAccItem.h"
#include "store/AppError.h"
#include "store/TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The first UTF-16 code units of a line, so a report shows what changed.
void printUnits(const char* label, const QString& line) {
    std::fprintf(stderr, "%s:", label);
    for (qsizetype i = 0; i < std::min<qsizetype>(line.size(), 16); ++i)
        std::fprintf(stderr, " %04X", line[i].unicode());
    std::fprintf(stderr, "\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TextCodec::splitLines(TextCodec::decode(bytes));

    TAccItem item;
    try {
        item.LoadFromFile(FuzzFolder::write(QStringLiteral("Config/Item.txt"), bytes));
    } catch (const AppError&) {
        return 0;
    }
    QStringList mains, subs;
    item.ListMainItems(mains);
    for (const QString& m : mains)
        item.ListSubItems(subs, m);

    // Every file the program writes must read back exactly.
    const QString saved = FuzzFolder::path(QStringLiteral("Config/Saved.txt"));
    try {
        item.SaveToFile(saved);
    } catch (const AppError& e) {
        std::fprintf(stderr, "save failed: %s\n", e.what());
        std::abort();
    }
    TAccItem back;
    back.LoadFromFile(saved);
    if (back.lines() != item.lines()) {
        const qsizetype n = std::min(back.lines().size(), item.lines().size());
        qsizetype i = 0;
        while (i < n && back.lines()[i] == item.lines()[i])
            ++i;
        std::fprintf(
            stderr,
            "the saved catalogue reads back differently from line %lld on (%lld lines saved, %lld read)\n",
            static_cast<long long>(i + 1), static_cast<long long>(item.lines().size()),
            static_cast<long long>(back.lines().size()));
        if (i < n) {
            printUnits("saved", item.lines()[i]);
            printUnits("read ", back.lines()[i]);
        }
        std::abort();
    }
    return 0;
}
