/*
 * Runs the colour list and the questions about a place token with keys queued beforehand, then
 * checks the answer, the settings left behind and the screen. The choosers read their keys from
 * the fixture's script, so the keys must be in place before the call. scriptUsedUp() afterwards
 * shows that no question was skipped. Each table case gets a fresh fixture, so neither keys nor
 * settings carry over to the next.
 */
#include "ui/choosers.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

TEST(ChooseColour, AnswersOnEga) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int colour;
    };
    // The keys are hexadecimal digits, so 'e' gives 14. The list starts at colour 1: two Downs
    // reach 3, and Up from there wraps round to the ESC item at the end. The caller's colour is
    // 12, which no other case expects, so a 12 can come from ESC alone.
    const Case cases[] = {
        {"7 is white, entry 0 of the table", {'7'}, 7},
        {"a gives 10", {'a'}, 10},
        {"A gives 10", {'A'}, 10},
        {"1 gives 1", {'1'}, 1},
        {"F gives 15", {'f'}, 15},
        {"8 gives the highlight colour", {'8'}, 8},
        {"Enter takes the first item", {Key::Enter}, 1},
        {"arrows then Enter", {Key::Down, Key::Down, Key::Enter}, 3},
        {"keys of no item are ignored", {'x', 'G', '0', Key::CursorMoved, 'e'}, 14},
        {"ESC keeps the colour the caller had", {Key::Esc}, 12},
        {"ESC on the last item by arrows", {Key::Up, Key::Enter}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture rig;
        for (const KeyCode k : c.keys) rig.key(k);
        EXPECT_EQ(chooseColour(rig.program, 12), c.colour);
        EXPECT_TRUE(rig.scriptUsedUp());
    }
}

TEST(ChooseColour, CgaHasNoChoice) {
    ProgramFixture rig(AdapterKind::Cga);
    rig.key('7');
    // The answer is 1 whatever colour the caller passes, here 3, and the queued '7' stays unread.
    EXPECT_EQ(chooseColour(rig.program, 3), 1);
    EXPECT_EQ(rig.program.input.script.position, 0);  // nothing asked
}

TEST(ChooseColour, ListIsRemovedAfterTheAnswer) {
    ProgramFixture rig;
    save_map_image(rig.program.screen);
    rig.key('4');
    chooseColour(rig.program, 0);
    for (int row = 0; row < 24; ++row) EXPECT_EQ(rig.rowTrimmed(row), "") << row;
}

// Box, triangle and inverted triangle take an extra key for solid or open; plus does not, so its
// scripts are one key shorter. Each answer is stored as soon as it is given: ESC at the size
// returns false but leaves the new shape in the settings. ESC at the colour still counts as
// completed.
TEST(ChoosePlaceToken, ShapeSizeAndColour) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        bool completed;
        int shape, size, colour;
    };
    // The settings start as triangle, size 1, colour 14.
    const Case cases[] = {
        {"plus, small, white", {'+', '1', '7'}, true, kTokenPlus, 1, 7},
        {"solid box, large, yellow", {'b', 'y', '3', 'e'}, true, kTokenSolidBox, 3, 14},
        {"open triangle (Enter answers No)", {'T', Key::Enter, '2', 'c'}, true, kTokenTriangle, 2, 12},
        {"open inverted triangle", {'i', 'n', '4', '9'}, true, kTokenInvertedTriangle, 4, 9},
        {"solid inverted triangle", {'I', 'Y', '1', '2'}, true, kTokenSolidInvertedTriangle, 1, 2},
        {"another key keeps shape and size", {'x', 'z', '5'}, true, kTokenTriangle, 1, 5},
        {"ESC at the colour keeps the colour", {'+', '2', Key::Esc}, true, kTokenPlus, 2, 14},
        {"ESC at the shape changes nothing", {Key::Esc}, false, kTokenTriangle, 1, 14},
        {"ESC at the size keeps the new shape", {'b', 'y', Key::Esc}, false, kTokenSolidBox, 1, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture rig;
        Settings& s = rig.program.settings;
        s.placeTokenColour = 14;
        for (const KeyCode k : c.keys) rig.key(k);
        EXPECT_EQ(choosePlaceToken(rig.program), c.completed);
        EXPECT_EQ(s.placeTokenShape, c.shape);
        EXPECT_EQ(s.placeTokenSize, c.size);
        EXPECT_EQ(s.placeTokenColour, c.colour);
        EXPECT_TRUE(rig.scriptUsedUp());
    }
}

TEST(ChoosePlaceToken, AsksOnTheStatusLine) {
    ProgramFixture rig;
    rig.key('b');
    // ESC here means No and not cancel: the shape becomes the open box and the size is asked next.
    rig.key(Key::Esc);  // the solid question
    rig.key(Key::Esc);  // the size
    choosePlaceToken(rig.program);
    EXPECT_EQ(rig.rowTrimmed(24), "Token Size:  1 small  2 medium  3 large  4 extra large  ESC");
    EXPECT_EQ(rig.program.settings.placeTokenShape, kTokenBox);
}

}  // namespace
}  // namespace tolvane
