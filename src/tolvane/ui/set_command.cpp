/*
 * Runs the two settings lists as loops around popupList. Each round builds the item texts from the
 * current values, so a switched setting shows its new state when the list is drawn again over the
 * old one. The upper-cased answer selects the action, and keepSelection leaves the highlight on
 * the item just used. Setup Streets does not come back to the first list: its ESC ends setCommand
 * as well.
 */
#include "ui/set_command.h"

#include <string>
#include <vector>

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "search/place_display_command.h"
#include "ui/choosers.h"
#include "ui/help_viewer.h"
#include "ui/popup_list.h"
#include "ui/status_line.h"
#include "ui/text_copies.h"

namespace tolvane {

namespace {

// onOff("Grid ", true) gives "Grid [ON] ". The street types pass "[ON]  " with two spaces, as long
// as "[OFF] ", so their rows keep one length in both states. The Borders row is the widest of its
// list at 38 characters, and a shorter ending would make the frame a column narrower than the one
// already on the screen.
std::string onOff(const char* text, bool on, const char* onEnd = "[ON] ", const char* offEnd = "[OFF] ") {
    return std::string(text) + (on ? onEnd : offEnd);
}

// Switching off needs no check, but switching on requires a ready printer; otherwise the setting
// stays off and a message is shown.
void switchPrinter(Program& program) {
    Settings& s = program.settings;
    if (s.printer) {
        s.printer = false;
    } else if (printerReady(program)) {
        s.printer = true;
    } else {
        highlightedStatusMessage(program, "Printer is not ON (or attached correctly). <strike any key to continue>");
        shortWait(program);
    }
}

// The grid is part of the saved map picture, so removing it takes a full redraw. To add it, the
// picture is restored first, which clears the list off the screen, then the grid is drawn and the
// result saved. Saving without that restore would fix the list into the map.
void switchGrid(Program& program) {
    Settings& s = program.settings;
    Screen& screen = program.screen;
    if (s.grid) {
        s.grid = false;
        redraw_map(program);
    } else {
        restore_map_image(screen);
        s.grid = true;
        draw_grid(program);
        save_map_image(screen);
    }
}

}  // namespace

void setCommand(Program& program) {
    Settings& s = program.settings;
    bool keepSelection = false;  // each visit starts on the first item
    for (;;) {
        const KeyCode answer = popupList(
            program, keepSelection, {" --- Set Parameters ---"},
            {"Street Parameters ", "Place  Parameters", onOff("Compass ", s.compass), onOff("Mile scale ", s.mileScale),
             onOff("*Printer ", s.printer), onOff("&File send ", s.fileSend), onOff("-Scroll ", s.scroll),
             onOff("Grid ", s.grid), "Help Information", "ESC -return to main menu"});
        keepSelection = true;
        switch (upperKey(answer)) {
            // The list is taken off before the next one opens, because popupList replaces the
            // stored rectangle that restoreListArea depends on.
            case 'S':
                restoreListArea(program);
                setupStreets(program);
                return;
            case 'P':
                restoreListArea(program);
                placeDisplaySetup(program);
                // popupSelection is shared by all pop-up lists, so after another dialogue the old
                // index cannot be relied on and the list starts at its first item.
                keepSelection = false;
                break;
            case 'C': s.compass = !s.compass; break;
            case 'M': s.mileScale = !s.mileScale; break;
            case '&': s.fileSend = !s.fileSend; break;
            case '-': s.scroll = !s.scroll; break;
            case '*': switchPrinter(program); break;
            case 'G': switchGrid(program); break;
            case 'H':
                showHelpFile(program, "set.hlp");
                // The whole picture is put back here, not just the list's area; the next round of
                // the loop draws the list again.
                restore_map_image(program.screen);
                break;
            case Key::Esc: restoreListArea(program); return;
            default: break;
        }
    }
}

void setupStreets(Program& program) {
    Settings& s = program.settings;
    MapData& map = program.map;
    bool keepSelection = false;
    // Remembers that a redraw is due, so several switches cost one redraw on ESC. Switching a type
    // off and on again still counts as a change.
    bool typeChanged = false;
    for (;;) {
        const std::vector<std::string> items = {
            s.printStreetNames ? "Print street names [ON] " : "Print Street names [OFF] ",
            onOff("Highways (type 0) ", map.showType[0]),
            onOff("Side streets (type 1) ", map.showType[1], "[ON]  "),
            onOff("Borders (dotted lines) (type 2) ", map.showType[2], "[ON]  "),
            "F1  -help Information",
            "ESC"};
        const KeyCode answer = popupList(
            program, keepSelection,
            {" --- Setup Streets ---", "Each time the screen is redrawn,", "these features will be displayed."}, items);
        keepSelection = true;
        const KeyCode key = upperKey(answer);
        switch (key) {
            case 'P':
                s.printStreetNames = !s.printStreetNames;
                // A colour is asked for only when the names are switched on; switching them off
                // leaves the stored colour alone.
                if (s.printStreetNames) {
                    restoreListArea(program);
                    s.streetNameColour = chooseColour(program, s.streetNameColour);
                    keepSelection = false;
                }
                break;
            case 'H':
            case 'S':
            case 'B': {
                // The key is already in upper case here, and the three case labels leave 'B' as
                // the only one for the last branch.
                const int type = key == 'H' ? kHighway : key == 'S' ? kSideStreet : kDottedLine;
                map.showType[type] = !map.showType[type];
                applyTypeFilter(map);
                typeChanged = true;
                break;
            }
            case Key::F1:
                showHelpFile(program, "set_st.hlp");
                restore_map_image(program.screen);
                break;
            case Key::Esc:
                if (typeChanged) main_map(program);
                restoreListArea(program);
                return;
            default: break;
        }
    }
}

}  // namespace tolvane
