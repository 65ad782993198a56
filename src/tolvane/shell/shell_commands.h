// The commands that belong to the program shell: Quit, the DOS shell, help
// topics, clearing memory, and the small commands of the main menu's third
// page ("#mouse", "!redraw", "@main map", "+x,y").
#pragma once

namespace tolvane {

struct Program;

// The three questions; true when the user really wants to quit.
bool quitCommand(Program& program);
// Text mode, the user's command interpreter, then the map again.
void dosShellCommand(Program& program);
void helpTopicsCommand(Program& program);
// Streets or places cleared after a "Type Y" confirmation.
void clearMemoryCommand(Program& program);
// "Mouse not installed." without a mouse; with one, switches it off or on.
void mouseCommand(Program& program);
void redrawCommand(Program& program);
void mainMapCommand(Program& program);
// The cursor's world coordinates on the status line.
void cursorCoordinatesCommand(Program& program);

}  // namespace tolvane
