// The map cursor: the keys that move it, and the cross that shows it.
#pragma once
#include <cstdint>

#include "input/key_codes.h"

namespace tolvane {

struct Program;

// The cursor step for the map window's width and the function key chosen last.
int cursorStep(int windowWidth, KeyCode stepKey);
// Moves the map cursor for a movement key (arrows, Home/End/PgUp/PgDn and
// the digits 1..4, 6..9) or remembers a function key as the step size. A
// move must end strictly inside the map window; in scroll mode the window is
// centred on the new position and the map redrawn instead.
void handleCursorMovement(Program& program, KeyCode key);
// The wait of every command loop that shows the map cursor: takes input
// events, lets the menu line translate them and the cursor keys move the
// cursor, until an event with a key arrives; returns that key.
KeyCode nextKeyMovingCursor(Program& program);
// The command loop's wait: as nextKeyMovingCursor, where a close request
// of the window that has left every command comes as the Quit key.
KeyCode nextCommandKey(Program& program);
// Draws (or, drawn a second time, removes) the cursor cross at a world
// position: an exclusive-or cross clipped to the map area.
void drawMapCursor(Program& program, int16_t x, int16_t y);

}  // namespace tolvane
