/*
 * Turns events into command keys and cursor moves, draws the cursor cross, and provides the waits
 * behind the "strike any key" messages. Function keys only choose a step size, which later
 * movement keys use; a move out of the window either scrolls the map or is dropped. Command keys
 * come through nextInputEvent, while the timed waits read the machine's keyboard directly. The
 * mapRedrawn flag tells the command loop that the old cross went with the old picture.
 */
#include "shell/input_events.h"

#include <cmath>

#include "program.h"
#include "ui/menu_line.h"
#include "ui/status_line.h"

namespace tolvane {

KeyCode nextInputEvent(Program& program) { return nextScriptStep(program); }

KeyCode waitForCommandKey(Program& program) {
    for (;;) {
        KeyCode key = nextInputEvent(program);
        translateEvent(program, key);
        // The test follows the translation; a key outside this range is dropped and the wait goes
        // on.
        if (key >= 0x02 && key <= 0x80) return key;
    }
}

KeyCode waitForAnyKey(Program& program) {
    for (;;) {
        const KeyCode key = nextInputEvent(program);
        if (key > Key::CursorMoved) return key;
    }
}

// The step is a share of the window's width in world units, so it covers about the same part of
// the screen at each zoom. For a width of 1000, F1 gives 100 + 1 = 101, F10 gives 1 + 1 = 2, and
// any other key gives 20. The table index needs F1 to F10 to have consecutive codes.
int cursorStep(int windowWidth, KeyCode stepKey) {
    static constexpr double kFractions[10] = {0.1, 0.065, 0.04, 0.03, 0.02, 0.014, 0.01, 0.007, 0.004, 0.0015};
    if (stepKey < Key::F1 || stepKey > Key::F10) return static_cast<int>(windowWidth * 0.02);
    return static_cast<int>(windowWidth * kFractions[stepKey - Key::F1]) + 1;
}

void handleCursorMovement(Program& program, KeyCode key) {
    InputState& input = program.input;
    MapView& view = program.view;
    if (key >= Key::F1 && key <= Key::F10) {
        input.cursorStepKey = key;
        return;
    }
    const int step = cursorStep(view.x2 - view.x1, input.cursorStepKey);
    int dx = 0, dy = 0;
    switch (key) {
        case Key::Up: case '8': dy = -step; break;
        case Key::Down: case '2': dy = step; break;
        case Key::Left: case '4': dx = -step; break;
        case Key::Right: case '6': dx = step; break;
        case Key::Home: case '7': dx = -step; dy = -step; break;
        case Key::PgUp: case '9': dx = step; dy = -step; break;
        case Key::End: case '1': dx = -step; dy = step; break;
        case Key::PgDn: case '3': dx = step; dy = step; break;
        default: return;
    }
    WorldPoint& cursor = program.map.cursor;
    const auto newX = static_cast<int16_t>(cursor.x + dx);
    const auto newY = static_cast<int16_t>(cursor.y + dy);
    input.mapRedrawn = false;
    if (!point_in_view(view, newX, newY)) {
        // Without scroll mode the cursor stays at its old place when the step would leave the
        // window.
        if (!program.settings.scrollMode) return;
        // The cursor is set before centring, because centre_on_cursor gets the new centre from
        // program.map.cursor.
        cursor.x = newX;
        cursor.y = newY;
        centre_on_cursor(program);
        redraw_map(program);  // the map moves under the cursor
        input.mapRedrawn = true;
    }
    cursor.x = newX;
    cursor.y = newY;
}

// The cross is drawn with XOR, so a second call at the same point and view removes it. Each pixel
// is clipped to the map area, which keeps the cross off the rest of the screen. Both arms plot the
// centre, so it is inverted twice and keeps the map's colour.
void drawMapCursor(Program& program, int16_t x, int16_t y) {
    world_to_screen(program.view, x, y);
    InputState& input = program.input;
    input.cursorScreenX = x;
    input.cursorScreenY = y;
    const MapArea& area = program.screen.mapArea;
    const int reach = program.screen.ega() ? 8 : 4;
    auto plotInArea = [&](int px, int py) {
        if (px >= area.left && px <= area.right && py >= area.top && py <= area.bottom)
            plot_pixel(program.screen, px, py, XOR_COLOUR);
    };
    for (int d = -reach; d <= reach; ++d) plotInArea(x, y + d);
    for (int d = -reach; d <= reach; ++d) plotInArea(x + d, y);
}

void delaySeconds(Program& program, double seconds) {
    // The fraction is cut off: at the PC's 18.2 ticks a second, 0.2 seconds is 3.64 and becomes 3
    // ticks.
    const long ticks = static_cast<long>(std::fabs(seconds * pc::kTicksPerSecond));
    for (long i = 0; i < ticks; ++i) {
        const uint16_t start = program.pc.ticksLow();
        // Only a change of the counter is awaited, so its wrap from 65535 to 0 does no harm.
        while (program.pc.ticksLow() == start) {
        }
    }
}

namespace {

// A real key waiting is read and consumed, ESC included.
bool takeRealKey(pc::Machine& machine) {
    if (!machine.keyWaiting()) return false;
    machine.readKey();
    return true;
}

// The rounds of the timed waits. The mouse could end them too, but after
// start-up it is always absent, and this machine has no mouse driver at all.
void timedWait(Program& program, int rounds) {
    // A key that is already waiting ends the wait at once. One found inside the loop still lets
    // its 0.2 second delay pass. The key is consumed, so it does not run as a command afterwards.
    bool keyRead = takeRealKey(program.pc);
    for (int round = 0;;) {
        if (keyRead) return;
        keyRead = takeRealKey(program.pc);
        delaySeconds(program, 0.2);
        if (++round >= rounds) return;
        if (keyRead) return;
    }
}

}  // namespace

// 21 rounds of 0.2 seconds are about 4 seconds at most; the 201 rounds of strikeAnyKeyWait are
// about 40.
void shortWait(Program& program) { timedWait(program, 21); }

void strikeAnyKeyWait(Program& program) {
    statusMessage(program, "strike any key to continue ...");
    timedWait(program, 201);
    clearStatusLine(program);
}

bool detectMouse(Program& program) {
    // The reset function of a driver would answer FFFF hex; without a vector
    // there is no driver to ask.
    program.input.mousePresent = program.pc.mouseVectorSet();
    program.input.mouseButtons = 0;
    return program.input.mousePresent;
}

}  // namespace tolvane
