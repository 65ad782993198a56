/*
 * Changes the map window held in program.view, by direction keys, a menu, a zoom box or typed
 * numbers, and then has the map redrawn. Corners are 16-bit world coordinates from 0 to 32000, so
 * sums are clamped or checked in a wider type in most places before they are stored. The Move and
 * Zoom commands save the fresh picture after their own redraws, and later restores use that copy
 * to wipe help pages and boxes off the screen. Typed answers pass through two small readers that
 * refuse anything outside the world.
 */
#include "display/view_commands.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "display/geometry.h"
#include "display/map_view.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "input/cursor_movement.h"
#include "input/input_events.h"
#include "program.h"
#include "search/address_search_command.h"
#include "search/places_command.h"
#include "search/streets_command.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/popup_list.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"

namespace tolvane {

namespace {

// NaN fails both comparisons and is refused with the numbers out of range.
bool inWorld(double v) { return v >= 0 && v <= 32000; }

// Two numbers typed as "x,y" or "x y"; fewer than two count as out of range.
std::optional<std::pair<double, double>> readWorldPair(std::string text) {
    // With the comma turned into a space, one format reads both spellings. The text is a copy, so
    // the caller's string stays as typed, and anything after the second number is ignored.
    std::replace(text.begin(), text.end(), ',', ' ');
    double x = 0, y = 0;
    if (std::sscanf(text.c_str(), "%lf %lf", &x, &y) != 2 || !inWorld(x) || !inWorld(y)) return std::nullopt;
    return std::pair{x, y};
}

std::optional<double> readWorldNumber(const std::string& text) {
    double v = 0;
    // Only the number at the front counts: "500 m" is read as 500.
    if (std::sscanf(text.c_str(), "%lf ", &v) != 1 || !inWorld(v)) return std::nullopt;
    return v;
}

void refuse(Program& program, const char* message) {
    // The wait keeps the message on the screen until the user has had time to read it.
    highlightedStatusMessage(program, message);
    waitForAnyKey(program);
}

}  // namespace

// Turns the key into up to two directions, shifts the corners on each axis and redraws once, so a
// diagonal costs a single redraw. It does not save the picture; move_command does that after the
// call.
int move_half_screen(Program& program, KeyCode key) {
    highlightForKey(program, key);
    bool up = false, down = false, left = false, right = false;
    switch (key) {
        case '8':
        case Key::Up: up = true; break;
        case '2':
        case Key::Down: down = true; break;
        case '4':
        case Key::Left: left = true; break;
        case '6':
        case Key::Right: right = true; break;
        case '7':
        case Key::Home: up = left = true; break;
        case '9':
        case Key::PgUp: up = right = true; break;
        case '1':
        case Key::End: down = left = true; break;
        case '3':
        case Key::PgDn: down = right = true; break;
        default: return 0;
    }
    MapView& v = program.view;
    // Half sizes are whole numbers, and the far edge is rebuilt from twice the half: a window 4001
    // wide gives hw = 2000 and is 4000 wide after a sideways move.
    const int hw = static_cast<int>((v.x2 - v.x1) * 0.5);
    const int hh = static_cast<int>((v.y2 - v.y1) * 0.5);
    // The edge that leads the move is clamped first and the other is set from it, so the window
    // stops at the border without being squeezed. With y1 = 1000, y2 = 5000 and hh = 2000, up
    // gives 0..4000.
    if (up) {
        v.y1 = clamp_world(v.y1 - hh);
        v.y2 = static_cast<int16_t>(v.y1 + 2 * hh);
    }
    // Here y2 leads, as this move can run past 32000 and not past 0.
    if (down) {
        v.y2 = clamp_world(v.y2 + hh);
        v.y1 = static_cast<int16_t>(v.y2 - 2 * hh);
    }
    if (left) {
        v.x1 = clamp_world(v.x1 - hw);
        v.x2 = static_cast<int16_t>(v.x1 + 2 * hw);
    }
    if (right) {
        v.x2 = clamp_world(v.x2 + hw);
        v.x1 = static_cast<int16_t>(v.x2 - 2 * hw);
    }
    redraw_map(program);
    return 1;
}

// Shows the menu again until a choice returns. The list is wiped off the map before the choice is
// carried out, so what follows starts from a clean picture.
int move_command(Program& program) {
    Screen& screen = program.screen;
    for (;;) {
        const KeyCode answer = popupList(
            program, false, {" --- Move Map Display ---", "Used to adjust the map display."},
            {"Up    - redraw map up 1/2 screen", "Down  - redraw map down 1/2 screen",
             "Left  - redraw map left 1/2 screen", "Right - redraw map right 1/2 screen",
             "X,Y - redraw map at x,y coordinates", "Center map around cursor position", "Place   - find a place",
             "Intersection -of two streets", "Address -find a street address", "Help", "ESC "});
        restoreListArea(program);
        const KeyCode key = upperKey(answer);
        // The four half-screen items are passed on as the digit keys that move_half_screen knows;
        // 0 means some other choice.
        const KeyCode halfScreenKey = key == 'U' ? '8' : key == 'D' ? '2' : key == 'L' ? '4' : key == 'R' ? '6' : 0;
        if (halfScreenKey) {
            if (move_half_screen(program, halfScreenKey)) {
                save_map_image(screen);
                return 1;
            }
            continue;
        }
        switch (key) {
            case 'P':
                if (program.map.placeCount > 0) {
                    moveToPlace(program);
                } else {
                    statusMessage(program, "No places are in memory now - you need to read a place file first.");
                    waitForAnyKey(program);
                }
                return 1;
            case 'I': street_intersection_search(program); return 1;
            case 'A': addressSearch(program); return 1;
            case 'H':
                showHelpFile(program, "move.hlp");
                // The help page covered the map, so the saved picture is put back before the loop
                // shows the menu again.
                restore_map_image(screen);
                break;
            case 'C':
                // A failed centring only adds a message; the map is redrawn and saved either way.
                if (!centre_on_cursor(program.view, program.view.cursor)) {
                    statusMessage(program, "The cursor is too close to the edge of the map to center correctly.");
                    waitForAnyKey(program);
                }
                redraw_map(program);
                save_map_image(screen);
                return 1;
            case 'X':
            // Both letters lead here because the item is labelled "X,Y".
            case 'Y': {
                const std::string text = askText(program, "Enter the X,Y Coordinates : ", 30);
                if (text.empty()) {
                    restore_map_image(screen);
                    return 0;
                }
                const auto point = readWorldPair(text);
                if (!point) {
                    refuse(program, "The numbers are out of range. <strike any key to continue>");
                    return 0;
                }
                WorldPoint& cursor = program.view.cursor;
                // readWorldPair let through only 0..32000, so both values fit in 16 bits.
                cursor = {trunc16(point->first), trunc16(point->second)};
                const MapView& v = program.view;
                // A cursor still inside the window needs no new map. The window is centred and
                // redrawn only when the typed point lies outside it.
                if (point_outside_rect(v.x1, v.y1, v.x2, v.y2, cursor.x, cursor.y) != 0) {
                    centre_on_cursor(program.view, cursor);
                    redraw_map(program);
                    save_map_image(screen);
                }
                return 1;
            }
            case Key::Esc: return 0;
            default: break;
        }
    }
}

// Here w and h are half the width and height of the box, measured from the cursor. Each pass draws
// the box, waits for a key, takes the box off and then acts on the key, so the box is gone before
// the map or help is drawn.
void zoom_command(Program& program) {
    constexpr const char* kZoomMenu = "Zoom: |+larger |-smaller |Zoom |Backwards zoom |Help |ESC ";
    // Counts the parts of kZoomMenu between bars from 0, with "Zoom:" as 0; it has to follow any
    // change in the order of that line.
    constexpr int kHelpWord = 5;
    Screen& screen = program.screen;
    MapView& v = program.view;
    const double aspect = viewAspect(screen.adapter);

    // A tenth of the window on each side of the cursor makes the first box a fifth of the window:
    // 10000 units wide gives w = 1000 and a box of 2000.
    int16_t h = static_cast<int16_t>((v.y2 - v.y1) * 0.1);
    int16_t w = static_cast<int16_t>((v.x2 - v.x1) * 0.1);
    // Half-width never starts below 50; the height then follows from the aspect, which is width
    // over height.
    if (w < 50) {
        w = 50;
        h = static_cast<int16_t>(50 / aspect);
    }
    setMenuLine(program.menu, kZoomMenu);
    drawMenuLine(program);

    for (;;) {
        // The position is kept from before the wait, since the cursor can move during it and the
        // box has to be removed from where it was drawn.
        const int16_t cx = program.view.cursor.x, cy = program.view.cursor.y;
        zoom_box(screen, v, cx, cy, w, h);
        const KeyCode key = nextKeyMovingCursor(program);
        // Scrolling redrew the whole map and took the box with it. A second zoom_box call would
        // then put a box on the new picture instead of removing one, so only the menu line is
        // drawn.
        if (program.settings.scroll && program.input.mapRedrawn) {
            program.input.mapRedrawn = false;
            drawMenuLine(program);
        } else {
            zoom_box(screen, v, cx, cy, w, h);
        }

        highlightForKey(program, key);
        switch (upperKey(key)) {
            case '+':
                w = clamp_world(static_cast<int32_t>(w * 1.25));
                // The half-width may grow to the full width of the window, so the box can be up to
                // twice as wide as the view.
                if (w > v.x2 - v.x1) w = static_cast<int16_t>(v.x2 - v.x1);
                h = static_cast<int16_t>(w / aspect);
                if (h > v.y2 - v.y1) h = static_cast<int16_t>(v.y2 - v.y1);
                break;
            case '-':
                // 1000 shrinks to 750, while 60 would give 45 and is held at 50.
                w = w * 0.75 > 50 ? static_cast<int16_t>(w * 0.75) : int16_t{50};
                h = static_cast<int16_t>(w / aspect);
                break;
            case 'Z':
                // 16-bit sums: the redraw's normalisation corrects the corners.
                v.x1 = static_cast<int16_t>(cx - w);
                v.y1 = static_cast<int16_t>(cy - h);
                v.x2 = static_cast<int16_t>(cx + w);
                v.y2 = static_cast<int16_t>(cy + h);
                redraw_map(program);
                save_map_image(screen);
                return;
            case 'B':
                // Twice as wide as the old window, centred on the cursor.
                w = clamp_world(v.x2 - v.x1);
                h = static_cast<int16_t>(w / aspect);
                v.x1 = clamp_world(int32_t{cx} - w);
                v.y1 = clamp_world(int32_t{cy} - h);
                v.x2 = clamp_world(int32_t{cx} + w);
                v.y2 = clamp_world(int32_t{cy} + h);
                redraw_map(program);
                save_map_image(screen);
                return;
            case 'H':
                showHelpFile(program, "zoom.hlp");
                restore_map_image(screen);
                setMenuLine(program.menu, kZoomMenu);
                // Marks Help as the current word again, after the menu line has been set up anew.
                program.menu.highlightedWord = kHelpWord;
                drawMenuLine(program);
                break;
            case Key::Esc: restore_map_image(screen); return;
            default: break;
        }
    }
}

namespace {

// The new window (nx, ny)-(nx2, ny2) of width W, pushed back inside the
// world when it reaches past 32000, then drawn.
void setBordersWindow(Program& program, double nx, double ny, double nx2, double ny2, int width) {
    const double aspect = viewAspect(program.screen.adapter);
    // The sums arrive as doubles, so a value too large for 16 bits is still seen here. A left edge
    // of 30000 with width 8000 reaches 38000 and is pushed back to 24000..32000. Each axis is
    // corrected separately.
    if (nx2 > 32000 || ny2 > 32000) {
        highlightedStatusMessage(program, "The map area out of range - correction made. <strike any key to continue>");
        if (nx2 > 32000) {
            nx2 = 32000;
            nx = 32000 - width;
        }
        if (ny2 > 32000) {
            ny2 = 32000;
            ny = 32000 - width / aspect;
        }
        waitForAnyKey(program);
    }
    MapView& v = program.view;
    v.x1 = trunc16(nx);
    v.y1 = trunc16(ny);
    v.x2 = trunc16(nx2);
    v.y2 = trunc16(ny2);
    redraw_map(program);
}

}  // namespace

// After help, an empty answer or a finished change the menu comes back, and the next prompt shows
// the new values because v refers to the live view. Esc or a refused number ends the command.
void borders_command(Program& program) {
    MapView& v = program.view;
    const double aspect = viewAspect(program.screen.adapter);
    for (;;) {
        setMenuLine(program.menu, "Borders: |X,Y top left corner |Width of screen |Help |ESC");
        drawMenuLine(program);
        const KeyCode key = upperKey(menuAnswer(program));
        char prompt[100];
        if (key == Key::Esc) return;
        if (key == 'H') {
            showHelpFile(program, "borders.hlp");
            restore_map_image(program.screen);
        } else if (key == 'X') {
            std::snprintf(prompt, sizeof prompt, "Old X,Y: %-d, %-d     Enter new X,Y: ", v.x1, v.y1);
            const std::string text = askText(program, prompt, 20);
            if (text.empty()) continue;
            const auto corner = readWorldPair(text);
            if (!corner) {
                refuse(program, "The numbers are out of range.   <strike any key to continue>");
                return;
            }
            // The width is kept and the height is worked out anew from width and aspect, not taken
            // from the old window.
            const int width = v.x2 - v.x1;
            const auto [nx, ny] = *corner;
            setBordersWindow(program, nx, ny, nx + width, width / aspect + ny, width);
        } else if (key == 'W') {
            std::snprintf(prompt, sizeof prompt, "Old screen width: %-d     Enter new width: ", v.x2 - v.x1);
            const std::string text = askText(program, prompt, 10);
            if (text.empty()) continue;
            const auto newWidth = readWorldNumber(text);
            if (!newWidth) {
                refuse(program, "The number is out of range. <strike any key to continue>");
                return;
            }
            // Any fraction is dropped. The top-left corner stays unless the new size passes 32000:
            // a left edge of 10000 and width 8000 give 10000..18000.
            const int width = static_cast<int>(*newWidth);
            setBordersWindow(program, v.x1, v.y1, double(v.x1) + width, width / aspect + v.y1, width);
        }
    }
}

}  // namespace tolvane
