// The shell's part of the program's state.
#pragma once

namespace tolvane {

struct ShellState {
    // Which of the three main menu lines is shown; any other value counts
    // as 1 and is stored back as 1 when the line is shown.
    int MainMenuPage = 1;
};

}  // namespace tolvane
