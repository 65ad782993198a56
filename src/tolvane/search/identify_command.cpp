/*
 * Shows what lies under the cursor, first the place and then the street segment, and waits for a
 * key after each. Both steps look the item up, write its line, draw the name label over the map
 * and restore the saved map image at the end, so the label does not stay. Their 0 or 1 results
 * tell the caller whether anything was shown.
 */
#include "search/identify_command.h"

#include "display/video_layer.h"
#include "input/input_events.h"
#include "mapdata/place_text_ui.h"
#include "program.h"
#include "search/identify.h"
#include "ui/menu_line.h"
#include "ui/status_line.h"

namespace tolvane {

int identify_place(Program& program) {
    Screen& screen = program.screen;
    screen.textColour = program.settings.placeTokenColour;
    const int p = place_under_cursor(program.map, program.view);
    if (p < 0) return 0;
    const Place& place = program.map.places[static_cast<size_t>(p)];
    setMenuLine(program.menu, placeIdentityMenu(place));
    drawMenuLine(program);
    name_label(screen, program.view, program.view.cursor, place.name.view(), screen.colourTable[8]);
    const KeyCode key = waitForCommandKey(program);
    // T in either case opens the place's text and waits once more; other keys just end the
    // display.
    if (upperKey(key) == 'T') {
        showPlaceText(program, p);
        waitForAnyKey(program);
    }
    restore_map_image(screen);
    return 1;
}

int identify_street(Program& program) {
    Screen& screen = program.screen;
    MapData& map = program.map;
    screen.textColour = program.settings.streetNameColour;
    const int s = street_on_screen_under_cursor(map, program.view);
    if (s < 0) return 0;
    // When no record can be loaded, a default one takes its place, so the segment is still shown.
    const AddressRecord record = loadAddressRecord(program.files, program.pc.dos, s).value_or(AddressRecord{});
    statusMessage(program, streetIdentityLine(map, s, record, program.view.cursor));
    name_label(screen, program.view, program.view.cursor, streetNameOf(map, map.segments[static_cast<size_t>(s)]),
               screen.colourTable[8]);
    waitForAnyKey(program);
    restore_map_image(screen);
    return 1;
}

void identify(Program& program) {
    const int place = identify_place(program);
    // The street is looked up even when a place was found, since both can lie under one cursor.
    const int street = identify_street(program);
    if (place == 0 && street == 0) {
        statusMessage(program, "Nothing is under the cursor!   <strike any key to continue>");
        waitForAnyKey(program);
    }
}

}  // namespace tolvane
