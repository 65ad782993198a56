/*
 * Runs the place search list and its actions. A listing writes the matching places in the view to
 * a text page, then can draw them as tokens under display settings that are borrowed and put back.
 * Moving to a place instead steps through the matches on the whole map, recentring the view where
 * needed. Both filter with the same rule. Drawings on the map stay temporary until the screen
 * image is saved, since later restores bring back the last saved image.
 */
#include "search/places_command.h"

#include <cstdio>
#include <string>

#include "display/map_view.h"
#include "display/primitives.h"
#include "display/redraw_ui.h"
#include "display/street_names_ui.h"
#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "search/place_search.h"
#include "ui/choosers.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/popup_list.h"
#include "ui/status_line.h"
#include "ui/text_copies.h"
#include "ui/text_entry.h"
#include "ui/text_window.h"

namespace tolvane {

namespace {

constexpr int kTypeEntry = 5;   // a place type has at most 5 characters
constexpr int kNameEntry = 29;  // a place name at most 29

// The box around a place found, and the rectangle that takes it away.
constexpr int kBoxReach = 10;
// Two pixels more than the box's reach on each side, so the restored rectangle extends past the
// box's corners.
constexpr int kRestoreReach = 12;

// The format must contain exactly one %s and no other conversion, because one string is passed.
// Results longer than 159 characters are cut to fit the buffer.
std::string formatted(const char* format, const std::string& text) {
    char line[160];
    std::snprintf(line, sizeof line, format, text.c_str());
    return line;
}

// What a listing asks: which places (mode and pattern) under which header.
struct Listing {
    // One of the place display modes; it decides whether the pattern is compared with types, with
    // names or not at all.
    int mode;
    // Left empty when all places are listed.
    std::string pattern;
    std::string header;
};

// The places of the listing that lie in the view, one name a line; then,
// when the user wants them, their tokens over the map in a token of the
// user's choice. True when the places were shown (the command ends),
// false to go back to the menu.
bool listPlaces(Program& program, const Listing& listing) {
    Screen& screen = program.screen;
    Settings& settings = program.settings;
    const MapData& map = program.map;
    startTextPage(program);
    writePageLine(program, "----------");
    writePageLine(program, listing.header);
    int count = 0;
    for (int i = 0; i < map.placeCount; ++i) {
        const Place& place = map.places[i];
        // The pattern is tested before the view; a place must pass both to be written and counted.
        if (!placeTakesPart(place, listing.mode, listing.pattern)) continue;
        if (!point_in_view(program.view, place.x, place.y)) continue;
        writePageLine(program, place.name.view());
        ++count;
    }
    if (count == 0) writePageLine(program, "*** Nothing Found ***");
    strikeAnyKeyWait(program);
    // The page stays up until a key is struck; then the map has to come back, because the question
    // and the tokens belong over it.
    restore_map_image(screen);
    // With nothing found the question is not asked, and the caller gets false at once.
    if (count == 0 || !yesNoQuestion(program, "Do you want to display the places found?")) return false;

    // The user's own display settings are saved before the token dialogue and the lines after it
    // change them. Saved any later, the listing's token or mode would be what restorePlaceDisplay
    // brings back.
    savePlaceDisplay(settings);
    choosePlaceToken(program);
    statusMessage(program, "Generating places - one moment ...");
    settings.placeDisplayMode = listing.mode;
    if (listing.mode != kShowAllPlaces) settings.placePattern.assign(listing.pattern);
    // draw_places gets just the program, so the listing's mode and pattern have to be in the
    // settings by now.
    const int drawn = draw_places(program);
    const std::string question =
        listing.mode == kShowPlacesNamed
            ? std::string("Do you want to save the screen?")
            : formatted("--- Found: %s place(s) --- Do you want to save the screen?", std::to_string(drawn));
    // Yes makes the tokens part of the saved image, so later restores keep them; no brings back
    // the map without them. The settings are put back either way.
    if (yesNoQuestion(program, question))
        save_map_image(screen);
    else
        restore_map_image(screen);
    restorePlaceDisplay(settings);
    return true;
}

// The place names written beside the tokens now on the map, kept if the
// user wants them.
void printPlaceNamesOnMap(Program& program) {
    Screen& screen = program.screen;
    print_place_names(program);
    // The frame is drawn after the names and before the question, so a saved image contains both.
    draw_map_frame(program);
    if (yesNoQuestion(program, "Do you want to save the names? "))
        save_map_image(screen);
    else
        restore_map_image(screen);
}

}  // namespace

void placesCommand(Program& program) {
    Screen& screen = program.screen;
    for (;;) {
        const KeyCode answer = popupList(
            program, false, {" --- Place Search ---"},
            {"Name - find a place by name.", "All  - list all places on screen.", "Type - list places by type.",
             "List - list places by name.", "Print place names on the map.", "Help information.", "ESC"});
        const KeyCode key = upperKey(answer);
        if (key == Key::Esc) {
            restore_map_image(screen);
            return;
        }
        // Help is handled ahead of restoreListArea because it replaces the screen and then
        // restores the full map image itself.
        if (key == 'H') {
            showHelpFile(program, "places.hlp");
            restore_map_image(screen);
            continue;
        }
        // The list goes before the map is searched, written on or listed.
        restoreListArea(program);
        switch (key) {
            case 'N': moveToPlace(program); return;
            // The result is not looked at here: listing all places ends the command even when
            // nothing was found, whereas the type and name listings return to the list on false.
            case 'A': listPlaces(program, {kShowAllPlaces, {}, "List of All Places (on the screen):"}); return;
            case 'T': {
                const std::string type = askText(program, "Enter the type of place: ", kTypeEntry);
                // An empty answer leaves the switch only, and the loop shows the list again.
                if (type.empty()) break;
                if (listPlaces(program, {kShowPlacesOfType, type, formatted("List of Places by type <%s>:", type)}))
                    return;
                break;
            }
            case 'L': {
                const std::string name = askText(program, "Place Name Search - enter name: ", kNameEntry);
                if (name.empty()) break;
                if (listPlaces(program, {kShowPlacesNamed, name, formatted("Place Name Search <%s>:", name)})) return;
                break;
            }
            case 'P': printPlaceNamesOnMap(program); return;
            default: break;
        }
    }
}

// Visits the matches in index order. For a place outside the view the order of steps matters:
// cursor, recentring, redraw, save, and only then the box, so that the saved image is the new map
// without a box on it.
void moveToPlace(Program& program) {
    Screen& screen = program.screen;
    MapData& map = program.map;
    const std::string name = askText(program, "Move to a Place - enter name: ", kNameEntry);
    if (name.empty()) return;
    const std::string header = formatted("Move to a Place (Search) <%s>:", name);
    copyTextLine(program, "----------");
    copyTextLine(program, header);

    int found = 0;
    for (int i = 0; i < map.placeCount; ++i) {
        const Place& place = map.places[i];
        if (!placeTakesPart(place, kShowPlacesNamed, name)) continue;
        program.view.cursor = {place.x, place.y};
        if (!point_in_view(program.view, place.x, place.y)) {
            centre_on_cursor(program.view, program.view.cursor);
            redraw_map(program);
            // Without this the rectangle restored after the key would come from the map as it was
            // before recentring.
            save_map_image(screen);
        }
        // world_to_screen overwrites its arguments, so it works on copies and the place keeps its
        // world coordinates.
        int16_t sx = place.x, sy = place.y;
        world_to_screen(program.view, sx, sy);
        // For a place at screen 200, 150 the box runs from 190, 140 to 210, 160, and the rectangle
        // restored later from 188, 138 to 212, 162.
        draw_double_frame(screen, int16_t(sx - kBoxReach), int16_t(sy - kBoxReach), int16_t(sx + kBoxReach),
                          int16_t(sy + kBoxReach), screen.colourTable[14]);
        const std::string line = place.name.str() + "  <Continue> or <ESC to stop>";
        statusMessage(program, line);
        copyTextLine(program, line);
        const KeyCode key = waitForAnyKey(program);
        restore_map_rect(screen, sx - kRestoreReach, sy - kRestoreReach, sx + kRestoreReach, sy + kRestoreReach);
        // Stopping here leaves cursor and view at this place and skips the message below.
        if (key == Key::Esc) return;
        ++found;
    }
    // Reached only after the whole list was walked, so 0 means that no name matched.
    if (found == 0) {
        highlightedStatusMessage(program, "Nothing found on the map. <strike any key to continue>");
        copyTextLine(program, header);
        waitForAnyKey(program);
    }
}

}  // namespace tolvane
