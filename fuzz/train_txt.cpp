// The railway station table, Train.txt: decoded, every region listed, every station's code looked up.
#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include "store/AppError.h"
#include "train/TrainStationTable.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TrainStationTable table;
    try {
        table = TrainStationTable::Load(FuzzFolder::write(QStringLiteral("Config/Train.txt"), bytes));
    } catch (const AppError&) {
        return 0;
    }
    for (const QString& region : TrainStationTable::Regions()) {
        for (const QString& station : table.stationsOf(region)) {
            // A station name never holds what ends a region.
            if (station.contains(QStringLiteral("地區")) || station.contains(u'線'))
                Fail("a region end listed as a station");
            const QString code = table.codeOf(station);
            if (!code.isEmpty() && !table.lines().contains(code)) Fail("a code from no line of the table");
        }
    }
    return 0;
}
