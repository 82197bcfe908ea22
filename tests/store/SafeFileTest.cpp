/*
 * Checks that WriteFileSafely either replaces a file whole or throws AppError and leaves the old
 * bytes untouched, with no stray file beside it. The first test lowers the file size limit through
 * WithFileSizeLimit. The second lowers it in a forked child, so the test process keeps its own
 * limit.
 */
#include "store/SafeFile.h"
#include "store/AppError.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(SafeFile, FailedWriteLeavesTheOldFile) {
    TestFolder dir(false);
    const QString path = dir.file("Config/Config.ini");
    for (int size : {100, 100000}) { // small writes are buffered, large ones are not
        SCOPED_TRACE(size);
        dir.write("Config/Config.ini", "[程式設定]\r\n自動記錄=1\r\n");
        // A 16-byte limit is below both sizes, so each write must fail partway and throw rather
        // than leave a cut-off file.
        WithFileSizeLimit(16, [&] { EXPECT_THROW(WriteFileSafely(path, QByteArray(size, 'x')), AppError); });
        EXPECT_EQ(dir.read("Config/Config.ini"), QByteArray("[程式設定]\r\n自動記錄=1\r\n"));
        // Only the target file may remain in the folder; anything written on the side during the
        // failed write must be gone.
        EXPECT_EQ(QDir(dir.file("Config")).entryList(QDir::Files), QStringList{"Config.ini"});
    }
    // After both failures a normal write still succeeds, so nothing the failed attempts left
    // behind blocks the next one.
    WriteFileSafely(path, "new");
    EXPECT_EQ(dir.read("Config/Config.ini"), QByteArray("new"));
}

TEST(SafeFile, WritingPastTheFileSizeLimitIsAnErrorNotTheEnd) {
    TestFolder dir(false);
    dir.write("big.txt", "old");
    // Setting the hard limit too means an unprivileged process cannot raise it again, so the limit
    // is set only in a child that then exits.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeepRunningPastFileSizeLimit();
        rlimit small{16, 16};
        setrlimit(RLIMIT_FSIZE, &small);
        try {
            WriteFileSafely(dir.file("big.txt"), QByteArray(4096, 'x'));
        } catch (const AppError&) {
            _exit(0);
        }
        // Exit code 1 marks a write that returned without throwing; being ended by a signal fails
        // WIFEXITED instead.
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(dir.read("big.txt"), QByteArray("old"));
}

} // namespace
