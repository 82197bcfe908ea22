#include "CommandBoundary.h"

#include "Platform.h"
#include "store/AppError.h"

#include <new>

bool RunCommand(Platform& platform, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const AppError& e) {
        platform.error(e.text());
    } catch (const std::bad_alloc&) {
        platform.error(QStringLiteral("記憶體不足，這個動作沒有完成。"));
    } catch (const std::exception& e) {
        platform.error(QStringLiteral("發生未預期的錯誤：%1").arg(QString::fromLocal8Bit(e.what())));
    }
    return false;
}
