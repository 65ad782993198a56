/*
 * Moves the map cursor by key and draws its cross. nextKeyMovingCursor pulls input events, lets
 * translateEvent change each one, passes it to handleCursorMovement and returns the first that is
 * not None, so callers receive movement keys too. nextCommandKey wraps that wait in the close
 * state that the input events consult. The step key, the redraw flag and the last cross position
 * are kept in InputState between calls.
 */
#include "input/cursor_movement.h"

#include "display/map_view.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "ui/menu_line.h"

namespace tolvane {

// The added 1 keeps a chosen step from truncating to 0 in a narrow window. At width 1000, F1 gives
// 101 and F10 gives 1 + 1 = 2; before a function key is chosen the step is 20.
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
    // Taken from the width alone and used for both axes.
    const int step = cursorStep(view.x2 - view.x1, input.cursorStepKey);
    int dx = 0, dy = 0;
    switch (key) {
        case Key::Up:
        case '8': dy = -step; break;
        case Key::Down:
        case '2': dy = step; break;
        case Key::Left:
        case '4': dx = -step; break;
        case Key::Right:
        case '6': dx = step; break;
        case Key::Home:
        case '7':
            dx = -step;
            dy = -step;
            break;
        case Key::PgUp:
        case '9':
            dx = step;
            dy = -step;
            break;
        case Key::End:
        case '1':
            dx = -step;
            dy = step;
            break;
        case Key::PgDn:
        case '3':
            dx = step;
            dy = step;
            break;
        default: return;
    }
    WorldPoint& cursor = program.view.cursor;
    const auto newX = static_cast<int16_t>(cursor.x + dx);
    const auto newY = static_cast<int16_t>(cursor.y + dy);
    // Reset only for movement keys; any other key has returned above and leaves the flag of the
    // last move.
    input.mapRedrawn = false;
    if (!point_in_view(view, newX, newY)) {
        if (!program.settings.scroll) return;
        cursor.x = newX;
        cursor.y = newY;
        centre_on_cursor(view, cursor);
        redraw_map(program);  // the map moves under the cursor
        input.mapRedrawn = true;
    }
    cursor.x = newX;
    cursor.y = newY;
}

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
    // Both arms include d = 0, so the centre pixel is inverted twice and keeps its map colour.
    for (int d = -reach; d <= reach; ++d) plotInArea(x, y + d);
    for (int d = -reach; d <= reach; ++d) plotInArea(x + d, y);
}

KeyCode nextKeyMovingCursor(Program& program) {
    KeyCode key = Key::None;
    while (key == Key::None) {
        key = nextInputEvent(program);
        translateEvent(program, key);
        handleCursorMovement(program, key);
    }
    return key;
}

KeyCode nextCommandKey(Program& program) {
    InputState& input = program.input;
    // Back at the loop after Quit was answered No, or after the user left a
    // command that a close could not leave: the next close starts afresh.
    if (input.closing != Closing::Leaving) input.closing = Closing::None;
    // Set only around the wait: leavingEvent reads it to answer a close with the Quit key here and
    // with ESC inside a command.
    input.atCommandLoop = true;
    const KeyCode key = nextKeyMovingCursor(program);
    input.atCommandLoop = false;
    return key;
}

}  // namespace tolvane
