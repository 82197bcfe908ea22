#include "store/AppError.h"
#include "store/SafeFile.h"
#include "support/TestFolder.h"

#include <QDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Runs `write` while files may not grow past `limit` bytes (binding root too).
template <class F> void WithFileSizeLimit(rlim_t limit, F write) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = limit;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    write();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
}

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
