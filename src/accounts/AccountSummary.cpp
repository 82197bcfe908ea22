#include "AccountSummary.h"

#include "AccountRecords.h"
#include "ledger/LedgerEntry.h"
#include "store/AppError.h"
#include "store/UserDocument.h"

#include <cstring>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

namespace {

struct Sum {
    long long balance = 0;
    const char* badAmount = nullptr;
};

bool named(const pugi::xml_node& n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

} // namespace

AccountSummary AccountSummary::Compute(const pugi::xml_node& root) {
    // Balances by account name; two accounts of one name share (and each show) one sum.
    std::unordered_map<std::string_view, Sum> sums;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
        if (named(n, AccountRecords::kElement)) sums.try_emplace(n.attribute(AccountRecords::kName).value());

    AccountSummary s;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (!named(n, LedgerEntry::kElement)) continue;
        ++s.entryCount;
        const auto it = sums.find(n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Account]).value());
        if (it == sums.end() || it->second.badAmount) continue;
        const char* amount = n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Amount]).value();
        const auto value = LedgerEntry::ParseWholeNumber(amount);
        if (!value) {
            it->second.badAmount = amount;
            continue;
        }
        const bool income =
            std::strcmp(n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Kind]).value(), "收入") == 0;
        long long& balance = it->second.balance;
        if (income ? __builtin_add_overflow(balance, *value, &balance)
                   : __builtin_sub_overflow(balance, *value, &balance))
            throw AppError(
                QStringLiteral("帳戶「%1」的餘額超出可計算的範圍，無法顯示。")
                    .arg(QString::fromUtf8(it->first.data(), static_cast<qsizetype>(it->first.size()))));
    }

    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (!named(n, AccountRecords::kElement)) continue;
        const char* name = n.attribute(AccountRecords::kName).value();
        const Sum& sum = sums.at(name);
        Account a{QString::fromUtf8(name), sum.balance, std::nullopt};
        if (sum.badAmount) a.badAmount = QString::fromUtf8(sum.badAmount);
        s.accounts.push_back(a);
        if (sum.badAmount) break;
        if (__builtin_add_overflow(s.total, sum.balance, &s.total))
            throw AppError(QStringLiteral("帳戶總額超出可計算的範圍，無法顯示。"));
    }
    return s;
}

AccountSummary AccountSummary::Compute(const UserDocument& document) {
    return Compute(document.documentElement());
}
