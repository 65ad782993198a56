/*
 * Finds a typed house address on the map. Number and direction are settled before the street name
 * is asked for, and an empty or invalid number ends the command with nothing searched. The search
 * walks the segments in index order and tests the street name first, so the address file is read
 * just for shown segments whose name matches. A segment whose range holds the address gets the
 * cursor and a box at that point, and a key goes on to the next.
 */
#include "search/address_search_command.h"

#include <optional>

#include "display/map_view.h"
#include "display/video_layer.h"
#include "input/input_events.h"
#include "mapdata/address_reader.h"
#include "mapdata/format_text.h"
#include "program.h"
#include "search/address_search.h"
#include "search/search_marks_ui.h"
#include "search/street_search.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"

namespace tolvane {

bool askStreetAddress(Program& program, int32_t& number, std::string& direction) {
    statusMessage(program, "Enter the street address (numbers only): ");
    const std::string typed = textEntry(program, 10);
    // Both ways of returning false come before the outputs are written, so the caller's number and
    // direction then stay as they were.
    if (typed.empty()) return false;
    const std::optional<int32_t> value = parseStreetNumber(typed);
    if (!value) {
        highlightedStatusMessage(program, "Not a valid number.  <strike any key>: ");
        strikeAnyKeyWaitOnMessage(program);
        return false;
    }
    statusMessage(program, "Enter N,S,E,W,NE,NW,SE,SW or press return: ");
    direction = normaliseDirection(textEntry(program, 2));
    number = *value;
    return true;
}

void addressSearch(Program& program) {
    int32_t number = 0;
    std::string direction;
    if (!askStreetAddress(program, number, direction)) return;
    statusMessage(program, "Enter street name: ");
    const std::string pattern = textEntry(program, 29);
    if (pattern.empty()) return;
    statusMessage(program, "Address Search - One moment please... ");

    MapData& map = program.map;
    Screen& screen = program.screen;
    bool nameMatched = false, addressFound = false;
    {
        AddressFileReader reader(program.pc.dos, program.files.addressFile);
        for (int i = 0; reader.isOpen() && i < map.segmentCount; ++i) {
            const StreetSegment& s = map.segments[static_cast<size_t>(i)];
            if (!s.shown() || !name_matches(streetNameOf(map, s), pattern)) continue;
            nameMatched = true;
            AddressRecord record;
            if (reader.read(i, record) == AddressFileReader::Result::Failed) {
                highlightedStatusMessage(program, "Can't read the address file.  <strike any key>");
                waitForAnyKey(program);
                return;
            }
            const std::optional<WorldPoint> at = addressLocation(s, record, number, direction);
            if (!at) continue;
            addressFound = true;
            // The cursor moves first: this may recentre and redraw the map, and the box has to be
            // placed by the resulting view.
            moveCursorShowing(program, *at);
            // Both corners are the same point, so the margin alone gives the size: a point at
            // screen 100, 80 is boxed from 95, 75 to 105, 85 unless the map area cuts it.
            boxAround(program, at->x, at->y, at->x, at->y, 5, true);
            std::string line =
                formatText("Location (approximate):  %-ld %-s  %-s", static_cast<long>(number),
                           direction == "." ? "" : direction.c_str(), std::string(streetNameOf(map, s)).c_str());
            line += " <Continue> or <ESC to stop>";
            if (line.size() > 79) line.resize(79);
            statusMessage(program, line);
            const KeyCode key = waitForAnyKey(program);
            // Takes the box off again. If the view was recentred, the saved image is already the
            // new one.
            restore_map_image(screen);
            if (key == Key::Esc) return;
            statusMessage(program, "Street Name Search - One moment please... ");
        }
    }
    // nameMatched tells an unknown street from a known one without that number; after a hit
    // neither message appears.
    if (!nameMatched) {
        statusMessage(program, "Couldn't find a matching street name. <strike any key to continue>");
        waitForAnyKey(program);
    } else if (!addressFound) {
        statusMessage(program, "Street address not found.             <strike any key to continue>");
        waitForAnyKey(program);
    }
}

}  // namespace tolvane
