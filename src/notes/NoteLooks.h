#pragma once

#include "SmoothPanel.h"

// The eleven looks of the note panel, by look number: 0 Office 2003 olive, 1 classic, 2 blue,
// 3 silver, 4 Office 2007 Luna, 5 obsidian, 6 Office 2007 silver, 7 Windows XP, 8 Vista,
// 9 Windows 7; any other number Whidbey.
PanelLook NoteLook(int number);
