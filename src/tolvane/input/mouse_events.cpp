/*
 * Turns mouse presses and movement into key codes. mouseEvent looks for a press first, moves the
 * map cursor to where it happened, and lets keyOfClick choose the key from the menu state; without
 * a press, movement over the map becomes CursorMoved. The timed waits use mouseButtonPressed
 * instead, which uses up presses without making a key.
 */
#include "input/mouse_events.h"

#include "display/map_view.h"
#include "program.h"
#include "ui/status_line.h"

namespace tolvane {

namespace {

// The text cell under a frame pixel: 80 columns of 8 pixels, rows of the
// adapter's character height.
struct Cell {
    int row, column;
};

Cell cellAt(const Screen& screen, int x, int y) { return {y / (screen.ega() ? 14 : 8), x / 8}; }

// Puts the map cursor under the pointer when the pointer is over the map
// area; true when the cursor moved.
bool moveCursorToPointer(Program& program, int x, int y) {
    const Screen& screen = program.screen;
    // Without EGA the map's logical grid has half the pointer's horizontal resolution; cellAt
    // takes the unhalved x.
    const int logicalX = screen.ega() ? x : x / 2;
    const MapArea& area = screen.mapArea;
    if (logicalX < area.left || logicalX > area.right || y < area.top || y > area.bottom) return false;
    const WorldPoint at = worldAtScreen(program.view, logicalX - area.left, y - area.top);
    // No event when the pointer stays within the same world point.
    if (at == program.view.cursor) return false;
    program.view.cursor = at;
    return true;
}

}  // namespace

bool mouseActive(const Program& program) { return program.input.mousePresent && program.input.mouseOn; }

KeyCode keyOfClick(Program& program, int x, int y, int button) {
    if (button == pc::kRightButton) return Key::Esc;
    const MenuState& menu = program.menu;
    const Cell cell = cellAt(program.screen, x, y);
    // An open pop-up hides the menu line from clicks: a left click outside its items gives Enter,
    // even on the status row.
    if (menu.popupCount > 0) {
        const int item = cell.row - menu.popupFirstRow;
        if (item >= 0 && item < menu.popupCount && cell.column >= menu.popupLeft &&
            cell.column < menu.popupLeft + menu.popupWidth && menu.popupKeys[item] != Key::None)
            return menu.popupKeys[item];
    } else if (menu.shownOnStatusLine && cell.row == kStatusRow) {
        // Word 0 is leading text without a key. If it has 5 characters and word 1 has 4, columns 5
        // to 8 give hotKeys[1].
        int column = static_cast<int>(menu.words[0].size());
        for (int i = 1; i <= menu.wordCount(); ++i) {
            const int end = column + static_cast<int>(menu.words[i].size());
            if (cell.column >= column && cell.column < end) return menu.hotKeys[i];
            column = end;
        }
    }
    return Key::Enter;
}

KeyCode mouseEvent(Program& program) {
    pc::Mouse& mouse = program.pc.mouse;
    program.input.mouseButtons = mouse.status().buttons;
    for (const int button : {pc::kLeftButton, pc::kRightButton}) {
        const pc::Mouse::Status press = mouse.takePresses(button);
        if (press.buttons == 0) continue;
        // Drops the movement that led to the click, so it does not follow as a separate
        // CursorMoved.
        mouse.takeMoved();
        moveCursorToPointer(program, press.x, press.y);
        return keyOfClick(program, press.x, press.y, button);
    }
    if (!mouse.takeMoved()) return Key::None;
    const pc::Mouse::Status now = mouse.status();
    return moveCursorToPointer(program, now.x, now.y) ? Key::CursorMoved : Key::None;
}

bool mouseButtonPressed(Program& program) {
    pc::Mouse& mouse = program.pc.mouse;
    bool pressed = false;
    // Asks both buttons even after a hit; a press left over would become a key at the next input
    // event.
    for (const int button : {pc::kLeftButton, pc::kRightButton}) pressed |= mouse.takePresses(button).buttons > 0;
    program.input.mouseButtons = mouse.status().buttons;
    return pressed;
}

}  // namespace tolvane
