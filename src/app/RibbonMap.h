#pragma once

class QWidget;
class Ribbon;

// Builds every ribbon tab, group and command, and the application menu, as the program
// lays them out. Each command is a QAction child of `owner` carrying its command name as
// objectName, with its caption, shortcut and checkable state; handlers are connected by
// the pages that own them.
void BuildRibbonMap(Ribbon& ribbon, QWidget& owner);
