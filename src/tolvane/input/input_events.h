// Input events: every key and cursor position the program gets passes
// through here. In this edition they come from the recorded script; the
// real keyboard only ends the program (ESC) or cuts a timed wait short.
// Also the timed waits.
#pragma once
#include <cstdint>

#include "input/demo_script.h"
#include "input/key_codes.h"

namespace tolvane {

struct Program;

struct InputState {
    ScriptState script;
    // The last function key F1..F10 chosen for cursor steps; None at start.
    KeyCode cursorStepKey = Key::None;
    // Set when the cursor handler had to move and redraw the map (scroll mode).
    bool mapRedrawn = false;
    // Where the map cursor cross was drawn last (screen pixels, logical grid).
    int16_t cursorScreenX = 0;
    int16_t cursorScreenY = 0;
    bool mousePresent = false;
    int mouseButtons = 0;
};

// The next input event: the next script step.
KeyCode nextInputEvent(Program& program);
// Next input events, translated by the menu line, until one from 02 to 80
// hex comes (arrows and the restart mark included); the others are consumed.
KeyCode waitForCommandKey(Program& program);
// Next input events, untranslated, until one above 01 comes.
KeyCode waitForAnyKey(Program& program);

// The poll of the long operations: the real keyboard through the DOS
// console, without waiting. True for ESC; any other character is read and
// dropped (an extended key gives 0 and then its scan code, one a poll).
bool escape_pressed(Program& program);

// Waits the seconds (sign dropped) as whole BIOS ticks of 1/18.2 second.
void delaySeconds(Program& program, double seconds);
// Up to 21 rounds of 0.2 seconds (about 3.5 s); a real key ends it.
void shortWait(Program& program);
// "strike any key to continue ..." on the status line, up to 201 rounds of
// 0.2 seconds (about 33 s) that a real key ends, then the line is cleared.
void strikeAnyKeyWait(Program& program);
// Mouse presence (start-up only): the driver's interrupt vector must be set
// and its reset must answer FFFF hex.
bool detectMouse(Program& program);

}  // namespace tolvane
