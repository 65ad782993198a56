// Any street chain and any keys in Edit's address ranges: the input's first
// byte is the number of segments (low four bits, at least one) and a view
// that leaves part of the street outside it (bit 4); each segment is two
// bytes (its ends among a grid of 4 x 4 nodes, then its type and which of
// two names it carries); then the cursor positions of point A and point B
// (a byte each for x and y); the rest are the keys typed (the first 64 of
// the typing keys, Enter, Backspace and ESC; the menu's I, @, Z, M and H,
// which run other commands, are left out): A and B pick the points at
// their cursors and take the number and direction typed, S saves, and the
// questions that follow (the opposite direction, each segment offered) take
// the keys after it. The chain starts at the first segment. Whatever was
// typed, every address stored is a record the file holds whole.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "display/map_view.h"
#include "edit/address_ranges_command.h"
#include "fuzz_support.h"
#include "input/demo_script.h"
#include "mapdata/map_data.h"

namespace {

constexpr int kMostKeys = 64;
constexpr int kGridStep = 800;
constexpr int16_t kGridLeft = 8500, kGridBottom = 8500;

int16_t gridX(int node) { return static_cast<int16_t>(kGridLeft + kGridStep * (node & 3)); }
int16_t gridY(int node) { return static_cast<int16_t>(kGridBottom + kGridStep * (node >> 2)); }
// A cursor byte spreads over the grid and a little beyond it.
int16_t cursorAt(int16_t from, uint8_t b) { return static_cast<int16_t>(from - 100 + b * 11); }

bool typingKey(uint8_t b) {
    return (b >= 0x20 && b <= 0x7E && !std::strchr("IiZzMmHh@", b)) || b == tolvane::Key::Enter ||
           b == tolvane::Key::Esc || b == tolvane::Key::Backspace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int count = std::max(1, data[0] & 0x0F);
    const size_t keysAt = 1 + 2 * static_cast<size_t>(count) + 4;
    if (size < keysAt) return 0;
    static FuzzProgram fuzz("fuzz-ranges");
    fuzz.freshStart();
    fuzz.writeFile(tolvane::kAddressFileName, nullptr, 0);
    tolvane::Program& program = fuzz.program();
    tolvane::MapData& map = program.map;

    map.names[0].assign("Main St");
    map.names[1].assign("Oak Ave");
    map.nameCount = 2;
    for (int i = 0; i < count; ++i) {
        const uint8_t ends = data[1 + 2 * i], kind = data[2 + 2 * i];
        tolvane::StreetSegment& s = map.segments[static_cast<size_t>(i)];
        s = {gridX(ends >> 4),
             gridX(ends & 15),
             gridY(ends >> 4),
             gridY(ends & 15),
             static_cast<int16_t>(kind >> 2 & 1),
             tolvane::StreetSegment::kShown};
        s.setTypeNumber(kind & 3);
    }
    map.segmentCount = count;
    program.view =
        data[0] & 0x10 ? tolvane::MapView{8400, 8400, 9600, 9300} : tolvane::MapView{8000, 8000, 11400, 11000};

    const uint8_t* cursor = data + 1 + 2 * count;
    const tolvane::WorldPoint pointA{cursorAt(kGridLeft, cursor[0]), cursorAt(kGridBottom, cursor[1])};
    const tolvane::WorldPoint pointB{cursorAt(kGridLeft, cursor[2]), cursorAt(kGridBottom, cursor[3])};
    // Each key is a record of the script at the cursor of the point last
    // named; every record after them is ESC.
    tolvane::ScriptState& state = program.input.script;
    state = tolvane::ScriptState{};
    for (auto& record : state.script) record = {tolvane::Key::Esc, pointA.x, pointA.y};
    size_t at = 1;
    tolvane::WorldPoint here = pointA;
    for (const uint8_t* key = data + keysAt; key < data + size && at <= kMostKeys; ++key) {
        if (!typingKey(*key)) continue;
        if (std::toupper(*key) == 'A') here = pointA;
        if (std::toupper(*key) == 'B') here = pointB;
        state.script[at++] = {static_cast<tolvane::KeyCode>(*key), here.x, here.y};
    }
    program.view.cursor = pointA;
    tolvane::editAddress(program, 0);

    // Every record stored reads back whole: numbers of 0 and more, the
    // directions never empty.
    for (int i = 0; i < count; ++i) {
        const std::optional<tolvane::AddressRecord> record = tolvane::loadAddressRecord(program.files, fuzz.dos(), i);
        if (!record) continue;
        const tolvane::AddressRecord& r = *record;
        if (r.addressA < 0 || r.addressB < 0) std::abort();
        for (auto* text : {&r.directionA.bytes, &r.directionB.bytes})
            if ((*text)[0] == 0 || text->back() != 0) std::abort();
    }
    return 0;
}
