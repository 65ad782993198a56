// The Insert command through its own dialogue: the Insert list, the street's
// questions and node loop, the place, the compass and the mile scale, and
// the refusals when a table is full.
#include "edit/insert_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/map_view.h"
#include "display/redraw_ui.h"
#include "mapdata/file_dialogue.h"
#include "mapdata/place_file.h"
#include "mapdata/street_file.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using Rig = test::ProgramFixture;

// A drawn, empty map with the cursor at (6000, 6000); the script types
// from there.
struct InsertRig : Rig {
    explicit InsertRig(AdapterKind adapter = AdapterKind::Ega) : Rig(adapter) {
        program.redraw = initialRedrawState(adapter);
        // The view's cursor and the script's starting point must agree, because keys scripted
        // before the first record() act at this spot; it also becomes the first node of an
        // inserted street.
        program.view.cursor = {6000, 6000};
        keysAt(6000, 6000);
        redraw_map(program);
    }
    // The address records live in this work file. Whether it exists tells if the command stored
    // any record at all.
    bool hasAddressFile() const { return std::filesystem::exists(dir.path / "tv001.tmp"); }
    // Packs a segment into one comparable list: both end points, name index, type number, letter
    // class, then the shown and on-screen flags as 0 or 1.
    std::vector<int> segment(int i) const {
        const StreetSegment& s = program.map.segments[size_t(i)];
        return {s.x1, s.y1, s.x2, s.y2, s.nameIndex, s.typeNumber(), s.letterClass(), s.shown(), s.onScreen()};
    }
    // A file that cannot be opened reads as an empty string, so the tests assert that each write
    // succeeded before they compare contents.
    std::string fileBytes(const std::string& name) const {
        std::ifstream in(dir.path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST(InsertStreet, ThreeLegsWithAndWithoutAZip) {
    for (const bool withZip : {true, false}) {
        SCOPED_TRACE(withZip ? "zip 93 06, kept as 9306" : "no zip");
        InsertRig rig;
        rig.program.map.nameCount = 2;  // two names exist; the street gets the third
        rig.program.map.names[1].assign("Elm St");
        // The script follows the order of the questions: the list item, the type, the name, the
        // zip. The type "1c" is split into number 1 and letter class 3, which the expected
        // segments below carry.
        rig.key('s')
            .keys("1c")
            .key(Key::Enter)
            .keys("Elm St")
            .key(Key::Enter)
            .keys(withZip ? "93 06" : "")
            .key(Key::Enter);
        rig.record(Key::Ins, 7000, 6000).record(Key::Ins, 7000, 6000);  // the same point twice: one node
        // '0' adds a node just as Ins does. With the starting node at (6000, 6000) and the
        // repeated point dropped there are four nodes, hence three legs.
        rig.record('0', 7000, 7000).record(Key::Ins, 8000, 7000).key('s');
        insertCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        const MapData& map = rig.program.map;
        const MapFiles& files = rig.program.files;
        ASSERT_EQ(map.segmentCount, 3);
        EXPECT_EQ(map.nameCount, 3);  // a new entry even though the text exists
        EXPECT_EQ(map.names[2], "Elm St");
        EXPECT_EQ(rig.segment(0), (std::vector<int>{6000, 6000, 7000, 6000, 2, 1, 3, 1, 1}));
        EXPECT_EQ(rig.segment(1), (std::vector<int>{7000, 6000, 7000, 7000, 2, 1, 3, 1, 1}));
        EXPECT_EQ(rig.segment(2), (std::vector<int>{7000, 7000, 8000, 7000, 2, 1, 3, 1, 1}));
        EXPECT_EQ(map.segments[0].flags & 0xE000, 0);  // work marks clear
        EXPECT_TRUE(files.StreetsModified);
        // An empty zip must not create the address file, and then none of the three legs has a
        // record.
        EXPECT_EQ(rig.hasAddressFile(), withZip);
        for (int i = 0; i < 3; ++i) {
            const auto record = loadAddressRecord(rig.program.files, rig.program.pc.dos, i);
            EXPECT_EQ(record.has_value(), withZip);
            // With a zip, each leg gets its own record in which only the zip differs from the
            // defaults; no house numbers are made up.
            AddressRecord expected;
            if (withZip) expected.zip.assign("9306");
            EXPECT_EQ(record.value_or(AddressRecord{}), expected);
        }
    }
}

TEST(InsertStreet, DeletingNodesDownToNoneAndStartingAgain) {
    InsertRig rig;
    rig.key('s').keys("0").key(Key::Enter).keys("Main St").key(Key::Enter).keys("").key(Key::Enter);
    rig.record(Key::Ins, 7000, 6000);
    // Two nodes stand here, the starting one and the one at (7000, 6000). Del and '.' remove one
    // each, so Backspace meets an empty list and must do no harm.
    rig.key(Key::Del).key('.').key(Key::Backspace);  // the last one finds no node left
    // After the list was emptied, the next Ins sets a new first node. Saving therefore gives the
    // single leg from x 6500 to 7500, with nothing left of the old start at (6000, 6000).
    rig.record(Key::Ins, 6500, 6500).record(Key::Ins, 7500, 6500).key('S');
    insertStreet(rig.program);  // the street itself, without the list
    EXPECT_TRUE(rig.scriptUsedUp());
    ASSERT_EQ(rig.program.map.segmentCount, 1);
    EXPECT_EQ(rig.segment(0), (std::vector<int>{6500, 6500, 7500, 6500, 0, 0, 0, 1, 1}));
}

TEST(InsertStreet, NothingIsAddedWithoutSaving) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;  // after the type
    };
    // Each row stops one step further on: at the type, at the name, in the node loop, and at a
    // Save that is refused because one node makes no leg. The refusal returns to the loop, so that
    // row still needs ESC.
    const Case cases[] = {
        {"no type", {}},
        {"no name", {'1', Key::Enter, Key::Enter}},
        {"ESC in the node loop", {'1', Key::Enter, 'A', Key::Enter, Key::Enter, Key::Ins, Key::Esc}},
        {"Save with one node, then ESC", {'1', Key::Enter, 'A', Key::Enter, Key::Enter, 's', Key::Esc}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertRig rig;
        if (c.keys.empty()) rig.key(Key::Enter);
        for (const KeyCode k : c.keys) rig.key(k);
        insertStreet(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.program.map.segmentCount, 0);
        // In the last two cases a name was already typed, yet it may enter the name table only
        // when the street is saved.
        EXPECT_EQ(rig.program.map.nameCount, 0);
        EXPECT_FALSE(rig.program.files.StreetsModified);
    }
}

TEST(InsertPlace, SpacesLeaveTheTypeAndTheNameMayBeEmpty) {
    for (const char* name : {"Town Hall", ""}) {
        SCOPED_TRACE(name);
        InsertRig rig;
        // Spaces are dropped from the type, so "my pk" becomes "mypk", while the name keeps its
        // own, as in "Town Hall". The place lands where the cursor is when 's' is pressed.
        rig.key('p').keys("my pk").key(Key::Enter).keys(name).key(Key::Enter).record('s', 7100, 7200);
        insertCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        const MapData& map = rig.program.map;
        const MapFiles& files = rig.program.files;
        ASSERT_EQ(map.placeCount, 1);
        const Place& p = map.places[0];
        EXPECT_EQ(p.x, 7100);
        EXPECT_EQ(p.y, 7200);
        EXPECT_EQ(p.type, "mypk");
        EXPECT_EQ(p.name, name);
        EXPECT_EQ(p.textOffset, -1);
        EXPECT_EQ(p.notDrawn, 0);
        EXPECT_TRUE(files.PlacesModified);
    }
}

TEST(InsertPlace, EscAddsNothing) {
    InsertRig rig;
    // ESC comes at the last step, with type and name already answered, so the place must not be
    // put in the table before 's'.
    rig.key('p').keys("park").key(Key::Enter).keys("Elm Park").key(Key::Enter).record(Key::Esc, 7100, 7200);
    insertCommand(rig.program);
    EXPECT_EQ(rig.program.map.placeCount, 0);
    EXPECT_FALSE(rig.program.files.PlacesModified);
}

TEST(InsertCompassAndMileScale, FollowTheCursorUntilSavedEscKeepsTheOldPlace) {
    for (const AdapterKind adapter : {AdapterKind::Ega, AdapterKind::Cga}) {
        for (const char item : {'c', 'm'}) {
            for (const KeyCode last : {KeyCode('s'), Key::Esc}) {
                SCOPED_TRACE(std::string(1, item) + (last == 's' ? " saved" : " ESC") +
                             (adapter == AdapterKind::Ega ? " EGA" : " CGA"));
                InsertRig rig(adapter);
                // Scroll mode is switched on beforehand so that the check at the end can tell
                // whether the command restores it.
                rig.program.settings.scroll = true;
                RedrawState& r = rig.program.redraw;
                // These are copies, while r refers to the live state, so after the command they
                // still hold the old positions.
                const ScreenPoint compass = r.compassPosition, mileScale = r.mileScalePosition;
                // Key::None moves the cursor without pressing a key. The second move replaces the
                // first, so a save must use (8000, 8000).
                rig.key(item).record(Key::None, 7000, 7000).record(Key::None, 8000, 8000).key(last);
                insertCommand(rig.program);
                EXPECT_TRUE(rig.scriptUsedUp());
                // The positions are kept in screen coordinates, so the expected one is converted
                // through the same view; world_to_screen overwrites its arguments.
                int16_t sx = 8000, sy = 8000;
                world_to_screen(rig.program.view, sx, sy);
                const ScreenPoint moved{sx, sy};
                // Just the chosen item may move, and only on 's'; the other one must keep its
                // position in all cases.
                EXPECT_EQ(r.compassPosition, item == 'c' && last == 's' ? moved : compass);
                EXPECT_EQ(r.mileScalePosition, item == 'm' && last == 's' ? moved : mileScale);
                EXPECT_TRUE(rig.program.settings.scroll);  // scroll mode back as it was
            }
        }
    }
}

// The refusals at the tables' capacities: nothing is added, and the files
// written afterwards are those written before.
// At the segment table's capacity the legs that fit are saved, each with
// its address record, and the others are skipped with the message.
TEST(InsertRefusals, TheLegsBeyondTheSegmentLimitAreSkipped) {
    InsertRig rig;
    MapData& map = rig.program.map;
    // Room is left for two segments. The five nodes scripted below make four legs, so the first
    // two are stored and the last two refused.
    map.segmentCount = kMaxSegments - 2;
    map.nameCount = 1;
    rig.key('s').keys("1").key(Key::Enter).keys("Oak St").key(Key::Enter).keys("93062").key(Key::Enter);
    rig.record(Key::Ins, 7000, 6000).record(Key::Ins, 7000, 7000).record(Key::Ins, 8000, 7000);
    rig.record(Key::Ins, 8000, 8000).key('s');
    insertCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    ASSERT_EQ(map.segmentCount, kMaxSegments);
    EXPECT_EQ(map.nameCount, 2);
    EXPECT_EQ(map.names[1], "Oak St");
    EXPECT_EQ(rig.segment(kMaxSegments - 2), (std::vector<int>{6000, 6000, 7000, 6000, 1, 1, 0, 1, 1}));
    EXPECT_EQ(rig.segment(kMaxSegments - 1), (std::vector<int>{7000, 6000, 7000, 7000, 1, 1, 0, 1, 1}));
    EXPECT_TRUE(rig.files.StreetsModified);
    EXPECT_EQ(rig.rowTrimmed(24), "--- Streets Memory is Full ---");
    AddressRecord expected;
    expected.zip.assign("93062");
    for (const int i : {kMaxSegments - 2, kMaxSegments - 1})
        EXPECT_EQ(loadAddressRecord(rig.files, rig.program.pc.dos, i), expected) << i;
    // A record takes 20 bytes at its segment's index, so storing the one for the last segment
    // makes the file reach the full table's length.
    EXPECT_EQ(std::filesystem::file_size(rig.dir.path / "tv001.tmp"), 20u * kMaxSegments);
}

TEST(InsertRefusals, FullTablesAddNothing) {
    struct Case {
        const char* name;
        int segments, names, places;
        char item;
    };
    // Each row fills one table to its limit and leaves room in the others, so the refusal can come
    // from that table alone.
    const Case cases[] = {
        {"4001 segments", kMaxSegments, 1, 0, 's'},
        {"1501 names", 1, kMaxStreetNames, 0, 's'},
        {"1000 places", 1, 1, kMaxPlaces, 'p'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertRig rig;
        MapData& map = rig.program.map;
        MapFiles& files = rig.program.files;
        for (int i = 0; i < c.segments; ++i) {
            // Differing x1 values, like the numbered place names below, help the file comparison
            // show an entry that was overwritten or shifted.
            map.segments[size_t(i)].x1 = static_cast<int16_t>(i);
            map.segments[size_t(i)].setShown(true);
        }
        map.segmentCount = c.segments;
        map.nameCount = c.names;
        for (int i = 0; i < c.places; ++i) map.places[size_t(i)].name.assign("P" + std::to_string(i));
        map.placeCount = c.places;
        // The direct file writes get a dialogue of their own, so they take no keys from the rig's
        // script.
        ScriptedDialogue ui;
        ASSERT_TRUE(writeStreetFile(map, files, rig.program.pc.dos, "before.st", ui));
        ASSERT_TRUE(writePlaceFile(map, files, rig.program.pc.dos, "before.pl", ui));

        rig.key(c.item);
        // What the user would go on to type; the refusals at the start
        // leave it unread.
        rig.keys("1")
            .key(Key::Enter)
            .keys("Oak St")
            .key(Key::Enter)
            .keys("93062")
            .key(Key::Enter)
            .record(Key::Ins, 7000, 6000)
            .record(Key::Ins, 7000, 7000);
        // Since a refusal may leave keys unread, this test does not check that the script was used
        // up.
        rig.key('s').key(Key::Esc);
        insertCommand(rig.program);
        EXPECT_EQ(map.segmentCount, c.segments);
        EXPECT_EQ(map.nameCount, c.names);
        EXPECT_EQ(map.placeCount, c.places);
        EXPECT_FALSE(rig.hasAddressFile());
        // The counts alone would miss a changed entry, so both tables are written again and
        // compared byte for byte with the files from before the command.
        ASSERT_TRUE(writeStreetFile(map, files, rig.program.pc.dos, "after.st", ui));
        ASSERT_TRUE(writePlaceFile(map, files, rig.program.pc.dos, "after.pl", ui));
        EXPECT_EQ(rig.fileBytes("after.st"), rig.fileBytes("before.st"));
        EXPECT_EQ(rig.fileBytes("after.pl"), rig.fileBytes("before.pl"));
    }
}

}  // namespace
}  // namespace tolvane
