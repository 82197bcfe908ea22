#pragma once

#include <QObject>
#include <functional>

class LedgerTable;
class Platform;
class QString;
class Session;

// The ledger page's 表格儲存 commands: the table as it stands (a search's rows only, in its
// order) saved as CSV, HTML, Excel or Word.
class ExportController : public QObject {
    Q_OBJECT
public:
    ExportController(const Session& session, Platform& platform, QObject* parent);

    // The ledger table as it stands; set by the window.
    std::function<const LedgerTable&()> ledgerTable;

    void SGtoCSVExecute();
    void SGtoHTMLExecute();
    void SGtoXLSExecute();
    void SGtoDocExecute();

private:
    // The chosen name with `extension` appended (even when it ends in it already); empty
    // when the user cancelled.
    QString chooseFile(const QString& filter, const QString& extension);
    // The office formats: any failure shows one message.
    template <class Writer>
    void saveOfficeFile(const QString& filter, const QString& extension, Writer write);

    const Session& m_session;
    Platform& m_platform;
};
