// The commands that change the map window: half-screen moves by direction
// key, the Move menu, the Zoom command with its box, and Borders by number.
// Each ends with a redraw of the map.
#pragma once
#include "input/key_codes.h"

namespace tolvane {

struct Program;

// Moves the window by half its width and/or height for the eight direction
// keys ("8", "2", "4", "6", "7", "9", "1", "3", the arrows, Home, PgUp, End,
// PgDn) and redraws; 1 if it moved, 0 for any other key. At the edge of the
// world the window stops against 0 or 32000 and keeps its size.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int move_half_screen(Program& program, KeyCode key);
// The Move menu; 1 when the view or the cursor was changed, else 0.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int move_command(Program& program);
// The zoom box follows the cursor, grows and shrinks by a quarter, and
// becomes the new window (or the window doubles around the cursor).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void zoom_command(Program& program);
// The window's top-left corner or width typed as numbers; a window
// reaching past 32000 is pushed back inside with a message.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void borders_command(Program& program);

}  // namespace tolvane
