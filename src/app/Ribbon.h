#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>

class QAction;
class QGridLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

// One framed group of a ribbon tab: a row of commands with the group's caption beneath.
class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    RibbonGroup(const QString& caption, QWidget* parent);
    // A tool button for the action; an action with a menu becomes a split button.
    QToolButton* addCommand(QAction* action);
    void addWidget(QWidget* widget);
    QString caption() const;
    // Lays the group out once all its commands are in: a few short commands as large
    // buttons side by side, more of them as small buttons three to a column.
    void arrange();
    // Commands as small icons only, captions in their tool tips (a group of many look commands).
    void setIconOnly(bool iconOnly) { m_iconOnly = iconOnly; }

private:
    void arrangeIconOnly(const QList<QToolButton*>& buttons);

    QList<QWidget*> m_items;
    QGridLayout* m_grid;
    QLabel* m_caption;
    bool m_iconOnly = false;
};

// The ribbon: an application menu button and a tab bar (named "Ribbon") over the group
// rows of the current tab. A tab change can be refused by the gate.
class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent);

    int addTab(const QString& caption);
    // A group that does not follow the window font keeps the font it was made with.
    RibbonGroup* addGroup(int tab, const QString& caption, const QString& objectName,
                          bool followsWindowFont = true);
    // The font family of the groups that follow the window font, and of the application menu.
    void setFontFamily(const QString& family);
    // Arranges every group; call when all commands are in.
    void arrangeGroups();
    QMenu* applicationMenu() const { return m_appMenu; }
    QTabBar* tabBar() const { return m_tabs; }

    int currentTab() const { return m_current; }
    // Makes a tab current without asking the gate.
    void setCurrentTab(int index);
    // Asked with the new index before a change; false refuses it.
    void setTabGate(std::function<bool(int)> gate) { m_gate = std::move(gate); }

private:
    void onTabChanged(int index);

    QToolButton* m_appButton;
    QMenu* m_appMenu;
    QTabBar* m_tabs;
    QStackedWidget* m_pages;
    std::function<bool(int)> m_gate;
    QList<RibbonGroup*> m_followingGroups;
    int m_current = 0;
    bool m_switching = false;
};
