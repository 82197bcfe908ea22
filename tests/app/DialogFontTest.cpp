#include "support/AppFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct DialogFontTest : AppFixture {
    // The font family of every widget of the dialog the command shows, as shown.
    QStringList familiesShownBy(const char* command) {
        QStringList families;
        platform.onExec = [&](QDialog& d) {
            d.show();
            for (QWidget* w : d.findChildren<QWidget*>())
                if (w->window() == &d && !w->isHidden())
                    families.append(w->font().family() + u'@' + w->metaObject()->className());
            d.hide();
            return QDialog::Rejected;
        };
        trigger(command);
        platform.onExec = nullptr;
        return families;
    }
};

// The font chosen in the selector reaches every field, label and button of the dialogs, also
// those the dialog gave a style sheet of their own.
TEST_F(DialogFontTest, EveryDialogFollowsTheFontSelector) {
    dir.write("Config/Train.txt", "台北地區\r\n福隆\r\n7290\r\n");
    signIn({"<帳戶 名稱=\"現金\"/>"});
    emit child<QComboBox>("AdvOfficeFontSelector1")->textActivated(QStringLiteral("DejaVu Sans Mono"));
    for (const char* command :
         {"NoteAdd", "CardPlaceAdd", "SearchTrainAdd", "NewAcc", "SearchDateBig", "AboutPro"}) {
        SCOPED_TRACE(command);
        const QStringList families = familiesShownBy(command);
        EXPECT_FALSE(families.isEmpty());
        for (const QString& f : families)
            EXPECT_TRUE(f.startsWith(QStringLiteral("DejaVu Sans Mono@"))) << f.toStdString();
    }
    // The exclusion dialog stays open beside the window.
    trigger("ChartExp");
    auto* exclusions = child<QDialog>("TForm9");
    ASSERT_TRUE(exclusions && exclusions->isVisible());
    for (QWidget* w : exclusions->findChildren<QWidget*>()) {
        if (w->window() != exclusions) continue;
        EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Sans Mono")) << w->metaObject()->className();
    }
    EXPECT_TRUE(platform.errors.isEmpty()) << platform.errors.value(0).toStdString();
}

// Every widget of every page follows the selector, also those under a style sheet (the note
// list, the note panel's text, the page headings); the second change too.
TEST_F(DialogFontTest, EveryPageFollowsTheFontSelector) {
    signIn({});
    auto* selector = child<QComboBox>("AdvOfficeFontSelector1");
    for (const QString& family : {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Serif")}) {
        emit selector->textActivated(family);
        // Every page as once shown: a style sheet takes effect when its widget is polished.
        window->show();
        for (QWidget* w : window->findChildren<QWidget*>())
            w->ensurePolished();
        for (const char* page :
             {"LoginPage", "AccMangPage", "ItemMangPage", "CouPage", "TrainPage", "NotePage", "MiningPage"}) {
            SCOPED_TRACE(page);
            for (QWidget* w : child<QWidget>(page)->findChildren<QWidget*>()) {
                if (w->window() != window.get()) continue;
                EXPECT_EQ(w->font().family(), family)
                    << w->metaObject()->className() << " " << w->objectName().toStdString();
            }
        }
    }
}

// Enter on a focused button presses that button, never the dialog's 確定 behind it: on 取消 the
// dialog closes and stores nothing, on the train dialog's arrows the arrow acts.
TEST_F(DialogFontTest, EnterOnAFocusedButtonPressesThatButton) {
    dir.write("Config/Train.txt", "台北地區\r\n福隆\r\n7290\r\n");
    signIn({});
    struct Case {
        const char* command;
        const char* button;
        bool closes; // 取消; else an arrow of the train dialog
    } cases[] = {{"NoteAdd", "Button2", true},
                 {"CardPlaceAdd", "Button2", true},
                 {"SearchTrainAdd", "Button4", true},
                 {"SearchTrainAdd", "Button1", false},
                 {"SearchTrainAdd", "Button2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.button);
        int result = -1;
        bool stillShown = false;
        platform.onExec = [&](QDialog& d) {
            d.show();
            // Fields filled, so that a 確定 pressed by mistake would store them.
            for (QLineEdit* field : d.findChildren<QLineEdit*>())
                if (!field->isReadOnly() && field->isVisible()) field->setText(QStringLiteral("1"));
            auto* button = d.findChild<QPushButton*>(QString::fromLatin1(c.button));
            EXPECT_NE(button, nullptr);
            if (button) {
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Return);
            }
            stillShown = d.isVisible();
            result = d.result();
            d.hide();
            return result;
        };
        trigger(c.command);
        EXPECT_EQ(stillShown, !c.closes);
        if (c.closes) {
            EXPECT_EQ(result, QDialog::Rejected);
        }
        EXPECT_TRUE(takeMessages().isEmpty());
    }
    platform.onExec = nullptr;
    EXPECT_TRUE(saved("Note").isEmpty());
    EXPECT_TRUE(saved("PlaceCard").isEmpty());
    EXPECT_TRUE(saved("TrainData").isEmpty());
}

} // namespace
