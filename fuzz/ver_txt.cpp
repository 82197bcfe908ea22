// Ver.txt as the update check reads it: the newest version, then the news for the ticker.
#include "FuzzFolder.h"

#include "app/UpdateCheck.h"
#include "store/AppError.h"
#include "store/TextCodec.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList lines;
    try {
        lines = TextCodec::readLines(FuzzFolder::write(QStringLiteral("Config/Ver.txt"), bytes));
    } catch (const AppError&) {
        return 0;
    }
    VersionFile v;
    try {
        v = ParseVersionFile(lines);
    } catch (const AppError&) {
        return 0;
    }
    v.updateAvailable();

    MessageTicker ticker;
    ticker.append(kWelcomeMessage);
    for (const QString& n : v.news)
        ticker.append(n);
    // Once round and a bit, so the wrap to the first message runs too.
    for (qsizetype i = 0; i <= ticker.items().size(); ++i)
        ticker.tick();
    return 0;
}
