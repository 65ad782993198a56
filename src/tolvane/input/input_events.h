// Input events: every key and cursor position the program gets passes
// through here. In the demonstration edition they come from the recorded
// script; the real keyboard only ends the program (ESC) or cuts a timed
// wait short. In the interactive edition they come from the real keyboard,
// and the cursor moves only by the cursor keys and the commands. Also the
// timed waits.
#pragma once
#include <cstdint>
#include <deque>

#include "input/demo_script.h"
#include "input/key_codes.h"
#include "input/recorder.h"

namespace tolvane {

struct Program;

// Where a close request of the interactive edition's window stands: the
// open command is being left as ESC leaves it; Quit's questions are up; or
// the command did not leave with ESC, and the next close ends the program.
enum class Closing { None, Leaving, Quitting, Stuck };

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
    bool mouseOn = true;  // the "#" command switches a present mouse off and on
    // The interactive edition: the real keyboard in place of the script.
    bool interactive = false;
    // Keys given before the keyboard's (the map name of the command line,
    // typed into the Read files menu of start-up).
    std::deque<KeyCode> typedAhead;
    Recording recording;
    Closing closing = Closing::None;
    int leavingEvents = 0;       // the ESCs given since the close request
    bool atCommandLoop = false;  // the command loop waits for its key
};

// The next input event: the next script step, or in the interactive
// edition the next key of the real keyboard.
KeyCode nextInputEvent(Program& program);
// The interactive edition's input event: the keys typed ahead, then the
// real keyboard's next key through the translation table. The codes the
// script keeps for itself (00 no event, 01 cursor moved, 03 restart mark)
// are not taken from the keyboard. Headless, no key left to come, or the
// asked number of steps ends the program.
//
// Closing the window is a request the program answers as the user would
// meet Quit: the open command gets ESC as its input events until the
// command loop is reached (timed waits end at once meanwhile), and there
// the close is the Quit key (nextCommandKey), so that Quit asks its questions in the window
// (and a recording plays the same). When nothing is unsaved by then, the
// program ends at once; so does a second close while Quit's questions are
// up. A command that ESC does not leave gets a highlighted note after
// kLeavingLimit ESCs and stays open; a close then ends at once.
KeyCode nextKeyboardEvent(Program& program);
inline constexpr int kLeavingLimit = 32;
// Next input events, translated by the menu line, until one from 02 to 80
// hex comes (arrows and the restart mark included); the others are consumed.
KeyCode waitForCommandKey(Program& program);
// Next input events, untranslated, until one above 01 comes.
KeyCode waitForAnyKey(Program& program);

// The poll of the long operations: the real keyboard through the DOS
// console, without waiting. True for ESC; any other character is read and
// dropped (an extended key gives 0 and then its scan code, one a poll).
bool escapePressed(Program& program);

// Waits the seconds (sign dropped) as whole BIOS ticks of 1/18.2 second.
void delaySeconds(Program& program, double seconds);
// Up to 21 rounds of 0.2 seconds (about 3.5 s); a real key ends it.
void shortWait(Program& program);
// "strike any key to continue ..." on the status line, up to 201 rounds of
// 0.2 seconds (about 33 s) that a real key ends, then the line is cleared:
// the wait of the places that show no message of their own.
void strikeAnyKeyWait(Program& program);
// The same wait after a message that asks for the key itself ("... <strike
// any key>"): the message stays on the status line through the wait, so
// the user reads why, then the line is cleared.
void strikeAnyKeyWaitOnMessage(Program& program);
// Mouse presence (start-up only): the driver's interrupt vector must be set
// and its reset must answer FFFF hex.
bool detectMouse(Program& program);

}  // namespace tolvane
