#include "input/input_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/end_program.h"
#include "pc/options.h"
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

TEST(CloseRequests, ACommandThatEscDoesNotLeaveStaysOpenAndTheNextCloseEnds) {
    // The interactive edition, a command open that takes ESC as an ordinary
    // key (the place text editor): after kLeavingLimit ESCs the close gives
    // up with a note, the keyboard is read again (the key typed before the
    // close is dropped), and a second close ends the program.
    const auto a = *pc::keyFromName("a");
    const auto b = *pc::keyFromName("b");
    ProgramFixture rig(AdapterKind::Ega, [&](pc::Options& o) {
        o.keys = {{1, a.first, a.second}, {2, 0, 0, true}, {1000, b.first, b.second}, {2000, 0, 0, true}};
    });
    rig.program.input.interactive = true;
    rig.program.pc.answerCloseRequests();
    while (!rig.machine.closeRequestWaiting()) rig.machine.ticks();  // 'a' waits, then the close comes
    ASSERT_TRUE(rig.machine.keyWaiting());
    for (int i = 1; i <= kLeavingLimit; ++i) ASSERT_EQ(nextKeyboardEvent(rig.program), Key::Esc) << i;
    EXPECT_EQ(nextKeyboardEvent(rig.program), 'b');
    EXPECT_EQ(rig.rowTrimmed(24), " Leave this first to quit; closing the window again ends without saving.");
    EXPECT_EQ(rig.program.input.script.stepsPlayed, kLeavingLimit + 1);
    EXPECT_THROW(nextKeyboardEvent(rig.program), ProgramEnded);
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
