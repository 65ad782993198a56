// The main command loop: the cursor, one key, the command of that key, and
// the three pages of the main menu line.
#pragma once
#include "input/key_codes.h"
#include "shell/shell_state.h"

namespace tolvane {

struct Program;

// Shows the main menu line of the current page.
void showMainMenu(Program& program);
// Runs one command of the main menu for the key (letters in either case);
// true when it was Quit, confirmed. Keys without a command do nothing.
bool dispatchMainCommand(Program& program, KeyCode key);
// The loop itself: returns only once Quit is confirmed.
void commandLoop(Program& program);

}  // namespace tolvane
