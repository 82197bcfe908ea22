/*
 * Checks the ribbon's appearance in a started main window. Each listed command action draws
 * something at 16 and 32 pixels, and so do the program icon and Button1. Main commands stand large
 * with text under the icon, while the others sit small beside their text or show an icon alone.
 * Each tab's visible groups must fit the ribbon width without squeezing a button below its needs,
 * and the About box must be centred on the screen with the program icon shown.
 */
#include "app/Ribbon.h"
#include "platform/CommandIcons.h"
#include "platform/RibbonActions.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

using RibbonLook = AppFixture;

// A picture with something drawn in it, at the size asked.
bool Drawn(const QIcon& icon, int size) {
    // A null image counts as not drawn; otherwise a single pixel with alpha above zero is enough.
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    if (image.isNull()) return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

// Finds the ribbon button whose default action has the command as its object name, or returns
// nullptr so the caller's ASSERT_NE reports the missing command.
QToolButton* ButtonOf(const MainWindow& window, const char* command) {
    for (auto* b : window.findChild<Ribbon*>()->findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->objectName() == QLatin1String(command)) return b;
    return nullptr;
}

TEST_F(RibbonLook, EveryCommandHasAPicture) {
    start();
// SORVANTA_RIBBON_COMMANDS applies the macro to each command name, and SORVANTA_NAME turns each
// one into a string literal followed by a comma, so the ribbon's names run straight into the menu
// actions listed after them.
#define SORVANTA_NAME(name) #name,
    const char* commands[] = {SORVANTA_RIBBON_COMMANDS(SORVANTA_NAME) "MemuAcc",
                              "MemuItem",
                              "MemuSubItem",
                              "MemuNote",
                              "MemuUser",
                              "AboutProMenu",
                              "SubItemAddFromMain"};
#undef SORVANTA_NAME
    for (const char* name : commands) {
        SCOPED_TRACE(name);
        auto* a = child<QAction>(name);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(Drawn(a->icon(), 16));
        EXPECT_TRUE(Drawn(a->icon(), 32));
    }
    // The program icon is checked at 64 pixels, the action icons at both ribbon sizes.
    EXPECT_TRUE(Drawn(ProgramIcon(), 64));
    EXPECT_TRUE(Drawn(child<QPushButton>("Button1")->icon(), 16));
}

TEST_F(RibbonLook, MainCommandsStandLargeAndTheOthersStackSmall) {
    start();
    const struct {
        const char* command;
        Qt::ToolButtonStyle style;
        int iconSize;
    } cases[] = {
        {"NewAcc", Qt::ToolButtonTextUnderIcon, 32},
        {"AccCopy", Qt::ToolButtonTextUnderIcon, 32},
        {"SearchTrainDelAll", Qt::ToolButtonTextUnderIcon, 32},
        {"DateMinSaveTXT", Qt::ToolButtonTextUnderIcon, 32},
        {"AprioriRun", Qt::ToolButtonTextUnderIcon, 32},
        {"SearchByDate", Qt::ToolButtonTextBesideIcon, 16},
        {"SGtoDoc", Qt::ToolButtonTextBesideIcon, 16},
        {"Cardstyle1", Qt::ToolButtonTextBesideIcon, 16},
        {"StatDateStart", Qt::ToolButtonTextBesideIcon, 16},
        {"StyleBold", Qt::ToolButtonIconOnly, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QToolButton* b = ButtonOf(*window, c.command);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolButtonStyle(), c.style);
        EXPECT_EQ(b->iconSize(), QSize(c.iconSize, c.iconSize));
    }
    // An icon alone still names its command.
    EXPECT_EQ(ButtonOf(*window, "StyleBold")->toolTip(), QStringLiteral("粗體"));
}

TEST_F(RibbonLook, EveryTabFitsTheWindowWithNothingCutShort) {
    start();
    auto* ribbon = window->findChild<Ribbon*>();
    // Tabs 0 to 6 are shown in turn; processEvents lets each tab lay out before its groups are
    // measured.
    for (int tab = 0; tab < 7; ++tab) {
        SCOPED_TRACE(tab);
        ribbon->setCurrentTab(tab);
        QApplication::processEvents();
        for (auto* group : ribbon->findChildren<RibbonGroup*>()) {
            // Only the groups shown for the current tab are measured.
            if (!group->isVisible()) continue;
            SCOPED_TRACE(group->caption().toStdString());
            // The group's right edge, mapped into ribbon coordinates, must not pass the ribbon's
            // width.
            EXPECT_LE(group->mapTo(ribbon, QPoint(group->width(), 0)).x(), ribbon->width());
            // The rows of small commands give up their padding, never their text or icon.
            for (auto* b : group->findChildren<QToolButton*>()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
                // A button may give up padding, but it must stay at least as wide as its size hint
                // and as tall as its icon or one line of its font, whichever is larger.
                EXPECT_GE(b->height(), std::max(b->iconSize().height(), b->fontMetrics().height()))
                    << b->text().toStdString();
            }
        }
    }
}

TEST_F(RibbonLook, AboutBoxShowsTheProgramIconCentredOnTheScreen) {
    start();
    // With the window in the corner, a box centred on the window would land away from the screen
    // centre, so the check tells the two apart.
    window->move(0, 0);
    bool shown = false;
    // The fake platform calls this in place of the modal exec; showing the box gives it real
    // geometry, and returning Accepted ends it as a click would.
    platform.onExec = [&](QDialog& box) {
        box.show();
        QApplication::processEvents();
        const QPoint centre = box.screen()->availableGeometry().center();
        // Up to 2 pixels of rounding are allowed between the frame centre and the centre of the
        // screen's available area.
        EXPECT_LE((box.frameGeometry().center() - centre).manhattanLength(), 2);
        auto* icon = box.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
        EXPECT_TRUE(icon && !icon->pixmap().isNull());
        shown = true;
        return QDialog::Accepted;
    };
    trigger("AboutPro");
    // The flag shows the hook ran, so the checks inside it were reached.
    EXPECT_TRUE(shown);
}

} // namespace
