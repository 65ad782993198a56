/*
 * Puts a movable, tiltable text on the map picture. labelCommand takes the text from the place or
 * street under the cursor and insertText from the keyboard; both then run labelTool. There the
 * text floats: for each key it is erased and drawn again at the cursor, with slopeAfterKey giving
 * the tilt and setColor the colour. Only saving the map picture makes it stay, while ESC puts the
 * saved picture back.
 */
#include "ui/label_command.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "display/map_view.h"
#include "display/primitives.h"
#include "display/redraw_ui.h"
#include "display/street_names_ui.h"
#include "display/video_layer.h"
#include "input/cursor_movement.h"
#include "input/input_events.h"
#include "program.h"
#include "search/identify.h"
#include "ui/choosers.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/popup_list.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"

namespace tolvane {

namespace {

constexpr const char* kToolMenu = "Label/Insert Text: |Up |Down |Vert |Horz |-set |Erase |Save |@Help |ESC ";
// The word's position in kToolMenu, with Up as 1; it has to follow changes to the order of that
// menu.
constexpr int kSetWord = 5;  // "-set"
constexpr int kSolidBlock = 127;

void drawAtCursor(Program& program, std::string_view text, double slope) {
    // The conversion overwrites its arguments, so it works on copies and the cursor itself stays
    // in map coordinates.
    int16_t x = program.view.cursor.x, y = program.view.cursor.y;
    world_to_screen(program.view, x, y);
    draw_text_sloped(program.screen, x, y, text, slope, 1, 1);
}

void showToolMenu(Program& program) {
    setMenuLine(program.menu, kToolMenu);
    drawMenuLine(program);
}

// Skips events without a key, so labelTool redraws only when there is something to handle.
KeyCode nextKey(Program& program) {
    KeyCode key = Key::None;
    while (key == Key::None) key = nextInputEvent(program);
    return key;
}

// Blackens the cells the text covers at the cursor and draws the streets
// through them again.
void eraseUnder(Program& program, std::string_view text, double slope) {
    Screen& screen = program.screen;
    // Takes the floating text off first; otherwise it would become part of the picture saved
    // below.
    restore_map_image(screen);
    const int colour = screen.textColour;
    screen.textColour = 0;
    // As many blocks as the text has characters, drawn at the same slope, cover the same cells.
    // Colour 0 makes them black.
    drawAtCursor(program, std::string(text.size(), char(kSolidBlock)), slope);
    statusMessage(program, "Erasing -one moment please- ");
    // Saved once with the black cells and again after the streets are drawn, so the final picture
    // holds both.
    save_map_image(screen);
    redraw_streets_only(program);
    save_map_image(screen);
    screen.textColour = colour;
}

}  // namespace

// Up lowers the slope and Down raises it, in steps that grow with the tilt: from 0, Up gives -0.5,
// then -0.5 - 0.5 - 0.55 = -1.55. The steps do not undo each other, since Down from -0.5 gives
// 0.55; Horz is the way back to 0. Vert sets -1000 but leaves a slope of 999 or more in either
// direction as it is, so a steep street name keeps its sign.
double slopeAfterKey(double slope, KeyCode key) {
    switch (upperKey(key)) {
        case 'U': return slope - 0.5 - 1.1 * std::fabs(slope);
        case 'D': return slope + 0.5 + 1.1 * std::fabs(slope);
        case 'V': return std::fabs(slope) >= 999 ? slope : -1000;
        case 'H': return 0;
        default: return slope;
    }
}

void labelTool(Program& program, std::string_view text, double slope, int colour, std::string_view helpFile) {
    Screen& screen = program.screen;
    showToolMenu(program);
    screen.textColour = colour;
    drawAtCursor(program, text, slope);
    for (;;) {
        KeyCode key = nextKey(program);
        handleCursorMovement(program, key);
        // The menu translation first, so that Enter on Up, Down, Vert or
        // Horz tilts the text as the word's key does.
        translateEvent(program, key);
        slope = slopeAfterKey(slope, key);
        // The old text must go before the new one is drawn, because the cursor, the slope or both
        // may have changed above.
        erase_last_text(screen);
        drawAtCursor(program, text, slope);
        highlightForKey(program, key);
        switch (upperKey(key)) {
            case '@':
                showHelpFile(program, helpFile);
                // The help pages covered the map, so the saved picture, which does not contain the
                // floating text, comes back first.
                restore_map_image(screen);
                drawAtCursor(program, text, slope);  // in the colour chosen so far
                showToolMenu(program);
                break;
            case '-':
                // setColor changes screen.textColour itself, so the text is drawn again to show
                // the new colour. The menu line is set up anew with "-set" highlighted, and this
                // must happen before drawMenuLine.
                setColor(program);
                setMenuLine(program.menu, kToolMenu);
                program.menu.highlightedWord = kSetWord;
                erase_last_text(screen);
                drawAtCursor(program, text, slope);
                drawMenuLine(program);
                break;
            case 'E': eraseUnder(program, text, slope); return;
            case Key::Esc: restore_map_image(screen); return;
            case 'S':
                clearStatusLine(program);
                // The text was already drawn for this key further up, so saving the screen as it
                // stands makes it part of the map picture.
                save_map_image(screen);
                return;
            default: break;
        }
    }
}

// The sign of textColour carries reverse video and its size the colour: with -4, Normal gives 4,
// and choosing colour 9 gives -9, still reversed.
void setColor(Program& program) {
    int& colour = program.screen.textColour;
    bool keep = false;
    for (;;) {
        const bool reverse = colour < 1;
        const KeyCode key = popupList(program, keep, {" --- Set Color ---"},
                                      {reverse ? "Normal" : "Normal [ON]",
                                       reverse ? "Reverse Video [ON]" : "Reverse Video     ", "Color select", "ESC"});
        keep = true;
        switch (upperKey(key)) {
            case 'N': colour = std::abs(colour); break;
            case 'R': colour = -std::abs(colour); break;
            case 'C': {
                restoreListArea(program);
                const int chosen = chooseColour(program, std::abs(colour));
                colour = colour < 0 ? -chosen : chosen;
                // The colour list used the same area, so the next popupList call starts as the
                // first one did.
                keep = false;
                break;
            }
            case Key::Esc: restoreListArea(program); return;
            default: break;
        }
    }
}

void labelCommand(Program& program) {
    MapData& map = program.map;
    const int place = place_under_cursor(map, program.view);
    // The place is looked up first, so it wins where a place and a street both lie under the
    // cursor. Its name starts level, while a street's name starts at the slope of its segment.
    if (place >= 0) {
        restore_map_image(program.screen);
        labelTool(program, map.places[size_t(place)].name.view(), 0, program.settings.placeTokenColour, "label.hlp");
        return;
    }
    const int segment = street_on_screen_under_cursor(map, program.view);
    if (segment >= 0) {
        const std::string name(map.names[size_t(map.segments[size_t(segment)].nameIndex)].view());
        const double slope = segment_slope(program, segment);
        restore_map_image(program.screen);
        labelTool(program, name, slope, program.settings.streetNameColour, "label.hlp");
        return;
    }
    highlightedStatusMessage(program, "Nothing is under the cursor!   <strike any key to continue>");
    shortWait(program);
}

void insertText(Program& program) {
    statusMessage(program, "Enter text here: ");
    const std::string text = textEntry(program, 50);
    // An empty entry cancels: the map picture comes back and the label tool is not started.
    if (text.empty()) {
        restore_map_image(program.screen);
        return;
    }
    // Entry 4 is the one chooseColour lists as red. It is only the starting colour and can be
    // changed with "-set".
    labelTool(program, text, 0, program.screen.colourTable[4], "insert.hlp");
}

}  // namespace tolvane
