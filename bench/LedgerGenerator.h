#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <cstdint>

// Made-up but plausible household ledgers for the sample document and the benchmarks.
// The same arguments always give the same bytes, on every compiler and library.
// Balances stay believable: the ledger opens with money in the bank, and the household
// withdraws cash, tops up the transit card and pays the card bill as it goes, each move
// written as an expense on one account and an income on the other.
struct LedgerRecipe {
    int entryCount = 1000; // stops here at the latest
    uint64_t seed = 1;
    QDate firstDay = QDate(2024, 1, 1);
    QDate lastDay; // when valid, no entry is dated after it
    // Account names by role: cash, bank, credit card, transit card. Written in this order.
    QStringList accounts = {QStringLiteral("現金"), QStringLiteral("銀行存款"), QStringLiteral("信用卡"),
                            QStringLiteral("悠遊卡")};
    // People whose daily spending is written down; bills come once, salaries up to twice.
    int householdSize = 1;
};

// The whole user document as UTF-8 text, laid out the way the XML writer saves it
// (two-space indent, LF line ends, no byte-order mark).
QByteArray GenerateLedger(const LedgerRecipe& recipe);

// The items the generator uses, as main item / sub item pairs, for checking the catalogue.
QList<QPair<QString, QString>> GeneratedItemPairs();
