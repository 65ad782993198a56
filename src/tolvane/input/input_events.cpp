#include "input/input_events.h"

#include <cmath>

#include "input/end_program.h"
#include "input/mouse_events.h"
#include "program.h"
#include "ui/menu_line.h"
#include "ui/status_line.h"

namespace tolvane {

KeyCode nextInputEvent(Program& program) {
    return program.input.interactive ? nextKeyboardEvent(program) : nextScriptStep(program);
}

namespace {

bool unsavedWork(const Program& program) { return program.files.StreetsModified || program.files.PlacesModified; }

// The input event of a close on its way to Quit: ESC for the open command;
// at the command loop the Quit key, or the end when nothing is unsaved.
// None when ESC has not left the command (the keyboard is read again).
KeyCode leavingEvent(Program& program) {
    InputState& input = program.input;
    if (input.atCommandLoop) {
        if (!unsavedWork(program)) endProgram(program);
        input.closing = Closing::Quitting;
        return 'q';
    }
    if (++input.leavingEvents <= kLeavingLimit) return Key::Esc;
    input.closing = Closing::Stuck;
    highlightedStatusMessage(program, " Leave this first to quit; closing the window again ends without saving. ");
    return Key::None;
}

KeyCode answerCloseRequest(Program& program) {
    InputState& input = program.input;
    if (input.closing != Closing::None) endProgram(program);  // closed again
    // Keys typed before the close must not answer Quit's questions.
    program.pc.flushKeyboard();
    input.typedAhead.clear();
    input.closing = Closing::Leaving;
    input.leavingEvents = 0;
    return leavingEvent(program);
}

}  // namespace

KeyCode nextKeyboardEvent(Program& program) {
    pc::Machine& machine = program.pc;
    InputState& input = program.input;
    const long step = input.script.stepsPlayed + 1;
    if (hostHooksBeforeStep(program, step)) endProgram(program);
    KeyCode key = Key::None;
    if (input.closing == Closing::Leaving) {
        key = leavingEvent(program);
    } else if (!input.typedAhead.empty()) {
        key = input.typedAhead.front();
        input.typedAhead.pop_front();
    }
    while (key == Key::None) {
        const bool mouse = mouseActive(program);
        if (!machine.waitForKeyOrClose(mouse)) {
            if (machine.closeRequested()) endProgram(program);
            if (machine.takeCloseRequest())
                key = answerCloseRequest(program);
            else if (mouse)
                key = mouseEvent(program);
            continue;
        }
        key = translateKey(machine.readKey());
        if (key == Key::CursorMoved || key == Key::RestartMark) key = Key::None;
    }
    input.script.stepsPlayed = step;
    machine.setTraceStep(step);
    recordEvent(program, key);
    return key;
}

KeyCode waitForCommandKey(Program& program) {
    for (;;) {
        KeyCode key = nextInputEvent(program);
        translateEvent(program, key);
        if (key >= 0x02 && key <= 0x80) return key;
    }
}

KeyCode waitForAnyKey(Program& program) {
    for (;;) {
        const KeyCode key = nextInputEvent(program);
        if (key > Key::CursorMoved) return key;
    }
}

bool escapePressed(Program& program) { return program.pc.directConsoleInput() == 0x1B; }

void delaySeconds(Program& program, double seconds) {
    const long ticks = static_cast<long>(std::fabs(seconds * pc::kTicksPerSecond));
    for (long i = 0; i < ticks; ++i) {
        const uint16_t start = program.pc.ticksLow();
        while (program.pc.ticksLow() == start) {
        }
    }
}

namespace {

// A real key waiting is read and consumed, ESC included. A close request
// ends the wait too, but waits for the next input event; while a close
// leaves the open command, every wait ends at once.
bool takeRealKey(Program& program) {
    pc::Machine& machine = program.pc;
    if (program.input.closing == Closing::Leaving || machine.closeRequestWaiting()) return true;
    if (!machine.keyWaiting()) return false;
    machine.readKey();
    return true;
}

// The rounds of the timed waits; a button going down ends them too.
void timedWait(Program& program, int rounds) {
    bool keyRead = takeRealKey(program);
    for (int round = 0;;) {
        if (keyRead) return;
        if (mouseActive(program) && mouseButtonPressed(program)) return;
        keyRead = takeRealKey(program);
        delaySeconds(program, 0.2);
        if (++round >= rounds) return;
        if (keyRead) return;
    }
}

}  // namespace

void shortWait(Program& program) { timedWait(program, 21); }

void strikeAnyKeyWait(Program& program) {
    statusMessage(program, "strike any key to continue ...");
    strikeAnyKeyWaitOnMessage(program);
}

void strikeAnyKeyWaitOnMessage(Program& program) {
    timedWait(program, 201);
    clearStatusLine(program);
}

bool detectMouse(Program& program) {
    // Without a vector there is no driver to ask.
    program.input.mousePresent = program.pc.mouseVectorSet() && program.pc.mouse.reset() == 0xFFFF;
    program.input.mouseButtons = 0;
    return program.input.mousePresent;
}

}  // namespace tolvane
