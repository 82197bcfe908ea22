#pragma once

#include <QIcon>
#include <string_view>

// The icon of a command by its name (a ribbon command or an application menu header); a null
// icon for a name without one. The pictures are compiled into the program, so it looks the
// same on every machine.
QIcon CommandIcon(std::string_view name);

// The program's own icon.
QIcon ProgramIcon();
