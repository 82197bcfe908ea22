/*
 * Finds the member for a command name by expanding the command list into one comparison per
 * command.
 */
#include "RibbonActions.h"

QAction** RibbonActions::slot(std::string_view name) {
#define SORVANTA_ACTION_SLOT(command)                                                                        \
    if (name == #command) return &command;
    SORVANTA_RIBBON_COMMANDS(SORVANTA_ACTION_SLOT)
#undef SORVANTA_ACTION_SLOT
    return nullptr;
}
