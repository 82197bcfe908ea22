#pragma once

#include "platform/RibbonActions.h"

class QWidget;
class Ribbon;

// Builds every ribbon tab, group and command, and the application menu, as the program
// lays them out. Each command is a QAction child of `owner` carrying its command name as
// objectName, with its caption, shortcut and checkable state; the controllers connect them.
RibbonActions BuildRibbonMap(Ribbon& ribbon, QWidget& owner);
