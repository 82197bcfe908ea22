#pragma once

#include <functional>

class Platform;

// Runs one command; an error it does not handle is shown through Platform::error and the
// command stops there. The program goes on. Returns false when the command failed.
bool RunCommand(Platform& platform, const std::function<void()>& command);
