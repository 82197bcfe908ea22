// The user's document as sign-in reads it: the comma pass over the file, the parse, and
// everything the first views compute from the tree.
#include "FuzzFolder.h"

#include "accounts/AccountRecords.h"
#include "accounts/AccountSummary.h"
#include "ledger/LedgerTable.h"
#include "store/AppError.h"
#include "store/UserDocument.h"
#include "store/Users.h"

#include <cstdint>
#include <pugixml.hpp>

namespace {

// Fills the table, then reads each row back both as stored values and as grid cells. A throwing
// Fill is ignored, and the row loop still runs over whatever rowCount reports.
void fillAndRead(LedgerTable& table, const UserDocument& doc, const LedgerFilter& filter, int sortColumn) {
    try {
        table.Fill(doc, filter, sortColumn);
    } catch (const AppError&) {
        // The rows are left cleared; reading them must still be safe.
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        table.storedValues(r);
        table.gridRow(r);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The byte checks run on the raw input before any file exists, once with each setting of the
    // second argument, and their results are dropped.
    Users::NormalizeDocumentBytes(bytes);
    Users::NormalizeDocumentBytes(bytes, false);
    Users::IsUtf8Document(bytes);

    const QString path = FuzzFolder::write(QStringLiteral("User/x.xml"), bytes);
    try {
        // The comma pass works on the file on disk. Its AppError is ignored so that open still
        // parses whatever the file holds.
        Users::RepairCommas(path);
    } catch (const AppError&) {
    }
    UserDocument doc;
    doc.setFileName(path);
    try {
        // Only a document that opens goes on to the views; one that cannot be parsed ends this
        // input.
        doc.open();
    } catch (const AppError&) {
        return 0;
    }

    LoadAccountList(doc);
    try {
        AccountSummary::Compute(doc);
    } catch (const AppError&) {
    }

    LedgerTable table;
    // One table is reused across the fills, sorted in turn by date, amount, remark and main item.
    fillAndRead(table, doc, LedgerFilter{}, LedgerTable::Date);
    fillAndRead(table, doc, LedgerFilter{}, LedgerTable::Amount);
    try {
        // FromArguments can throw on the filter text, and the catch then skips only this one fill.
        const LedgerFilter amount = LedgerFilter::FromArguments({"", "", "", ">100"});
        fillAndRead(table, doc, amount, LedgerTable::Remark);
    } catch (const AppError&) {
    }
    fillAndRead(table, doc, LedgerFilter{}, LedgerTable::MainItem);

    // The first row's stored values are looked up in the tree again, but only when the last fill
    // left rows.
    if (!table.isEmpty()) {
        try {
            FindLedgerEntry(doc.documentElement(), table.storedValues(0));
        } catch (const AppError&) {
        }
    }
    return 0;
}
