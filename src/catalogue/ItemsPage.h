#pragma once

#include <QWidget>

class QListWidget;

// The items page (ItemMangPage): main items, sub items, accounts and place cards.
class ItemsPage : public QWidget {
    Q_OBJECT
public:
    explicit ItemsPage(QWidget* parent);
    QListWidget* mainItems() const { return m_main; }
    QListWidget* subItems() const { return m_sub; }
    QListWidget* accounts() const { return m_accounts; }
    QListWidget* cards() const { return m_cards; }

private:
    QListWidget* m_main;
    QListWidget* m_sub;
    QListWidget* m_accounts;
    QListWidget* m_cards;
};
