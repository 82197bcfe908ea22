#pragma once

#include <QString>
#include <optional>
#include <vector>

class UserDocument;
namespace pugi {
class xml_node;
}

// The balances the account tree shows, worked out in one pass over the entries.
struct AccountSummary {
    struct Account {
        QString name;
        long long balance = 0;
        // Set when an entry of this account holds an amount that is not a whole number;
        // the tree stops at this account.
        std::optional<QString> badAmount;
    };
    std::vector<Account> accounts; // one per 帳戶 element, in document order
    long long total = 0;           // of the accounts before the first bad amount
    long long entryCount = 0;      // every Data element

    // 收入 adds, anything else subtracts; entries of unknown accounts only count. A sum past
    // the 64-bit range throws AppError rather than showing a wrong figure.
    static AccountSummary Compute(const pugi::xml_node& root);
    static AccountSummary Compute(const UserDocument& document);
};
