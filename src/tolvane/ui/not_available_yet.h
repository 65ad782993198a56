// The stand-in for a command or a menu item this build does not have yet.
#pragma once

namespace tolvane {

struct Program;

// A highlighted "Not available yet." on the status line and a short wait.
void notAvailableYet(Program& program);

}  // namespace tolvane
