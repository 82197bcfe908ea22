/*
 * Tests how a signed-in user's view settings are written to Config elements of the user's XML
 * document and restored at the next sign-in, using the AppFixture window. The helpers sign out,
 * read each Config element back as "name=value" pairs in attribute order, read a command's checked
 * state, and read the four chart sliders. The tests cover where sign-out puts Config, how a
 * restore stops at the first bad value, every setting's round trip through a close and restart,
 * and that nothing is written when nothing changed.
 */
#include "support/AppFixture.h"

#include <QFileInfo>
#include <QSlider>
#include <QTableView>
#include <array>

namespace {

// The stored Config: attribute names and values in their order.
const char* const kDefaults =
    "表格排序=1|表格字體=置中|表格字體大小=10|圖例X軸=69|圖例Y軸=-14|圖例視角=300|圖例倍率=100|"
    "記事頁風格=StyleNoteSeven9|名片簿風格=clsOffice2007Luna";

struct ViewSettingsTest : AppFixture {
    void signOut() {
        window->users().UserExitExecute();
        // Sign-out messages are taken here so a later takeMessages sees only what came after.
        takeMessages();
    }
    // Every Config element of the saved document as "name=value|...", and the name of the
    // document element's last child.
    QStringList configs(QString* lastChild = nullptr) const {
        pugi::xml_document doc;
        const QByteArray bytes = dir.read("User/小明.xml");
        // If the document fails to parse, the test fails, and the loop finds no Config, so the
        // comparison shows an empty list.
        EXPECT_TRUE(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
        QStringList out;
        for (pugi::xml_node n : doc.document_element().children("Config")) {
            QStringList pairs;
            for (pugi::xml_attribute a : n.attributes())
                pairs.append(QString::fromUtf8(a.name()) + u'=' + QString::fromUtf8(a.value()));
            out.append(pairs.join(u'|'));
        }
        // The last child's name shows whether Config was put at the end of the document element or
        // left where it was.
        if (lastChild) *lastChild = QString::fromUtf8(doc.document_element().last_child().name());
        return out;
    }
    bool checked(const char* command) const { return child<QAction>(command)->isChecked(); }
    // Sliders AdvTrackBarDropDown1 to 4 in that order. Their defaults, 69, -14, 300 and 100, are
    // the four 圖例 values of kDefaults.
    std::array<int, 4> tracks() const {
        std::array<int, 4> v{};
        for (int i = 0; i < 4; ++i)
            v[size_t(i)] =
                child<QSlider>(QStringLiteral("AdvTrackBarDropDown%1").arg(i + 1).toLatin1())->value();
        return v;
    }
};

TEST_F(ViewSettingsTest, TheFirstSignOutAppendsConfigLaterOnesRewriteItInPlace) {
    signIn({DataXml("2024/01/05", "食", "早餐", "50", "家"), "<Note 標題=\"n\"/>"});
    signOut();
    QString last;
    // The first sign-out adds exactly one Config holding the defaults, as the last child, after
    // the Data and Note.
    EXPECT_EQ(configs(&last), QStringList{kDefaults});
    EXPECT_EQ(last, "Config");

    // A hand-made second Config and an attribute of our own: neither read nor lost.
    QByteArray xml = dir.read("User/小明.xml");
    xml.replace("<Config ", "<Config 自訂=\"x\" ");
    xml.replace("</Account>", "<Config 表格排序=\"2\"/><Data 日期=\"2024/01/06\"/></Account>");
    dir.write("User/小明.xml", xml);
    window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("小明"));
    window->users().UserLoginExecute();
    // SortByDate is checked, so the sort applied is the first Config's, not the 2 of the second
    // one.
    EXPECT_TRUE(checked("SortByDate"));
    trigger("SortByMoney");
    signOut();
    // Only the first Config is rewritten in place. 表格排序 becomes 5 after SortByMoney, 自訂 keeps its
    // position, and the second Config and the trailing Data stay where they are.
    EXPECT_EQ(
        configs(&last),
        QStringList({QString::fromUtf8(kDefaults).replace("表格排序=1", "自訂=x|表格排序=5"), "表格排序=2"}));
    EXPECT_EQ(last, "Data");
}

TEST_F(ViewSettingsTest, RestoreAppliesInOrderAndStopsSilentlyAtTheFirstBadValue) {
    struct Case {
        const char* config;
        const char* sort;                    // the checked sort command
        std::array<bool, 3> boldItalicUnder; // style words
        const char* alignment;
        int fontSize;
        std::array<int, 4> tracks;
    } cases[] = {
        {"表格排序=\"9\" 表格字體=\"粗體置右\" 表格字體大小=\"14\" 圖例X軸=\"5\" 圖例Y軸=\"6\" "
         "圖例視角=\"280\" "
         "圖例倍率=\"150\"",
         "SortByAccMoney",
         {true, false, false},
         "StyleRight",
         14,
         {5, 6, 280, 150}},
        // Without 圖例Y軸: everything up to 圖例X軸 and nothing after it.
        {"表格排序=\"3\" 表格字體=\"斜體底線置左\" 表格字體大小=\"20\" 圖例X軸=\"-7\" 圖例視角=\"280\"",
         "SortBySubItem",
         {false, true, true},
         "StyleLeft",
         20,
         {-7, -14, 300, 100}},
        // A size that is no number ends it before the style is applied.
        {"表格排序=\"0\" 表格字體=\"粗體\" 表格字體大小=\"大\" 圖例X軸=\"1\"",
         "SortByAccMoney",
         {false, false, false},
         "StyleCenter",
         10,
         {69, -14, 300, 100}},
        {"表格字體=\"粗體\"", "SortByDate", {false, false, false}, "StyleCenter", 10, {69, -14, 300, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        // Each case signs in with a document whose only content is the given Config. window.reset
        // at the end of the loop closes this window before the next case.
        signIn({(QByteArray("<Config ") + c.config + "/>").constData()});
        EXPECT_TRUE(checked(c.sort));
        EXPECT_EQ(checked("StyleBold"), c.boldItalicUnder[0]);
        EXPECT_EQ(checked("StyleItaic"), c.boldItalicUnder[1]);
        EXPECT_EQ(checked("StyleUnderLine"), c.boldItalicUnder[2]);
        for (const char* a : {"StyleLeft", "StyleCenter", "StyleRight"})
            EXPECT_EQ(checked(a), QByteArray(a) == c.alignment) << a;
        EXPECT_EQ(child<QTableView>("StringGrid1")->font().pointSize(), c.fontSize);
        EXPECT_EQ(child<QComboBox>("RibbonComboBox1")->currentText(), QString::number(c.fontSize));
        EXPECT_EQ(tracks(), c.tracks);
        // Neither look is named in any case's Config, so StyleNoteSeven9 and Cardstyle2 are
        // checked whether or not the restore stopped early.
        EXPECT_TRUE(checked("StyleNoteSeven9"));
        EXPECT_TRUE(checked("Cardstyle2"));
        // Stopping at a bad value shows no message.
        EXPECT_TRUE(takeMessages().isEmpty());
        window.reset();
    }
}

TEST_F(ViewSettingsTest, EverySettingComesBackAtTheNextSignIn) {
    signIn({});
    trigger("SortByPlace");
    trigger("StyleBold");
    trigger("StyleUnderLine");
    trigger("StyleRight");
    // StyleUPSize raises the size from 10 to 12, as the later checks of RibbonComboBox1 and
    // StringGrid1 show.
    trigger("StyleUPSize");
    const std::array<int, 4> moved = {-120, 33, 275, 180};
    for (int i = 0; i < 4; ++i)
        child<QSlider>(QStringLiteral("AdvTrackBarDropDown%1").arg(i + 1).toLatin1())
            ->setValue(moved[size_t(i)]);
    trigger("StyleNoteObsidan5");
    trigger("Cardstyle5");
    window->close(); // the close sequence saves them too
    window.reset();

    // start builds a new window over the same folder, so only what reached the disk comes back.
    start();
    window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("小明"));
    window->users().UserLoginExecute();
    EXPECT_TRUE(checked("SortByPlace"));
    EXPECT_TRUE(checked("StyleBold"));
    EXPECT_FALSE(checked("StyleItaic"));
    EXPECT_TRUE(checked("StyleUnderLine"));
    EXPECT_TRUE(checked("StyleRight"));
    EXPECT_FALSE(checked("StyleCenter"));
    EXPECT_EQ(child<QComboBox>("RibbonComboBox1")->currentText(), "12");
    EXPECT_EQ(child<QTableView>("StringGrid1")->font().pointSize(), 12);
    EXPECT_EQ(tracks(), moved);
    EXPECT_TRUE(checked("StyleNoteObsidan5"));
    EXPECT_FALSE(checked("StyleNoteSeven9"));
    EXPECT_TRUE(checked("Cardstyle5"));
    // section(u'|', 7) keeps the eighth pair onward, the two looks. Cardstyle5 is stored as
    // clsMacOS.
    EXPECT_EQ(configs().value(0).section(u'|', 7), "記事頁風格=StyleNoteObsidan5|名片簿風格=clsMacOS");

    // Unknown looks fall back to Windows 傳統 for both.
    signOut();
    QByteArray xml = dir.read("User/小明.xml");
    xml.replace("StyleNoteObsidan5", "StyleNoteX").replace("clsMacOS", "clsOther");
    dir.write("User/小明.xml", xml);
    window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("小明"));
    window->users().UserLoginExecute();
    // An unknown note look falls back to StyleNoteTeminal10, and an unknown card look falls back
    // to Cardstyle4.
    EXPECT_TRUE(checked("StyleNoteTeminal10"));
    EXPECT_TRUE(checked("Cardstyle4"));
}

TEST_F(ViewSettingsTest, SignOutAndCloseWriteNothingWhenNothingChanged) {
    signIn({DataXml("2024/01/05", "食", "早餐", "50", "家")});
    signOut(); // the first one appends Config
    window->close();
    const QFileInfo document(dir.file("User/小明.xml"));
    const QFileInfo ini(dir.file("Config/Config.ini"));
    const QByteArray before = dir.read("User/小明.xml");
    // Both files' times are taken after the close that followed the first, appending sign-out.
    const QDateTime documentTime = document.lastModified(), iniTime = ini.lastModified();
    window.reset();

    start();
    window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("小明"));
    window->users().UserLoginExecute();
    // This sign-in changes nothing, so the sign-out, sign-in again and close that follow must keep
    // the bytes and modification times of both files.
    signOut();
    window->users().UserLoginExecute();
    window->close();
    EXPECT_EQ(dir.read("User/小明.xml"), before);
    EXPECT_EQ(QFileInfo(dir.file("User/小明.xml")).lastModified(), documentTime);
    EXPECT_EQ(QFileInfo(dir.file("Config/Config.ini")).lastModified(), iniTime);
}

} // namespace
