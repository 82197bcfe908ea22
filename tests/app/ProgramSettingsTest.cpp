/*
 * Checks that ProgramSettings::Load falls back to its defaults for a missing file, section or key.
 * It also checks that SaveAtClose writes the auto-save flag, writes the font only when auto-save
 * is on, and keeps a train service address that is already set.
 */
#include "app/ProgramSettings.h"
#include "support/TestFolder.h"
#include "train/TrainQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramSettings, DefaultsWhenFileOrKeysAreMissing) {
    TestFolder dir(false);
    // The null array comes first, so on the first pass no file exists; the later passes overwrite
    // it with an empty section and then with a section Load does not read.
    for (const QByteArray& content : {QByteArray(), QByteArray("[程式設定]\r\n"), QByteArray("[其他]\r\n字型=x\r\n")}) {
        SCOPED_TRACE(content.constData());
        if (!content.isNull()) dir.write("Config/Config.ini", content);
        const ProgramSettings s = ProgramSettings::Load(dir.file("Config/Config.ini"));
        EXPECT_TRUE(s.autoSave);
        EXPECT_EQ(s.fontFamily, QStringLiteral("微軟正黑體"));
        EXPECT_EQ(s.updateUrl, ProgramSettings::DefaultUpdateUrl());
        EXPECT_EQ(s.trainUrl, TrainQueries::DefaultServiceUrl());
    }
}

TEST(ProgramSettings, TrainServiceAddressIsASettingWrittenOnceWithItsDefault) {
    TestFolder dir(false);
    const QString ini = dir.file("Config/Config.ini");
    // A value of a single space counts as unset and gives the default address.
    dir.write("Config/Config.ini", "[網路設定]\r\n火車查詢網址= \r\n");
    EXPECT_EQ(ProgramSettings::Load(ini).trainUrl, TrainQueries::DefaultServiceUrl());
    dir.write("Config/Config.ini", "[網路設定]\r\n火車查詢網址=http://127.0.0.1:8080\r\n");
    EXPECT_EQ(ProgramSettings::Load(ini).trainUrl, QStringLiteral("http://127.0.0.1:8080"));
    ProgramSettings::SaveAtClose(ini, true, QStringLiteral("標楷體"));
    EXPECT_EQ(ProgramSettings::Load(ini).trainUrl, QStringLiteral("http://127.0.0.1:8080"));

    dir.remove("Config/Config.ini");
    // With no file at all, SaveAtClose writes the train address key with the default address.
    ProgramSettings::SaveAtClose(ini, true, QStringLiteral("標楷體"));
    EXPECT_TRUE(QString::fromUtf8(dir.read("Config/Config.ini"))
                    .contains(QStringLiteral("火車查詢網址=") + TrainQueries::DefaultServiceUrl()));
}

TEST(ProgramSettings, CloseWritesFontOnlyWhenAutoSaveIsOn) {
    TestFolder dir(false);
    const QString ini = dir.file("Config/Config.ini");
    ProgramSettings::SaveAtClose(ini, true, QStringLiteral("標楷體"));
    ProgramSettings s = ProgramSettings::Load(ini);
    EXPECT_TRUE(s.autoSave);
    EXPECT_EQ(s.fontFamily, QStringLiteral("標楷體"));

    // Auto-save off is stored as 0 and the font passed in is dropped, so the font saved before
    // stays.
    ProgramSettings::SaveAtClose(ini, false, QStringLiteral("新細明體"));
    s = ProgramSettings::Load(ini);
    EXPECT_FALSE(s.autoSave);
    EXPECT_EQ(s.fontFamily, QStringLiteral("標楷體"));
    EXPECT_TRUE(QString::fromUtf8(dir.read("Config/Config.ini")).contains(QStringLiteral("自動記錄=0")));
}

} // namespace
