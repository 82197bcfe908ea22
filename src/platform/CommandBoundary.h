#pragma once

#include <functional>

class Platform;

// Runs one command; an error it does not handle is shown through Platform::error and the
// command stops there. The program goes on. Returns false when the command failed.
bool RunCommand(Platform& platform, const std::function<void()>& command);

// Runs a command that writes and then refreshes a view. Once the write is done the command has
// happened: an error after it (AfterWriteError, such as a failed reload) does not stop `then`,
// which runs as after success and is shown afterwards, so pressing again never writes twice.
// Returns false when the write itself failed (already shown; `then` not run).
bool RunWrite(Platform& platform, const std::function<void()>& write, const std::function<void()>& then);
