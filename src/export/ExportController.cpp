/*
 * Runs the four table export commands. Each one asks for a save path, turns the current ledger
 * table into rows with TableExport::LedgerRows, formats them and writes the bytes with
 * WriteFileSafely. The ledgerTable callback must be set before any command runs. The two office
 * formats go through saveOfficeFile, which turns any std::exception into one message.
 */
#include "ExportController.h"

#include "platform/Dialogs.h"

#include "TableExport.h"
#include "platform/Platform.h"
#include "session/Session.h"
#include "store/SafeFile.h"

#include <exception>

namespace {
const QString kCsvFilter = QStringLiteral("逗號分隔檔案 (*.csv)|*.csv");
const QString kHtmlFilter = QStringLiteral("HTML 檔案 (*.html)|*.html");
const QString kXlsFilter = QStringLiteral("MicroSoft Excel檔案 (*.xls)|*.xls");
const QString kDocFilter = QStringLiteral("MicroSoft Word檔案 (*.doc)|*.doc");
const QString kOfficeOnly = QStringLiteral("此功能僅支援Office2003。");
} // namespace

ExportController::ExportController(const Session& session, Platform& platform, QObject* parent)
    : QObject(parent), m_session(session), m_platform(platform) {}

QString ExportController::chooseFile(const QString& filter, const QString& extension) {
    // value_or turns a cancelled dialog into an empty string, which every command takes as nothing
    // to do.
    return Dialogs::ChooseSavePath(m_platform, m_session.programFolder(), filter, extension)
        .value_or(QString());
}

void ExportController::SGtoCSVExecute() {
    const QString path = chooseFile(kCsvFilter, QStringLiteral(".csv"));
    // Failures while writing CSV or HTML are not caught here and pass on to the caller.
    if (!path.isEmpty()) WriteFileSafely(path, TableExport::Csv(TableExport::LedgerRows(ledgerTable())));
}

void ExportController::SGtoHTMLExecute() {
    const QString path = chooseFile(kHtmlFilter, QStringLiteral(".html"));
    if (!path.isEmpty()) WriteFileSafely(path, TableExport::Html(TableExport::LedgerRows(ledgerTable())));
}

template <class Writer>
void ExportController::saveOfficeFile(const QString& filter, const QString& extension, Writer write) {
    const QString path = chooseFile(filter, extension);
    if (path.isEmpty()) return;
    try {
        WriteFileSafely(path, write(TableExport::LedgerRows(ledgerTable())));
    } catch (const std::exception&) {
        m_platform.message(kOfficeOnly);
    }
}

void ExportController::SGtoXLSExecute() {
    saveOfficeFile(kXlsFilter, QStringLiteral(".xls"), TableExport::Xls);
}

void ExportController::SGtoDocExecute() {
    saveOfficeFile(kDocFilter, QStringLiteral(".doc"), TableExport::Rtf);
}
