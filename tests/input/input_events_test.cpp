/*
 * Tests the waits built on top of scripted and real keys, the fractional delay and the mouse
 * check. The command and any-key waits draw on the script and pass over events they do not accept,
 * while the timed waits watch the real keyboard and leave the script position alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/input_events.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// The first wait passes over everything up to Right, F1 and the cursor move included. Enter then
// comes back as 'B', the hot key of word 2. The any-key wait skips the empty record and the cursor
// move but accepts 0xD3, a function key.
TEST(InputEvents, CommandKeysSkipNonCommandCodesAndAnyKeySkipsNoEvents) {
    ProgramFixture rig;
    setMenuLine(rig.program.menu, "T: |Alpha |Beta ");
    rig.program.menu.highlightedWord = 2;
    rig.key(Key::None).record(Key::None, 1, 1).key(Key::F1).key(Key::Home).key(Key::Ins).key(Key::OtherExtended);
    rig.key(Key::Right);
    rig.key(Key::Enter);  // the highlighted word's hot key
    rig.key(Key::None).record(Key::None, 2, 2).key(KeyCode(0xD3)).key(Key::NextWord).key(Key::RestartMark);
    EXPECT_EQ(waitForCommandKey(rig.program), Key::Right);
    EXPECT_EQ(waitForCommandKey(rig.program), 'B');
    EXPECT_EQ(waitForAnyKey(rig.program), 0xD3);
    EXPECT_EQ(waitForCommandKey(rig.program), Key::RestartMark);
    // Word 2 is the last of the two, so moving on wraps to word 1.
    EXPECT_EQ(rig.program.menu.highlightedWord, 1);  // the next-word key moved it on the way
}

TEST(TimedWaits, ARealKeyEndsThemAndIsConsumedEscIncluded) {
    ProgramFixture rig;
    rig.machine.pushKey(0x01, 0x1B);
    const uint32_t start = rig.machine.peekTicks();
    strikeAnyKeyWait(rig.program);
    EXPECT_FALSE(rig.machine.keyWaiting());
    EXPECT_LT(rig.machine.peekTicks() - start, 10u);
    EXPECT_EQ(rig.rowTrimmed(24), "");

    const uint32_t shortStart = rig.machine.peekTicks();
    shortWait(rig.program);  // no key: all 21 rounds of 3 ticks
    EXPECT_GE(rig.machine.peekTicks() - shortStart, 63u);
    EXPECT_EQ(rig.program.input.script.position, 0);  // the script does not move
}

// The rows fit 18.2 ticks a second, cut down: 0.3 * 18.2 = 5.46 gives 5, and 0.05 gives 0. A
// negative time waits as long as its positive counterpart.
TEST(TimedWaits, DelayCutsTheFractionOfTicks) {
    struct Case {
        double seconds;
        uint32_t ticks;
    };
    const Case cases[] = {{0.3, 5}, {0.2, 3}, {-0.2, 3}, {0.05, 0}, {1.0, 18}};
    for (const Case& c : cases) {
        ProgramFixture rig;
        const uint32_t start = rig.machine.peekTicks();
        delaySeconds(rig.program, c.seconds);
        EXPECT_EQ(rig.machine.peekTicks() - start, c.ticks) << c.seconds;
    }
}

TEST(Mouse, AbsentOnThisMachine) {
    ProgramFixture rig;
    EXPECT_FALSE(detectMouse(rig.program));
    EXPECT_FALSE(rig.program.input.mousePresent);
}

}  // namespace
}  // namespace tolvane
