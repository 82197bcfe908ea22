#include "AccountSummary.h"

#include "AccountRecords.h"
#include "ledger/LedgerEntry.h"
#include "store/AppError.h"
#include "store/UserDocument.h"

#include <cstring>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct Sum {
    long long balance = 0;
    const char* badAmount = nullptr;
    long long overflowAt = 0; // the entry (counted from 1) that took the sum past the range
};

bool named(const char* name, const char* wanted) {
    return std::strcmp(name, wanted) == 0;
}

} // namespace

AccountSummary AccountSummary::Compute(const pugi::xml_node& root) {
    // One walk over the children: the accounts are kept aside, and every entry is summed by
    // its account's name, known or not; only the names of accounts are looked at after.
    // Two accounts of one name share (and each show) one sum.
    std::vector<pugi::xml_node> accountElements;
    std::unordered_map<std::string_view, Sum> sums;
    AccountSummary s;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        const char* name = n.name();
        if (named(name, AccountRecords::kElement)) {
            accountElements.push_back(n);
            continue;
        }
        if (!named(name, LedgerEntry::kElement)) continue;
        ++s.entryCount;
        Sum& sum = sums[n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Account]).value()];
        if (sum.badAmount || sum.overflowAt) continue;
        const char* amount = n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Amount]).value();
        const auto value = LedgerEntry::ParseWholeNumber(amount);
        if (!value) {
            sum.badAmount = amount;
            continue;
        }
        const bool income =
            std::strcmp(n.attribute(LedgerEntry::AttributeNames[LedgerEntry::Kind]).value(), "收入") == 0;
        long long& balance = sum.balance;
        if (income ? __builtin_add_overflow(balance, *value, &balance)
                   : __builtin_sub_overflow(balance, *value, &balance))
            sum.overflowAt = s.entryCount;
    }

    // The first sum, in the entries' order, of an account that went past the range.
    const std::pair<const std::string_view, Sum>* overflow = nullptr;
    for (const pugi::xml_node& a : accountElements) {
        const auto it = sums.find(a.attribute(AccountRecords::kName).value());
        if (it != sums.end() && it->second.overflowAt &&
            (!overflow || it->second.overflowAt < overflow->second.overflowAt))
            overflow = &*it;
    }
    if (overflow)
        throw AppError(QStringLiteral("帳戶「%1」的餘額超出可計算的範圍，無法顯示。")
                           .arg(QString::fromUtf8(overflow->first.data(),
                                                  static_cast<qsizetype>(overflow->first.size()))));

    for (const pugi::xml_node& n : accountElements) {
        const char* name = n.attribute(AccountRecords::kName).value();
        const auto it = sums.find(name);
        const Sum sum = it == sums.end() ? Sum{} : it->second;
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
