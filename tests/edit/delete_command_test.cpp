// The Delete command through its own dialogue: the street or place under
// the cursor, the question, and what is left when the answer is No or
// nothing is there.
#include "edit/delete_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/redraw_ui.h"
#include "support/ascii_map.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using Rig = test::ProgramFixture;

// Three side streets across the default window, 1000 units apart, with
// house numbers each, and two places between the first two; drawn.
const test::AsciiMap kThreeStreets = test::AsciiMap(R"(
    a---------------e
      P       Q
    f---------------j

    k---------------o
)",
                                                    {5500, 6000, 250, 500})
                                         .street("ae", "Elm St")
                                         .numbers(100, ".", 198, ".")
                                         .street("fj", "Oak St")
                                         .numbers(200, ".", 298, ".")
                                         .street("ko", "Elm St")
                                         .numbers(300, ".", 398, ".")
                                         .place('P', "mill", "Mill")
                                         .place('Q', "depot", "Depot");

// The command changes the map's tables, so each run gets its own loaded, filtered and drawn map.
// StreetsModified is cleared here so that a true value seen later is the command's doing.
struct DeleteRig : Rig {
    DeleteRig() {
        kThreeStreets.load(*this);
        applyTypeFilter(map);
        files.StreetsModified = false;
        redraw_map(program);
    }
};

TEST(DeleteCommand, TheStreetUnderTheCursor) {
    DeleteRig rig;
    rig.record('s', 7000, 7010).key('y');  // Oak St, 10 units off
    deleteCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    MapData& map = rig.program.map;
    MapFiles& files = rig.program.files;
    ASSERT_EQ(map.segmentCount, 2);
    // Oak St was the second of three segments. Deleting it closes the gap, so the Elm St piece at
    // y 8000 moves from index 2 to index 1.
    EXPECT_EQ(map.segments[1].y1, 8000);
    EXPECT_TRUE(files.StreetsModified);
    // Address records are looked up by segment index and must move down with the segments: the one
    // starting at 300 belonged to index 2 and now answers for index 1.
    const auto record = loadAddressRecord(files, rig.program.pc.dos, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->addressA, 300);
    EXPECT_FALSE(loadAddressRecord(files, rig.program.pc.dos, 2));
}

TEST(DeleteCommand, NoOrNothingUnderTheCursorLeavesTheMap) {
    struct Case {
        const char* name;
        char item;
        int16_t x, y;
        KeyCode answer;
    };
    // The misses lie midway between targets: y 7500 is 500 units from the streets at 7000 and
    // 8000, and x 7000 is 1000 units from the places at 6000 and 8000.
    const Case cases[] = {
        {"a street, answered No", 's', 7000, 7010, 'n'}, {"a street, answered with Enter", 's', 7000, 7010, Key::Enter},
        {"no street there", 's', 7000, 7500, Key::None}, {"a place, answered No", 'p', 8000, 6500, 'N'},
        {"no place there", 'p', 7000, 6500, Key::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteRig rig;
        std::vector<uint8_t> before;
        rig.machine.video.indexedFrame(before);
        rig.record(c.item, c.x, c.y);
        // Key::None means no question is expected, so no answer is scripted; a leftover key would
        // fail the scriptUsedUp check.
        if (c.answer != Key::None) rig.key(c.answer);
        deleteCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.program.map.segmentCount, 3);
        EXPECT_EQ(rig.program.map.placeCount, 2);
        EXPECT_FALSE(rig.program.files.StreetsModified);
        EXPECT_FALSE(rig.program.files.PlacesModified);
        std::vector<uint8_t> after;
        rig.machine.video.indexedFrame(after);
        // Only the first 640 * 336 entries of each frame are compared; what lies beyond them does
        // not count.
        before.resize(640 * 336);
        after.resize(640 * 336);
        EXPECT_TRUE(before == after);  // the map repainted as it was
    }
}

TEST(DeleteCommand, ThePlaceUnderTheCursor) {
    for (const bool redraw : {true, false}) {
        SCOPED_TRACE(redraw ? "redrawn" : "not redrawn");
        DeleteRig rig;
        // The cursor is 10 units off the Depot at (8000, 6500) on both axes. The first 'y'
        // confirms the deletion; the second key answers the redraw question, and the place must go
        // either way.
        rig.record('p', 8010, 6490).key('y').key(redraw ? 'y' : 'n');
        deleteCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        ASSERT_EQ(rig.program.map.placeCount, 1);
        EXPECT_EQ(rig.program.map.places[0].name, "Mill");
        EXPECT_TRUE(rig.program.files.PlacesModified);
    }
}

}  // namespace
}  // namespace tolvane
