// The Delete command through its own dialogue: the street or place under
// the cursor, the question, and what is left when the answer is No or
// nothing is there.
#include <gtest/gtest.h>

#include <vector>

#include "display/redraw.h"
#include "edit/delete_command.h"
#include "shell/program_rig.h"

namespace tolvane {
namespace {

using testing::Rig;

// Three side streets across the default window, 1000 units apart, with an
// address record each, and two places; drawn.
struct DeleteRig : Rig {
    DeleteRig() {
        MapData& map = program.map;
        for (int i = 0; i < 3; ++i) {
            StreetSegment& s = map.segments[size_t(i)];
            s.x1 = 5500;
            s.x2 = 9500;
            s.y1 = s.y2 = static_cast<int16_t>(6000 + 1000 * i);
            s.nameIndex = static_cast<int16_t>(i);
            s.setTypeNumber(1);
            map.names[size_t(i)].assign(i == 1 ? "Oak St" : "Elm St");
            map.address = AddressRecord{};
            map.address.addressA = 100 * (i + 1);
            EXPECT_TRUE(storeAddressRecord(map, program.pc.dos, i));
        }
        map.segmentCount = map.nameCount = 3;
        for (int i = 0; i < 2; ++i) {
            map.places[size_t(i)].x = static_cast<int16_t>(6000 + 2000 * i);
            map.places[size_t(i)].y = 6500;
            map.places[size_t(i)].name.assign(i == 0 ? "Mill" : "Depot");
        }
        map.placeCount = 2;
        applyTypeFilter(map);
        map.StreetsModified = false;
        redraw_map(program);
    }
};

TEST(DeleteCommand, TheStreetUnderTheCursor) {
    DeleteRig rig;
    rig.record('s', 7000, 7010).key('y');  // Oak St, 10 units off
    deleteCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    MapData& map = rig.program.map;
    ASSERT_EQ(map.segmentCount, 2);
    EXPECT_EQ(map.segments[1].y1, 8000);
    EXPECT_TRUE(map.StreetsModified);
    EXPECT_TRUE(loadAddressRecord(map, rig.program.pc.dos, 1));
    EXPECT_EQ(map.address.addressA, 300);
    EXPECT_FALSE(loadAddressRecord(map, rig.program.pc.dos, 2));
}

TEST(DeleteCommand, NoOrNothingUnderTheCursorLeavesTheMap) {
    struct Case {
        const char* name;
        char item;
        int16_t x, y;
        KeyCode answer;
    };
    const Case cases[] = {
        {"a street, answered No", 's', 7000, 7010, 'n'},
        {"a street, answered with Enter", 's', 7000, 7010, Key::Enter},
        {"no street there", 's', 7000, 7500, Key::None},
        {"a place, answered No", 'p', 8000, 6500, 'N'},
        {"no place there", 'p', 7000, 6500, Key::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteRig rig;
        std::vector<uint8_t> before;
        rig.machine.video.indexedFrame(before);
        rig.record(c.item, c.x, c.y);
        if (c.answer != Key::None) rig.key(c.answer);
        deleteCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.program.map.segmentCount, 3);
        EXPECT_EQ(rig.program.map.placeCount, 2);
        EXPECT_FALSE(rig.program.map.StreetsModified);
        EXPECT_FALSE(rig.program.map.PlacesModified);
        std::vector<uint8_t> after;
        rig.machine.video.indexedFrame(after);
        before.resize(640 * 336);
        after.resize(640 * 336);
        EXPECT_TRUE(before == after);  // the map repainted as it was
    }
}

TEST(DeleteCommand, ThePlaceUnderTheCursor) {
    for (const bool redraw : {true, false}) {
        SCOPED_TRACE(redraw ? "redrawn" : "not redrawn");
        DeleteRig rig;
        rig.record('p', 8010, 6490).key('y').key(redraw ? 'y' : 'n');
        deleteCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        ASSERT_EQ(rig.program.map.placeCount, 1);
        EXPECT_EQ(rig.program.map.places[0].name, "Mill");
        EXPECT_TRUE(rig.program.map.PlacesModified);
    }
}

}  // namespace
}  // namespace tolvane
