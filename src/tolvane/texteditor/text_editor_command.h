// The place text editor: a full-screen editor on the 80-column text grid
// for one place's block of the place file in use, its place line (x, y,
// type and name) on the first line and its free text lines below.
//
//   F1 save   F2 leave without saving   F3 print   F4 file send
//   F5 insert a line   F6 delete a line   F7 help   F10 show the screen again
//   arrows, Home, End, PgUp, PgDn; INS switches insert and overwrite;
//   DEL, Backspace, Enter; ESC does nothing.
//
// Saving rebuilds the place file through the place work file, replacing it
// only when the new file is complete, moves the blocks behind the edited one
// in the place table, and takes the place's position, type and name from the
// edited place line.
#pragma once

namespace tolvane {

struct Program;

// Edits the text of place `placeIndex` until F1 saves it or F2 leaves.
// A block that cannot be read, or holds more text lines than the editor
// does, is refused with a message and not opened. Leaves the map redrawn
// and its picture saved. Called from Edit Place's "Text file" word.
void editPlaceText(Program& program, int placeIndex);

}  // namespace tolvane
