#pragma once

#include <QWidget>

class CardList;
class QListWidget;
class Session;

// The items page (ItemMangPage): main items, sub items, accounts and place cards. The
// account list follows the session's accounts; the sub items follow the main item selected.
class ItemsPage : public QWidget {
    Q_OBJECT
public:
    ItemsPage(Session& session, QWidget* parent);
    QListWidget* mainItems() const { return m_main; }
    QListWidget* subItems() const { return m_sub; }
    QListWidget* accounts() const { return m_accounts; }
    CardList* cards() const { return m_cards; }

    // The catalogue's main items, the first selected (and so its sub items shown).
    void showMainItems();
    // The first entry of the main item, sub item and account lists selected.
    void selectFirstEntries();
    // The catalogue's main items, none selected; the sub item list stays as it is.
    void listMainItems();
    // The sub items of the selected main item; with none selected the list stays as it is.
    void listSubItems();
    void clearSubItems();
    // The selected entry's text; empty when nothing is selected.
    QString selectedMainItem() const;
    QString selectedSubItem() const;

private:
    void showSubItems();

    Session& m_session;
    QListWidget* m_main;
    QListWidget* m_sub;
    QListWidget* m_accounts;
    CardList* m_cards;
};
