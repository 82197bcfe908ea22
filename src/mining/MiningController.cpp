#include "MiningController.h"

#include "BasicStatistics.h"
#include "MiningPage.h"
#include "TApriori.h"
#include "platform/Platform.h"
#include "platform/RibbonActions.h"
#include "session/Session.h"
#include "store/SafeFile.h"
#include "store/TextCodec.h"

#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextDocument>

namespace {
const QString kTooFewEntries = QStringLiteral("您的資料數不足以進行資料探勘。");
const QString kTextFilter = QStringLiteral("純文字文件|*.txt");
constexpr int kMinSupportAtStart = 3;
constexpr int kMinConfidenceAtStart = 70;
} // namespace

MiningController::MiningController(const Session& session, MiningPage& page, const RibbonActions& actions,
                                   Platform& platform, QObject* parent)
    : QObject(parent), m_session(session), m_page(page), m_actions(actions), m_platform(platform) {
    // The report is the user's own: the next user signed in does not see it.
    connect(&session, &Session::signedIn, this, [this] { m_page.report()->clear(); });
}

void MiningController::showReport(const QString& crlfText) {
    // The box keeps its lines with Qt's line feeds; saving gives them their CR LF again.
    QString text = crlfText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_page.report()->setPlainText(text);
}

void MiningController::AprioriRunExecute() {
    const LedgerTable& table = reloadLedger();
    const int minSupport = m_actions.aprioriSpins[0]->value();
    const float minConfidence = static_cast<float>(m_actions.aprioriSpins[1]->value()) / 100.0f;
    TApriori miner(table, minSupport, minConfidence);
    if (!miner.Mine()) {
        m_platform.message(kTooFewEntries);
        return;
    }
    showReport(miner.ReportLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void MiningController::AprioriMinSupExecute() {
    m_actions.aprioriSpins[0]->setValue(kMinSupportAtStart);
}

void MiningController::AprioriMinAlphaExecute() {
    m_actions.aprioriSpins[1]->setValue(kMinConfidenceAtStart);
}

void MiningController::BaseStatExecute() {
    // An error on the way leaves the box empty.
    m_page.report()->clear();
    // One reload serves every block: the table is the same each time.
    showReport(BasicStatistics::Report(reloadLedger()));
}

void MiningController::DateMinSaveTXTExecute() {
    const std::optional<QString> path = m_platform.saveFile(m_session.programFolder(), kTextFilter);
    if (!path || path->isEmpty()) return;
    // The raw text keeps what the box holds (no-break spaces stay); its paragraph and line
    // separators are the box's line breaks.
    QString boxText = m_page.report()->document()->toRawText();
    boxText.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    QString text;
    for (const QString& line : TextCodec::splitLines(boxText))
        text += line + QStringLiteral("\r\n");
    WriteFileSafely(*path, TextCodec::encodeLegacy(text));
}
