/*
 * Runs commands so that an exception ends only that command, shown as an error box. RunWrite
 * separates a failed write from a failure after the write, so the view still refreshes once data
 * is written.
 */
#include "CommandBoundary.h"

#include "Platform.h"
#include "store/AppError.h"

#include <new>
#include <optional>

bool RunCommand(Platform& platform, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const AppError& e) {
        platform.error(e.text());
    } catch (const std::bad_alloc&) {
        // bad_alloc is caught before std::exception, which it derives from, so it gets its own
        // message.
        platform.error(QStringLiteral("記憶體不足，這個動作沒有完成。"));
    } catch (const std::exception& e) {
        platform.error(QStringLiteral("發生未預期的錯誤：%1").arg(QString::fromLocal8Bit(e.what())));
    }
    return false;
}

bool RunWrite(Platform& platform, const std::function<void()>& write, const std::function<void()>& then) {
    std::optional<QString> afterWrite;
    const bool written = RunCommand(platform, [&] {
        try {
            write();
        } catch (const AfterWriteError& e) {
            // Caught inside the command, so RunCommand counts the write as done and keeps its text
            // for later.
            afterWrite = e.text();
        }
    });
    if (!written) return false;
    then();
    // Shown after `then`, so the view is already refreshed when the error box appears.
    if (afterWrite) platform.error(*afterWrite);
    return true;
}
