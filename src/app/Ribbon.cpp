/*
 * Builds a ribbon bar out of Qt widgets: an application menu button and a tab bar on top, with a
 * stacked widget below holding one page per tab. Each page is a row of framed RibbonGroup widgets.
 * Groups collect tool buttons and other controls first and lay them out only when arrange is
 * called, so arrangeGroups must run after every command is added. Tab changes from the bar pass
 * through an optional gate; m_switching marks the changes the ribbon makes itself so they skip the
 * gate, and m_current remembers the tab to fall back to.
 */
#include "Ribbon.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    // The grid takes all spare height (stretch 1), and the caption label sits beneath it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 2, 3, 1);
    outer->setSpacing(0);
    m_grid = new QGridLayout;
    m_grid->setSpacing(1);
    outer->addLayout(m_grid, 1);
    m_caption = new QLabel(caption, this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(QStringLiteral("color: #3b5a82;"));
    outer->addWidget(m_caption);
}

QString RibbonGroup::caption() const {
    return m_caption->text();
}

QToolButton* RibbonGroup::addCommand(QAction* action) {
    auto* b = new QToolButton(this);
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    // MenuButtonPopup makes a split button: the main part triggers the action and the arrow opens
    // its menu.
    if (action->menu()) b->setPopupMode(QToolButton::MenuButtonPopup);
    m_items.append(b);
    return b;
}

void RibbonGroup::addWidget(QWidget* widget) {
    m_items.append(widget);
}

void RibbonGroup::arrange() {
    // The group's main commands stand large, a 32 px icon over the caption: a few short
    // commands side by side, or a group's only command beside its controls. The rest stack
    // three to a column, a 16 px icon beside the caption.
    QList<QToolButton*> buttons;
    for (QWidget* w : m_items)
        if (auto* b = qobject_cast<QToolButton*>(w)) buttons.append(b);
    // The large layout needs every item to be a button, at most four of them, each caption at most
    // four characters long; four two-character commands stand large, while the seven search
    // commands go small. A group with exactly one button shows it large whatever else it holds.
    bool large = buttons.size() == m_items.size() && buttons.size() <= 4;
    for (QToolButton* b : buttons)
        large = large && b->text().size() <= 4;
    large = large || buttons.size() == 1;
    // Icon-only groups skip the large-or-small choice entirely.
    if (m_iconOnly) return arrangeIconOnly(buttons);
    int row = 0, column = 0;
    for (QWidget* w : m_items) {
        auto* b = qobject_cast<QToolButton*>(w);
        if (b && large) {
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setIconSize(QSize(32, 32));
            b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            b->setMinimumWidth(48);
            // A large button must start at row 0 of a fresh column, so a partly filled column of
            // small buttons is closed first.
            if (row > 0) row = 0, ++column;
            m_grid->addWidget(b, 0, column++, 3, 1);
        } else if (b) {
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setIconSize(QSize(16, 16));
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            m_grid->addWidget(b, row, column);
            // After the third small button in a column, the fourth lands at row 0 of the next
            // column.
            if (++row == 3) row = 0, ++column;
        } else {
            // A control with its caption takes a whole column.
            if (row > 0) row = 0, ++column;
            m_grid->addWidget(w, 0, column++, 3, 1);
        }
    }
}

void RibbonGroup::arrangeIconOnly(const QList<QToolButton*>& buttons) {
    // Rows of three icons, the captions in the tool tips; other controls in a column after them.
    int index = 0;
    for (QToolButton* b : buttons) {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIconSize(QSize(16, 16));
        b->setToolTip(b->text());
        // Index 7, for example, goes to row 2, column 1.
        m_grid->addWidget(b, index / 3, index % 3);
        ++index;
    }
    // Columns 0 to 2 hold the icons, so controls start at column 3.
    int column = 3;
    for (QWidget* w : m_items)
        if (!qobject_cast<QToolButton*>(w)) m_grid->addWidget(w, 0, column++, 3, 1, Qt::AlignVCenter);
}

Ribbon::Ribbon(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    m_appMenu = new QMenu(this);
    m_appMenu->setObjectName(QStringLiteral("ApplicationMenu"));
    m_appButton = new QToolButton(this);
    m_appButton->setObjectName(QStringLiteral("ApplicationMenuButton"));
    m_appButton->setText(QStringLiteral("功能表"));
    m_appButton->setMenu(m_appMenu);
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: #2b579a; color: white; padding: 3px 12px; border-radius: 2px; }"
        "QToolButton::menu-indicator { image: none; }"));
    top->addWidget(m_appButton);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("Ribbon"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    top->addWidget(m_tabs, 1);
    layout->addLayout(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("RibbonGroups"));
    m_pages->setStyleSheet(
        QStringLiteral("#RibbonGroups { background: #f3f6fb; border-top: 1px solid #c5d2e3;"
                       " border-bottom: 1px solid #c5d2e3; }"));
    layout->addWidget(m_pages, 1);

    connect(m_tabs, &QTabBar::currentChanged, this, &Ribbon::onTabChanged);
}

int Ribbon::addTab(const QString& caption) {
    auto* page = new QWidget(m_pages);
    // A tab with many groups must not force the window wider; groups past the edge are cut.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(4);
    // The trailing stretch keeps the groups packed to the left; addGroup inserts each group before
    // it.
    row->addStretch(1);
    m_pages->addWidget(page);
    // Adding the first tab makes it current and emits currentChanged; the flag keeps that signal
    // from reaching the gate.
    m_switching = true;
    const int index = m_tabs->addTab(caption);
    m_switching = false;
    // Puts the bar back on the tab the ribbon treats as current.
    m_tabs->setCurrentIndex(m_current);
    return index;
}

RibbonGroup* Ribbon::addGroup(int tab, const QString& caption, const QString& objectName,
                              bool followsWindowFont) {
    QWidget* page = m_pages->widget(tab);
    auto* group = new RibbonGroup(caption, page);
    group->setObjectName(objectName);
    if (followsWindowFont) {
        m_followingGroups.append(group);
    } else {
        // A font built from family and point size and set on the group itself is no longer taken
        // from the parent, so later window font changes pass this group by; setFontFamily skips it
        // too.
        const QFont designed = QApplication::font();
        group->setFont(QFont(designed.family(), designed.pointSize()));
    }
    auto* row = static_cast<QHBoxLayout*>(page->layout());
    // Inserting at count - 1 keeps the stretch last, so groups appear in the order they are added.
    row->insertWidget(row->count() - 1, group);
    return group;
}

void Ribbon::setFontFamily(const QString& family) {
    // Set on each widget itself: a widget with a style sheet of its own no longer takes its
    // font from its parent.
    auto apply = [&](QWidget* w) {
        QFont f = w->font();
        f.setFamily(family);
        w->setFont(f);
    };
    for (QWidget* w : std::initializer_list<QWidget*>{m_appMenu, m_appButton, m_tabs})
        apply(w);
    for (RibbonGroup* g : m_followingGroups) {
        apply(g);
        for (QWidget* w : g->findChildren<QWidget*>())
            apply(w);
    }
}

void Ribbon::arrangeGroups() {
    // findChildren searches recursively, so it reaches every group on every page.
    for (RibbonGroup* g : m_pages->findChildren<RibbonGroup*>())
        g->arrange();
}

void Ribbon::setCurrentTab(int index) {
    m_current = index;
    // The flag stops the resulting currentChanged from running onTabChanged, and so from asking
    // the gate.
    m_switching = true;
    m_tabs->setCurrentIndex(index);
    m_pages->setCurrentIndex(index);
    m_switching = false;
}

void Ribbon::onTabChanged(int index) {
    if (m_switching) return;
    // With no gate set, every change is accepted.
    if (!m_gate || m_gate(index)) {
        m_current = index;
        m_pages->setCurrentIndex(index);
        return;
    }
    // Refused: go back to whatever tab is current now (the gate may have moved it).
    setCurrentTab(m_current);
}
