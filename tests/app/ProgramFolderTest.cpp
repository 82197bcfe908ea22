/*
 * Checks how ChooseProgramFolder picks the folder the program keeps its files in and how
 * PrepareProgramFolder readies it. A folder that is not an installed layout is used where it is,
 * with an empty filledFrom. An installed layout, or a folder that cannot be written, moves to the
 * user's data folder, which PrepareProgramFolder fills from another folder and returns. The
 * installed test runs the choice and the fill twice to show what a second fill keeps and what it
 * brings back.
 */
#include "app/ProgramFolder.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An installed layout in a temporary root: usr/bin (the executable's folder) and
// usr/share/sorvanta (the installation files), and a home for the user's data folder.
struct Installed {
    TestFolder root{false};
    Installed() {
        root.write("usr/share/sorvanta/Config/Item.txt", "收入,薪水\r\n");
        root.write("usr/share/sorvanta/Config/Train.txt", "台北\r\n");
        root.write("usr/share/sorvanta/User/範例.xml", "<Account/>");
        QDir().mkpath(root.file("usr/bin"));
    }
    ProgramFolder choose() const {
        // The installation folder is passed uncleaned, with usr/bin/.. in it, so the test can show
        // that filledFrom comes back as the cleaned usr/share/sorvanta path.
        return ChooseProgramFolder(root.file("usr/bin"), root.file("usr/bin/../share/sorvanta"),
                                   root.file("home/.local/share/sorvanta"));
    }
};

TEST(ProgramFolder, BuildOrCopiedFolderIsUsedInPlace) {
    TestFolder folder;
    const ProgramFolder choice =
        ChooseProgramFolder(folder.path(), folder.file("../share/sorvanta"), folder.file("elsewhere"));
    EXPECT_EQ(choice.folder, folder.path());
    EXPECT_TRUE(choice.filledFrom.isEmpty());
    EXPECT_EQ(PrepareProgramFolder(choice), folder.path());
    // Preparing an in-place folder creates nothing at the data folder path.
    EXPECT_FALSE(folder.exists("elsewhere"));
}

TEST(ProgramFolder, InstalledProgramFillsTheUserDataFolderWithoutOverwriting) {
    Installed i;
    const ProgramFolder choice = i.choose();
    EXPECT_EQ(choice.folder, i.root.file("home/.local/share/sorvanta"));
    EXPECT_EQ(choice.filledFrom, QDir::cleanPath(i.root.file("usr/share/sorvanta")));

    ASSERT_EQ(PrepareProgramFolder(choice), choice.folder);
    EXPECT_EQ(i.root.read("home/.local/share/sorvanta/Config/Item.txt"), "收入,薪水\r\n");
    EXPECT_EQ(i.root.read("home/.local/share/sorvanta/User/範例.xml"), "<Account/>");
    // Nothing is copied into the executable's folder.
    EXPECT_FALSE(i.root.exists("usr/bin/Config"));

    // A changed catalogue stays; a lost station table comes back; a deleted user stays deleted.
    i.root.write("home/.local/share/sorvanta/Config/Item.txt", "支出,午餐\r\n");
    i.root.remove("home/.local/share/sorvanta/Config/Train.txt");
    i.root.remove("home/.local/share/sorvanta/User/範例.xml");
    PrepareProgramFolder(i.choose());
    EXPECT_EQ(i.root.read("home/.local/share/sorvanta/Config/Item.txt"), "支出,午餐\r\n");
    EXPECT_EQ(i.root.read("home/.local/share/sorvanta/Config/Train.txt"), "台北\r\n");
    EXPECT_FALSE(i.root.exists("home/.local/share/sorvanta/User/範例.xml"));
}

TEST(ProgramFolder, FolderThatCannotBeWrittenMovesToTheUserDataFolder) {
    // Permission bits do not stop the root user, so the read-only folder cannot be made and the
    // test is skipped.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    TestFolder folder;
    const QString data = folder.file("home/sorvanta");
    QDir().mkpath(folder.file("readonly/Config"));
    QFile::copy(folder.file("Config/Item.txt"), folder.file("readonly/Config/Item.txt"));
    // Mode 0555 removes write permission from the folder; it goes back to 0755 right after the
    // choice, so only ChooseProgramFolder sees it read-only.
    chmod(QFile::encodeName(folder.file("readonly")).constData(), 0555);
    const ProgramFolder choice =
        ChooseProgramFolder(folder.file("readonly"), folder.file("share/sorvanta"), data);
    chmod(QFile::encodeName(folder.file("readonly")).constData(), 0755);
    EXPECT_EQ(choice.folder, data);
    PrepareProgramFolder(choice);
    // Preparing fills the data folder with the same Item.txt the read-only folder held and creates
    // its User folder.
    EXPECT_EQ(folder.read("home/sorvanta/Config/Item.txt"), folder.read("Config/Item.txt"));
    EXPECT_TRUE(folder.exists("home/sorvanta/User"));
}

} // namespace
