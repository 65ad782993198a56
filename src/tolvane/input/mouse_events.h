// The mouse of the interactive edition: its movements and clicks become the
// input events the keyboard would give. Moving the pointer over the map
// area moves the map cursor there (event 01, as a script record with a new
// position); a click on a word of the menu line, or on an item of the
// pop-up list on the screen, is that word's or item's key; the left button
// elsewhere is Enter, the right button always ESC. "#" switches it off and on.
#pragma once
#include "input/key_codes.h"

namespace tolvane {

struct Program;

// The mouse is present (found at start-up) and switched on.
bool mouseActive(const Program& program);
// The input event of what the mouse did since it was last asked: a click's
// key (the map cursor first put under the pointer when it is over the map
// area), Key::CursorMoved for a movement over the map area, or Key::None.
KeyCode mouseEvent(Program& program);
// For the timed waits: a button went down since the mouse was last asked
// (the press is used up).
bool mouseButtonPressed(Program& program);
// The key of a click at pixel (x, y) of the frame: ESC for the right
// button; for the left a menu word's or a list item's key, else Enter.
KeyCode keyOfClick(Program& program, int x, int y, int button);

}  // namespace tolvane
