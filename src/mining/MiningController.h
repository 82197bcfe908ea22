#pragma once

#include <QObject>
#include <functional>

class LedgerTable;
class MiningPage;
class Platform;
class Session;
struct RibbonActions;

// The mining page's commands: the basic statistics and the association rules, both written
// into the result box, and saving the box's text.
class MiningController : public QObject {
    Q_OBJECT
public:
    MiningController(const Session& session, MiningPage& page, const RibbonActions& actions,
                     Platform& platform, QObject* parent);

    // Reloads the ledger table with every entry (FillLedgerGrid without a filter) and gives
    // the table; set by the window.
    std::function<const LedgerTable&()> reloadLedger;

    void AprioriRunExecute();
    // Put the spin boxes back to their values at start.
    void AprioriMinSupExecute();
    void AprioriMinAlphaExecute();
    void BaseStatExecute();
    void DateMinSaveTXTExecute();

private:
    void showReport(const QString& crlfText);

    const Session& m_session;
    MiningPage& m_page;
    const RibbonActions& m_actions;
    Platform& m_platform;
};
