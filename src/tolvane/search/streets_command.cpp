/*
 * Runs the street search menu and the dialogues of its name, intersection and zip code searches.
 * Each search asks for its text, lets the search engine or the address file supply the matches,
 * and draws its marks straight onto the screen. The saved map picture is the shared state behind
 * this: restoring it wipes the marks, and saving it makes whatever is on the screen part of the
 * map that later restores bring back. A search therefore has to restore before its next marks, or
 * save on purpose.
 */
#include "search/streets_command.h"

#include <string>

#include "display/map_view.h"
#include "display/street_names_ui.h"
#include "display/video_layer.h"
#include "input/input_events.h"
#include "mapdata/address_reader.h"
#include "mapdata/format_text.h"
#include "program.h"
#include "search/address_search_command.h"
#include "search/search_marks_ui.h"
#include "search/street_search.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/popup_list.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"

namespace tolvane {

namespace {

constexpr int kPhraseLength = 29;

std::string prompt(Program& program, const char* text, int maxLength) {
    statusMessage(program, text);
    return textEntry(program, maxLength);
}

std::string cut79(std::string line) {
    if (line.size() > 79) line.resize(79);
    return line;
}

// The group's box and name; the key the user answered with.
KeyCode presentGroup(Program& program, const NameGroup& group) {
    // The caller has already highlighted the group's segments and restores the picture after the
    // answer; nothing is wiped here.
    boxAround(program, group.xmin, group.ymin, group.xmax, group.ymax, 10, false);
    // An index outside the name table shows as an empty name instead of reading past the table.
    const std::string name(group.nameIndex >= 0 && group.nameIndex < program.map.nameCount
                               ? program.map.names[static_cast<size_t>(group.nameIndex)].view()
                               : std::string_view());
    statusMessage(program, cut79(name + "  <Continue> or <ESC to stop>"));
    return waitForAnyKey(program);
}

WorldPoint midpoint(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // The sum is formed in int, so large coordinates do not overflow: 30000 and 20000 add up to
    // 50000 and give 25000, which fits 16 bits again.
    return {static_cast<int16_t>((x1 + x2) / 2), static_cast<int16_t>((y1 + y2) / 2)};
}

}  // namespace

void street_search_menu(Program& program) {
    Screen& screen = program.screen;
    for (;;) {
        const KeyCode answer = popupList(program, false, {" --- Street Search ---"},
                                         {"Name search.", "Intersection of two streets.", "Zip code search",
                                          "Address search", "Print street names on map", "Help", "ESC"});
        restoreListArea(program);
        switch (upperKey(answer)) {
            case 'N': street_name_search(program); break;
            case 'I': street_intersection_search(program); break;
            case 'Z': zip_code_search(program); break;
            case 'A': addressSearch(program); break;
            case 'P':
                print_street_names(program);
                // After a yes the names belong to the saved picture and survive later restores.
                // After a no they are on the screen only, and the restore on ESC removes them.
                if (yesNoQuestion(program, "Do you want to save the names? ")) save_map_image(screen);
                break;
            case 'H':
                showHelpFile(program, "streets.hlp");
                restore_map_image(screen);
                break;
            case Key::Esc: restore_map_image(screen); return;
            default: break;
        }
    }
}

void street_name_search(Program& program) {
    const std::string phrase = prompt(program, "Street Name Search - Enter search phrase: ", kPhraseLength);
    if (phrase.empty()) return;
    static constexpr const char* kWorking = "Street Name Search - One moment please... ";
    statusMessage(program, kWorking);
    // The groups are complete before the first one is shown, so ESC takes effect between groups
    // and not during the search itself.
    const std::vector<NameGroup> groups = streetNameGroups(program.map, program.view, phrase);
    if (groups.empty()) {
        statusMessage(program, "Couldn't find a matching name.   <strike any key to continue>");
        waitForAnyKey(program);
        return;
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        const NameGroup& group = groups[g];
        // Dereferencing visiblePart without a test relies on streetNameGroups having admitted only
        // segments with a visible part. The map and the view must stay as they were for that call,
        // which is why the cursor is changed only just before returning.
        for (const int i : group.segments)
            highlightPiece(program, *visiblePart(program.map.segments[static_cast<size_t>(i)], program.view));
        const bool last = g + 1 == groups.size();
        if (presentGroup(program, group) == Key::Esc) {
            // ESC leaves the map cursor on the group's first segment; with any other key the
            // cursor stays where it was.
            const StreetSegment& s = program.map.segments[static_cast<size_t>(group.segments.front())];
            const WorldLine& v = group.firstVisible;
            program.view.cursor = last ? midpoint(v.x1, v.y1, v.x2, v.y2) : midpoint(s.x1, s.y1, s.x2, s.y2);
            restore_map_image(program.screen);  // no frame or highlighted street is left behind
            return;
        }
        restore_map_image(program.screen);
        if (!last) statusMessage(program, kWorking);
    }
}

void street_intersection_search(Program& program) {
    // An empty name is contained in every name: empty as the 2nd, every
    // other street crosses the 1st; empty as the 1st, every street is the
    // 1st and none is left for the 2nd.
    const std::string first = prompt(program, "Street Intersection - Enter 1st street name: ", kPhraseLength);
    const std::string second = prompt(program, "Street Intersection - Enter 2nd street name: ", kPhraseLength);
    statusMessage(program, "Street Intersection - One moment please...     <ESC to exit> ");
    MapData& map = program.map;
    // The keyboard is polled while the streets are marked, not in the scan.
    if (!markIntersectionStreets(map, first, second, [&] { return escapePressed(program); })) return;

    IntersectionScan scan(map);
    // When neither street was found, the message names the first one.
    if (scan.firstEmpty() || scan.secondEmpty()) {
        statusMessage(program, formatText("Street [%s] not found.  <strike any key>",
                                          (scan.firstEmpty() ? first : second).c_str()));
        waitForAnyKey(program);
        return;
    }
    bool met = false;
    // Each hit is a pair of segments, not a street corner: where two pieces of one street meet two
    // pieces of the other, the same corner can come up four times.
    while (const std::optional<Intersection> hit = scan.next()) {
        met = true;
        // This may recentre, redraw and save the map, so it has to come before the box; otherwise
        // the box could be overdrawn or end up in the saved picture.
        moveCursorShowing(program, hit->at);
        boxAround(program, hit->at.x, hit->at.y, hit->at.x, hit->at.y, 5, false);
        const std::string a(streetNameOf(map, map.segments[static_cast<size_t>(hit->first)]));
        const std::string b(streetNameOf(map, map.segments[static_cast<size_t>(hit->second)]));
        statusMessage(program, cut79(formatText("Intersect: [%s] [%s]  <Continue> or <ESC>", a.c_str(), b.c_str())));
        const KeyCode key = waitForAnyKey(program);
        // Removes the box but keeps a recentred map, because moveCursorShowing saved that picture.
        restore_map_image(program.screen);
        if (key == Key::Esc) return;
        statusMessage(program, "Street Intersection - One moment please... ");
    }
    if (!met) {
        statusMessage(program, "Street intersection not found.  <strike any key>");
        waitForAnyKey(program);
        restore_map_image(program.screen);
    }
}

void zip_code_search(Program& program) {
    const std::string entry = prompt(program, "Zip Code Search - (example: 93062 or 606** )  Enter zip code: ", 5);
    // A lone "*" passes this test and becomes an empty pattern, which matches every zip.
    if (entry.empty()) return;
    const std::string pattern = zipPattern(entry);
    statusMessage(program, "One moment please...      <ESC to stop>");
    MapData& map = program.map;
    int found = 0;
    {
        AddressFileReader reader(program.pc.dos, program.files.addressFile);
        // The segment's index is also the number of its address record, so the two must stay in
        // step.
        for (int i = 0; reader.isOpen() && i < map.segmentCount; ++i) {
            const StreetSegment& s = map.segments[static_cast<size_t>(i)];
            // Tested before the read, so no record is fetched for a segment that is hidden or off
            // the screen.
            if (!s.shown() || !s.onScreen()) continue;
            AddressRecord record;
            if (reader.read(i, record) == AddressFileReader::Result::Failed) {
                highlightedStatusMessage(program, "Can't read the address file.  <strike any key>");
                waitForAnyKey(program);
                break;
            }
            // For the entry "606**" the pattern is "606": a record with 60614 matches, one with
            // 60514 does not.
            if (zipMatches(record.zip.view(), pattern)) {
                // Drawn from its visible part: far ends would not fit the screen's 16 bits.
                if (const std::optional<WorldLine> part = visiblePart(s, program.view)) highlightPiece(program, *part);
                ++found;
            }
            // ESC ends the reading but not the command: after 12 matches the names are still
            // printed and the question speaks of 12 segments.
            if (escapePressed(program)) break;
        }
    }
    print_street_names(program);
    if (found > 0) {
        // A yes stores the highlighted segments together with the printed names. After a no they
        // stay on the screen until the picture is next restored, for instance by ESC in the menu.
        if (yesNoQuestion(program, formatText("Found %d street segments.  Do you want to save the screen? ", found)))
            save_map_image(program.screen);
    } else {
        statusMessage(program, "Zip code not found.   <strike any key>");
        waitForAnyKey(program);
    }
}

}  // namespace tolvane
