#pragma once

#include <QStringList>

class UserDocument;

// The 帳戶 elements of a user document: one per account, its name in 名稱.
namespace AccountRecords {

inline constexpr char kElement[] = "帳戶";
inline constexpr char kName[] = "名稱";

// Appends an account of this name.
void Add(UserDocument& document, const QString& name);
// Renames every account of the old name; with `carryOver`, the entries of that account too.
void Rename(UserDocument& document, const QString& oldName, const QString& newName, bool carryOver);
// Removes every account of this name; its entries stay.
void Remove(UserDocument& document, const QString& name);

} // namespace AccountRecords

// The account names, in document order.
QStringList LoadAccountList(const UserDocument& document);
