#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class TAccItem;

enum class SearchField { MainItem, SubItem, Account };

// Rebuilds the three search drop-downs of the ribbon: one entry per main item, one
// sub-menu of sub items per main item, one entry per account. Choosing an entry calls
// `search` with the field and the entry's caption.
void BuildSearchMenus(QMenu& byItem, QMenu& bySubItem, QMenu& byAccount, const QStringList& mainItems,
                      const TAccItem& catalogue, const QStringList& accounts,
                      const std::function<void(SearchField, const QString&)>& search);
