// Any text typed at the prompts that read numbers: Move to x,y, the
// Borders corner and width, the route settings (cost, mileage, the three
// speeds), the street address number, the street type Insert reads, and
// Edit's coordinates of a street and of a place and its street type.
// The first byte chooses the prompt, the rest is typed (an Enter ends it,
// ESC cancels it; the script's restart mark is left out); every later key
// is ESC. Then what the number feeds runs: the map redrawn in the new view,
// the travel report with the new settings, the address searched for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/view_commands.h"
#include "edit/edit_command.h"
#include "fuzz_support.h"
#include "mapdata/int_math.h"
#include "mapdata/map_data.h"
#include "route/route.h"
#include "route/route_settings_command.h"
#include "route/travel_report.h"
#include "search/address_search_command.h"

namespace {

using tolvane::KeyCode;

// The script: the command's keys, the typed text with Enter, and ESC in
// every record after them.
void script(tolvane::Program& program, const std::string& before, const std::string& typed, int times) {
    tolvane::ScriptState& state = program.input.script;
    state = tolvane::ScriptState{};
    for (auto& record : state.script) record = {tolvane::Key::Esc, 10000, 10000};
    size_t at = 1;
    auto put = [&](KeyCode key) {
        if (at < state.script.size()) state.script[at++].key = key;
    };
    for (char c : before) put(static_cast<KeyCode>(c));
    for (int i = 0; i < times; ++i) {
        // The restart mark is no key: in a script it starts the tour again.
        for (char c : typed)
            if (static_cast<KeyCode>(c) != tolvane::Key::RestartMark) put(static_cast<KeyCode>(c));
        put(tolvane::Key::Enter);
    }
}

// A small town: two streets crossing, a route along one of them.
void town(tolvane::Program& program) {
    tolvane::MapData& map = program.map;
    map.parameters = tolvane::MapParameters{};
    map.names[0].assign("Main St");
    map.names[1].assign("Oak Ave");
    map.nameCount = 2;
    map.segments[0] = {9000, 11000, 10000, 10000, 0, 0x0080};
    map.segments[1] = {10000, 10000, 9000, 11000, 1, 0x0081};
    map.segmentCount = 2;
    map.route.slots[0] = {9000, 10000, -1, {}};
    map.route.slots[1] = {11000, 10000, 0, {}};
    map.route.count = 2;
    map.places[0] = tolvane::Place{};
    map.places[0].x = 9500;
    map.places[0].y = 10500;
    map.places[0].type.assign("1");
    map.places[0].name.assign("Diner");
    map.placeCount = 1;
    program.view = tolvane::MapView{8000, 8000, 12000, 11000};
}

bool inWorld(int v) { return v >= 0 && v <= tolvane::kWorldMax; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 64) return 0;
    static FuzzProgram fuzz("fuzz-numbers");
    fuzz.freshStart();
    tolvane::Program& program = fuzz.program();
    town(program);
    const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);
    // Edit's menus take any key after the entry: what is typed ends at its
    // first Enter or ESC, so that the keys after it never open the place
    // text editor (which only its own keys leave).
    const std::string entry = typed.substr(0, typed.find_first_of("\r\x1b"));
    const int prompt = data[0] % 11;
    switch (prompt) {
        case 0:
            script(program, "x", typed, 1);
            tolvane::move_command(program);
            break;
        case 1:
            script(program, "x", typed, 1);
            tolvane::borders_command(program);
            break;
        case 2:
            script(program, "w", typed, 1);
            tolvane::borders_command(program);
            break;
        case 3:
        case 4:
        case 5: {
            script(program, std::string(1, "cms"[prompt - 3]), typed, prompt == 5 ? 3 : 1);
            tolvane::route_settings_menu(program);
            const tolvane::MapParameters& p = program.map.parameters;
            if (!(p.speedType0 >= 1 && p.speedType1 >= 1 && p.speedOther >= 1)) std::abort();
            tolvane::travelReportLines(program.map, false, {});
            tolvane::travelReportLines(program.map, true, {});
            break;
        }
        case 7: {
            // The street type of Insert and Edit: "1c", "20" ...; what it
            // reads is written back the same (a negative number's low bits
            // may give a type above 16, which reads back as 1).
            const tolvane::StreetType type = tolvane::parseStreetType(typed);
            if (type.typeNumber < 0 || type.typeNumber > 127 || type.letterClass < 0 || type.letterClass > 10)
                std::abort();
            if (type.typeNumber <= 16 &&
                tolvane::parseStreetType(tolvane::formatStreetType(type.typeNumber, type.letterClass)) != type)
                std::abort();
            break;
        }
        case 8:
        case 10: {
            // Edit's +x,y: four numbers for a street, two for a place, each
            // inside the world or the old position stays.
            script(program, "+C", entry, 1);
            if (prompt == 8) {
                tolvane::editStreet(program, 0);
                const tolvane::StreetSegment& s = program.map.segments[0];
                if (!inWorld(s.x1) || !inWorld(s.y1) || !inWorld(s.x2) || !inWorld(s.y2)) std::abort();
            } else {
                tolvane::editPlace(program, 0);
                const tolvane::Place& place = program.map.places[0];
                if (!inWorld(place.x) || !inWorld(place.y)) std::abort();
            }
            break;
        }
        case 9: {
            // Edit's #type: what it takes is a type the street file holds.
            script(program, "#C", entry, 1);
            tolvane::editStreet(program, 0);
            const tolvane::StreetSegment& s = program.map.segments[0];
            if (s.typeNumber() < 0 || s.typeNumber() > 127 || s.letterClass() < 0 || s.letterClass() > 10) std::abort();
            break;
        }
        case 6: {
            script(program, "", typed, 2);
            int32_t number = 0;
            std::string direction;
            tolvane::askStreetAddress(program, number, direction);
            break;
        }
    }
    return 0;
}
