// The category catalogue, Item.txt: decoded, listed, saved and read back.
#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include "catalogue/TAccItem.h"
#include "store/AppError.h"
#include "store/TextCodec.h"

#include <cstdint>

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

    // Every file the program writes must read back exactly. Lines hold no line break,
    // so the joined texts are equal exactly when the lines are.
    const QString saved = FuzzFolder::path(QStringLiteral("Config/Saved.txt"));
    try {
        item.SaveToFile(saved);
    } catch (const AppError& e) {
        Fail(e.what());
    }
    TAccItem back;
    back.LoadFromFile(saved);
    CheckReadsBack("the saved catalogue", item.lines().join(u'\n'), back.lines().join(u'\n'));
    return 0;
}
