#include "store/AppError.h"
#include "store/SafeFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(SafeFile, FailedWriteLeavesTheOldFile) {
    TestFolder dir(false);
    const QString path = dir.file("Config/Config.ini");
    for (int size : {100, 100000}) { // small writes are buffered, large ones are not
        SCOPED_TRACE(size);
        dir.write("Config/Config.ini", "[程式設定]\r\n自動記錄=1\r\n");
        WithFileSizeLimit(16, [&] { EXPECT_THROW(WriteFileSafely(path, QByteArray(size, 'x')), AppError); });
        EXPECT_EQ(dir.read("Config/Config.ini"), QByteArray("[程式設定]\r\n自動記錄=1\r\n"));
        EXPECT_EQ(QDir(dir.file("Config")).entryList(QDir::Files), QStringList{"Config.ini"});
    }
    WriteFileSafely(path, "new");
    EXPECT_EQ(dir.read("Config/Config.ini"), QByteArray("new"));
}

} // namespace
