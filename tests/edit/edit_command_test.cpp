// The Edit command through its own dialogue on small ASCII maps: a street
// renamed or given a zip code along its connected street, a street node
// moved with every segment meeting there, address ranges laid between two
// picked points, a place relocated and changed, and the refusals.
#include "edit/edit_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/redraw_ui.h"
#include "edit/street_edit.h"
#include "support/ascii_map.h"
#include "support/golden_compare.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::AsciiMap;

// Main St a-b-c-d (the last piece a highway), dotted on to e, then e-f;
// another Main St apart; Oak Ave from b down to g; the diner at P.
AsciiMap town() {
    AsciiMap m(R"(
        a---b---c---d---e---f
            |
            g     h---i   P
    )");
    m.street("abc", "Main St").zip("93001");
    m.street("cd", "Main St", "0").zip("93001");
    m.street("de", "Main St", "2");
    m.street("ef", "Main St");
    m.street("hi", "Main St");
    m.street("bg", "Oak Ave").zip("93002");
    m.place('P', "food", "Dover's Diner");
    return m;
}

// The town drawn in a window around it; the script types from the cursor.
struct EditRig : test::ProgramFixture {
    explicit EditRig(AdapterKind adapter = AdapterKind::Ega) : ProgramFixture(adapter) {
        map_.load(*this);
        plainPicture();
        window(9800, 9700, 12200, 10500);
        redraw_map(program);
        files.StreetsModified = files.PlacesModified = false;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (int i = 0; i < map.segmentCount; ++i) n.emplace_back(streetNameOf(map, map.segments[size_t(i)]));
        return n;
    }
    AddressRecord addressOf(int i) {
        return loadAddressRecord(files, dos, i).value_or(AddressRecord{});  // the default record when there is none
    }
    AsciiMap map_ = town();
};

AddressRecord zipRecord(const char* zip) {
    AddressRecord r;
    r.zip.assign(zip);
    return r;
}

TEST(EditStreet, ANewNameAlongTheConnectedStreetOrForOneSegment) {
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "all connected" : "one segment");
        EditRig rig;
        rig.record('s', 10200, 10000).key('n').key('c').keys("Mill Rd").key(Key::Enter);
        rig.key(all ? 'y' : 'n').key(Key::Esc);
        editCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        const std::string old = "Main St", renamed = "Mill Rd";
        const std::vector<std::string> expected =
            all ? std::vector<std::string>{renamed, renamed, renamed, old, old, old, "Oak Ave"}
                : std::vector<std::string>{renamed, old, old, old, old, old, "Oak Ave"};
        EXPECT_EQ(rig.names(), expected);
        EXPECT_TRUE(rig.files.StreetsModified);
    }
}

TEST(EditStreet, AZipAlongTheConnectedStreetWithoutItsSpaces) {
    EditRig rig;
    rig.record('s', 10600, 10000).key('z').key('c').keys("606 1").key(Key::Enter).key('y');
    rig.key(Key::Esc).key(Key::Esc);
    editCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    for (const int i : {0, 1, 2}) EXPECT_EQ(rig.addressOf(i), zipRecord("6061")) << i;
    EXPECT_EQ(rig.addressOf(3), AddressRecord{});
    EXPECT_EQ(rig.addressOf(6), zipRecord("93002"));
    EXPECT_TRUE(rig.files.StreetsModified);
}

TEST(EditStreet, TheNodeMovesWithEverySegmentMeetingThere) {
    // Select at b, where a-b, b-c and Oak Ave meet; Endpoint(s); Save at
    // (10450, 10250).
    EditRig rig;
    const WorldPoint b = rig.map_.at('b');
    rig.record('s', b.x, b.y).key('e').record('s', 10450, 10250).key(Key::Esc);
    editCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    auto ends = [&](int i) {
        const StreetSegment& s = rig.map.segments[size_t(i)];
        return std::vector<int>{s.x1, s.y1, s.x2, s.y2};
    };
    EXPECT_EQ(ends(0), (std::vector<int>{10000, 10000, 10450, 10250}));
    EXPECT_EQ(ends(1), (std::vector<int>{10450, 10250, 10800, 10000}));
    EXPECT_EQ(ends(6), (std::vector<int>{10450, 10250, 10400, 10200}));
    EXPECT_EQ(ends(2), (std::vector<int>{10800, 10000, 11200, 10000}));
    EXPECT_TRUE(rig.files.StreetsModified);
}

TEST(EditStreet, TypedCoordinatesAndTypes) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;  // after Select
        std::vector<int> segment;   // x1 y1 x2 y2 type letter class
        bool modified;
    };
    auto typed = [](std::initializer_list<KeyCode> head, const char* text) {
        std::vector<KeyCode> k(head);
        for (const char* c = text; *c; ++c) k.push_back(KeyCode(*c));
        k.push_back(Key::Enter);
        return k;
    };
    const Case cases[] = {
        {"coordinates", typed({'+', 'c'}, "10000,10050 10300,10000"), {10000, 10050, 10300, 10000, 1, 0}, true},
        {"two numbers of four", typed({'+', 'c'}, "10000 10050"), {10000, 10000, 10400, 10000, 1, 0}, false},
        {"out of the world", typed({'+', 'c'}, "1 2 3 40000"), {10000, 10000, 10400, 10000, 1, 0}, false},
        {"type 300", typed({'#', 'c'}, "3 00"), {10000, 10000, 10400, 10000, 44, 0}, true},
        {"type 2c", typed({'#', 'c'}, "2c"), {10000, 10000, 10400, 10000, 2, 3}, true},
        {"type out of range", typed({'#', 'c'}, "40000"), {10000, 10000, 10400, 10000, 1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditRig rig;
        rig.record('s', 10200, 10000);
        for (const KeyCode k : c.keys) rig.key(k);
        if (!c.modified) rig.key(Key::Esc);  // the refusal goes back to Edit Street
        rig.key(Key::Esc);
        editCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        const StreetSegment& s = rig.map.segments[0];
        EXPECT_EQ((std::vector<int>{s.x1, s.y1, s.x2, s.y2, s.typeNumber(), s.letterClass()}), c.segment);
        EXPECT_EQ(rig.files.StreetsModified, c.modified);
    }
}

TEST(EditStreet, TheNameMemoryFullChangesNothing) {
    EditRig rig;
    rig.map.nameCount = kMaxStreetNames;
    rig.record('s', 10200, 10000).key('n').key('c').keys("Mill Rd").key(Key::Enter).key(Key::Esc).key(Key::Esc);
    editCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_EQ(rig.names()[0], "Main St");
    EXPECT_FALSE(rig.files.StreetsModified);
}

TEST(EditAddress, RangesThroughZeroBetweenTwoPickedPoints) {
    // 200 N near x 10100 on a-b, 300 S near x 10600 on b-c: the rate is -1
    // a unit; Main St's three joined pieces are offered, a-b first.
    EditRig rig;
    rig.record('s', 10200, 10000).key('a');
    rig.record('a', 10100, 10010).keys("200").key(Key::Enter).key('n').key(Key::Enter);
    rig.record('b', 10600, 9990).keys("300").key(Key::Enter).key('s').key(Key::Enter);
    rig.key('s').key('y').key('y').key('y').key(Key::Esc);
    editCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    auto numbers = [&](int i) {
        const AddressRecord r = rig.addressOf(i);
        return std::to_string(r.addressA) + " " + std::string(r.directionA.view()) + " " + std::to_string(r.addressB) +
               " " + std::string(r.directionB.view()) + " " + std::string(r.zip.view());
    };
    // The picked points are the segments' nearest points, a unit short of
    // the cursor's x (each coordinate lowered by 0.5 before truncation).
    EXPECT_EQ(numbers(0), "299 N 101 S 93001");
    EXPECT_EQ(numbers(1), "101 S 501 S 93001");
    EXPECT_EQ(numbers(2), "501 S 901 S 93001");
    EXPECT_EQ(rig.addressOf(3), AddressRecord{});
    EXPECT_TRUE(rig.files.StreetsModified);  // Update writes them
}

TEST(EditAddress, NothingIsStoredWithoutTwoPointsOrTheFirstSegment) {
    for (const bool decline : {false, true}) {
        EditRig rig;
        rig.record('s', 10200, 10000).key('a').record('a', 10100, 10000).keys("200").key(Key::Enter).key(Key::Enter);
        if (decline)
            rig.record('b', 10300, 10000).keys("300").key(Key::Enter).key(Key::Enter).key('s').key(Key::Enter).key('n');
        else
            rig.key('s').key(Key::Esc);  // Save with one point, then ESC
        rig.key(Key::Esc);
        editCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.addressOf(0), zipRecord("93001"));
        EXPECT_FALSE(rig.files.StreetsModified);
    }
}

TEST(EditPlace, RelocatedRenamedAndRetyped) {
    EditRig rig;
    const WorldPoint p = rig.map_.at('P');
    rig.record('s', p.x, p.y).key('r').record('s', 11500, 10300);
    rig.key('s').key('n').key('c').keys("Dover Diner").key(Key::Enter);
    rig.key('s').key('#').key('c').keys("ea t").key(Key::Enter);
    rig.key('s').key('+').key('c').keys("11600").key(Key::Enter).key(Key::Esc);  // one number of two
    rig.key(Key::Esc);
    editCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    const Place& place = rig.map.places[0];
    EXPECT_EQ((std::vector<int>{place.x, place.y, place.notDrawn}), (std::vector<int>{11500, 10300, 0}));
    EXPECT_EQ(place.name, "Dover Diner");
    EXPECT_EQ(place.type, "eat");
    EXPECT_TRUE(rig.files.PlacesModified);
    EXPECT_FALSE(rig.files.StreetsModified);
}

TEST(EditCommand, NothingUnderTheCursorAndTheWideStyleComesBack) {
    EditRig rig;
    rig.program.redraw.wideStreets = true;
    rig.program.redraw.widePass = kSecondWidePass;
    rig.record('s', 11900, 10400).key(Key::Esc);
    editCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_TRUE(rig.program.redraw.wideStreets);
    EXPECT_EQ(rig.program.redraw.widePass, kSecondWidePass);
    EXPECT_FALSE(rig.files.StreetsModified);
}

// The connected street drawn as thin lines over the map, as a name or zip
// change shows it before the question.
TEST(EditGolden, AHighlightedChain) {
    for (const auto& [adapter, golden] :
         {std::pair{AdapterKind::Cga, "edit_chain_cga"}, std::pair{AdapterKind::Ega, "edit_chain_ega"}}) {
        EditRig rig(adapter);
        markStreetChain(rig.map, 0);
        highlightChain(rig.program);
        EXPECT_TRUE(golden::screenMatches(rig.machine.video, golden));
    }
}

}  // namespace
}  // namespace tolvane
