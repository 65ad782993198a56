// The main command loop: the cursor, one key, the command of that key, and
// the three pages of the main menu line.
#pragma once
#include "input/key_codes.h"

namespace tolvane {

struct Program;

struct ShellState {
    // Which of the three main menu lines is shown; any other value counts
    // as 1 and is stored back as 1 when the line is shown.
    int MainMenuPage = 1;
};

// Shows the main menu line of the current page.
void showMainMenu(Program& program);
// Runs one command of the main menu for the key (letters in either case);
// true when it was Quit, confirmed. Keys without a command do nothing.
bool dispatchMainCommand(Program& program, KeyCode key);
// The loop itself: returns only once Quit is confirmed.
void commandLoop(Program& program);

}  // namespace tolvane
