/*
 * Runs the place setup list and writes the answers into the program's settings. The choices that
 * show places go through one helper, which sets the mode and pattern and then lets the user pick a
 * token. An empty pattern, the help text or an unknown key leads back to the list; the other
 * answers leave the command. Nothing here redraws the map.
 */
#include "search/place_display_command.h"

#include <string>

#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "ui/choosers.h"
#include "ui/help_viewer.h"
#include "ui/popup_list.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"

namespace tolvane {

namespace {

constexpr int kTypeEntry = 5;   // a place type has at most 5 characters
constexpr int kNameEntry = 29;  // a place name at most 29

// The message stays on the status line until a key is struck.
void confirm(Program& program, const char* message) {
    statusMessage(program, message);
    waitForAnyKey(program);
}

// Shows the places of the mode from now on, with the token the user picks.
void showPlaces(Program& program, int mode, const std::string& pattern) {
    // Display mode and pattern are already stored when the token dialogue opens, so they hold
    // whatever is picked there.
    Settings& s = program.settings;
    s.placesShown = true;
    s.placeDisplayMode = mode;
    // When all places are shown the pattern plays no part, and the one stored earlier is left
    // alone.
    if (mode != kShowAllPlaces) s.placePattern.assign(pattern);
    choosePlaceToken(program);
    confirm(program, "Ok - The new token is ready to use.  <strike any key to continue>");
}

}  // namespace

void placeDisplaySetup(Program& program) {
    Settings& s = program.settings;
    for (;;) {
        const std::string printLine = s.printPlaceNames ? "P. Print place names [ON]  " : "P. Print place names [OFF] ";
        const KeyCode answer =
            popupList(program, true,
                      {" --- Setup Places ---", "Each time the screen is redrawn,", "these places will be displayed",
                       "with the token selected."},
                      {"A. display all places", "B. display one type only", "C. display only for name match",
                       "D. don't display places", printLine, "   Help information", "   ESC"});
        const KeyCode key = upperKey(answer);
        // Every answer that leaves takes the list away first, so that the
        // token dialogue's own list does not stand over half of it.
        switch (key) {
            case 'A':
                restoreListArea(program);
                showPlaces(program, kShowAllPlaces, {});
                return;
            case 'B':
            case 'C': {
                const std::string pattern = key == 'B'
                                                ? askText(program, "Enter the type of place: ", kTypeEntry)
                                                : askText(program, "Place Name Search - enter name: ", kNameEntry);
                // This break leaves the switch, not the loop: an empty answer changes no setting
                // and brings the list up again.
                if (pattern.empty()) break;
                restoreListArea(program);
                // The mode must go with the question asked above, since the same pattern field
                // holds a type for B and a name for C.
                showPlaces(program, key == 'B' ? kShowPlacesOfType : kShowPlacesNamed, pattern);
                return;
            }
            case 'D':
                restoreListArea(program);
                // Just the switch is turned off; mode, pattern and token keep their values.
                s.placesShown = false;
                return;
            case 'P':
                restoreListArea(program);
                // The setting is flipped before the message is chosen, so the message names the
                // new state.
                s.printPlaceNames = !s.printPlaceNames;
                confirm(program, s.printPlaceNames ? "Print names set [ON].   <strike any key to continue>"
                                                   : "Print names set [OFF].   <strike any key to continue>");
                return;
            case 'H':
                showHelpFile(program, "set_pl.hlp");
                // The help text is replaced by the saved map before the loop puts the list up
                // again.
                restore_map_image(program.screen);
                break;
            case Key::Esc: restore_map_image(program.screen); return;
            default: break;
        }
    }
}

}  // namespace tolvane
