// The placement step shared by the commands that place something at the
// map cursor: the cursor moves, the four keys it handles itself, and the
// menu line it leaves.
#include <gtest/gtest.h>

#include <vector>

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "edit/placement_command.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

constexpr const char* kMenu = "Insert Place: |Save |Identify |@main map |Zoom |Move |Help |ESC ";

// A drawn map of one place with the menu line up, as Insert place leaves it.
struct PlacementRig : ProgramFixture {
    PlacementRig() {
        program.map.places[0].x = 7000;
        program.map.places[0].y = 7000;
        program.map.placeCount = 1;
        program.view.cursor = {7500, 7500};
        keysAt(7500, 7500);
        redraw_map(program);
        showMenuLineFor(program, kMenu, 's');
    }
    // The map's pixels (the rows above the status line).
    std::vector<uint8_t> frame() const {
        std::vector<uint8_t> f;
        machine.video.indexedFrame(f);
        f.resize(640 * 336);
        return f;
    }
};

TEST(PlacementStep, ReturnsOtherKeysWithTheCursorMarkRemoved) {
    PlacementRig rig;
    const std::vector<uint8_t> before = rig.frame();
    rig.key(Key::Right).key('h');
    EXPECT_EQ(placementStep(rig.program, kMenu), Key::Right);
    // The cursor moved by a fiftieth of the window.
    EXPECT_EQ(rig.program.view.cursor.x, 7500 + 100);
    EXPECT_EQ(placementStep(rig.program, kMenu), 'h');
    EXPECT_TRUE(rig.scriptUsedUp());
    // No cross is left behind.
    EXPECT_EQ(rig.frame(), before);
    EXPECT_EQ(rig.program.menu.highlightedWord, 6);  // Help
    EXPECT_EQ(rig.rowTrimmed(24), "Insert Place:  Save  Identify  @main map  Zoom  Move  Help  ESC");
}

TEST(PlacementStep, MainMapFitsTheDataAndSavesTheImage) {
    PlacementRig rig;
    rig.key('@');
    EXPECT_EQ(placementStep(rig.program, kMenu), '@');
    // One place: a box 200 units wide around it, widened, fitted.
    EXPECT_EQ(rig.program.view.x1, 7000 - 100 - 12);
    EXPECT_EQ(rig.program.menu.highlightedWord, 3);
    EXPECT_EQ(rig.rowTrimmed(24), "Insert Place:  Save  Identify  @main map  Zoom  Move  Help  ESC");
    // The new picture is the saved one: restoring it changes nothing on the map.
    const std::vector<uint8_t> shown = rig.frame();
    restore_map_image(rig.program.screen);
    EXPECT_EQ(rig.frame(), shown);
}

TEST(PlacementStep, MoveZoomAndIdentifyComeBackToTheMenuLine) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        KeyCode result;
        int highlighted;
    };
    const Case cases[] = {
        {"Move left by half a screen", {'m', 'l'}, 'm', 5},
        {"Move left alone", {'M', Key::Esc}, 'M', 5},
        {"Zoom left with ESC", {'z', Key::Esc}, 'z', 4},
        {"Identify, the place's line left with ESC", {'i', Key::Esc}, 'i', 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementRig rig;
        const int16_t x1 = rig.program.view.x1;
        rig.record(c.keys[0], 7000, 7000);  // on the place
        rig.key(c.keys[1]);
        EXPECT_EQ(placementStep(rig.program, kMenu), c.result);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.program.menu.highlightedWord, c.highlighted);
        EXPECT_EQ(rig.rowTrimmed(24), "Insert Place:  Save  Identify  @main map  Zoom  Move  Help  ESC");
        if (c.keys[1] == 'l') {
            EXPECT_LT(rig.program.view.x1, x1);
        } else {
            EXPECT_EQ(rig.program.view.x1, x1);
        }
    }
}

}  // namespace
}  // namespace tolvane
