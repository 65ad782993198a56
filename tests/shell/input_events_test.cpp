/*
 * Checks how keys become cursor moves, command codes and ends of waits, each case on a fresh rig
 * with a simulated machine. Keys reach the program by two ways: a script that the waiting
 * functions read event by event, and the machine's own keyboard queue, which ends the timed waits.
 * The window's width and the last function key give the step, and a move either stays inside the
 * window or, in scroll mode, shifts it and redraws the map. Time is measured in the machine's
 * clock ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/input_events.h"
#include "shell/program_rig.h"

namespace tolvane {
namespace {

using testing::Rig;

// Before any function key the step is a fiftieth of the width, cut to a whole number, so a width
// of 49 gives 0. The function key steps are a fraction of the width plus one: F10 gives 8 at 5000
// and still 1 at 100.
TEST(CursorStep, FromTheWindowWidthAndTheLastFunctionKey) {
    struct Case {
        int width;
        KeyCode stepKey;
        int step;
    };
    const Case cases[] = {
        {5000, Key::None, 100}, {5000, Key::F1, 501}, {5000, 0xD3, 326},  {5000, 0xD4, 201},
        {5000, 0xD5, 151},      {5000, 0xD6, 101},    {5000, 0xD7, 71},   {5000, 0xD8, 51},
        {5000, 0xD9, 36},       {5000, 0xDA, 21},     {5000, Key::F10, 8}, {49, Key::None, 0},
        {100, Key::F10, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(cursorStep(c.width, c.stepKey), c.step) << c.width << " " << int(c.stepKey);
}

// The keys of a case are played in order on one program, so a function key sets the step for the
// arrows after it.
struct MoveCase {
    const char* name;
    std::vector<KeyCode> keys;
    int16_t startX, startY;
    int16_t endX, endY;
};

// A target must lie strictly between the edges. From 9900 a step of 100 lands on 10000, the right
// edge, and is refused; from 9899 it lands on 9999 and is taken.
TEST(CursorMovement, KeysMoveTheCursorInsideTheWindowOnly) {
    // Window 5000 units wide: (5000, 5000)-(10000, 8000).
    const MoveCase cases[] = {
        {"Right before any function key: 100", {Key::Right}, 7000, 6000, 7100, 6000},
        {"F3 then Right: 201", {KeyCode(0xD4), Key::Right}, 7000, 6000, 7201, 6000},
        {"a function key alone moves nothing", {Key::F1}, 7000, 6000, 7000, 6000},
        {"digits as arrows", {'8', '2', '2', '4', '6', '6'}, 7000, 6000, 7100, 6100},
        {"arrows", {Key::Up, Key::Left}, 7000, 6000, 6900, 5900},
        {"diagonals", {Key::Home, '9', Key::End, '3', '3', Key::PgDn}, 7000, 6000, 7300, 6300},
        {"onto the right edge x = x2 is refused", {Key::Right}, 9900, 6000, 9900, 6000},
        {"just inside the right edge is allowed", {Key::Right}, 9899, 6000, 9999, 6000},
        {"onto the top edge is refused, diagonal as one", {Key::Home}, 7000, 5100, 7000, 5100},
        {"other keys move nothing", {'5', '0', 'x', Key::Enter}, 7000, 6000, 7000, 6000},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.program.view.x1 = 5000;
        rig.program.view.y1 = 5000;
        rig.program.view.x2 = 10000;
        rig.program.view.y2 = 8000;
        rig.program.map.cursor = {c.startX, c.startY};
        for (const KeyCode k : c.keys) handleCursorMovement(rig.program, k);
        EXPECT_EQ(rig.program.map.cursor.x, c.endX);
        EXPECT_EQ(rig.program.map.cursor.y, c.endY);
        // Without scroll mode neither an accepted nor a refused move may redraw the map.
        EXPECT_FALSE(rig.program.input.mapRedrawn);
    }
}

TEST(CursorMovement, ScrollModeCentresTheWindowOnTheNewPositionAndRedraws) {
    Rig rig;
    rig.program.view.x1 = 5000;
    rig.program.view.y1 = 5000;
    rig.program.view.x2 = 10000;
    rig.program.view.y2 = 8000;
    rig.program.settings.scrollMode = true;
    // One step of 100 leads to 10050, past the right edge at 10000, where the move would be
    // refused if scroll mode were off.
    rig.program.map.cursor = {9950, 6000};
    handleCursorMovement(rig.program, Key::Right);
    EXPECT_EQ(rig.program.map.cursor.x, 10050);
    EXPECT_TRUE(rig.program.input.mapRedrawn);
    EXPECT_LT(rig.program.view.x1, 10050);
    EXPECT_GT(rig.program.view.x2, 10050);
    handleCursorMovement(rig.program, Key::Left);  // inside: no redraw, the mark is cleared
    EXPECT_FALSE(rig.program.input.mapRedrawn);
}

TEST(MapCursor, ExclusiveOrCrossClippedToTheMapAreaAndRemovedBySecondDrawing) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        Rig rig(adapter);
        Program& p = rig.program;
        // With the origin at 0 and a scale of one, world point (2, 100) is also pixel (2, 100),
        // which the counts below rely on.
        p.view.x1 = 0;
        p.view.y1 = 0;
        p.view.x2 = 1000;
        p.view.y2 = 1000;
        p.view.scaleX = 65536;  // one pixel a world unit
        p.view.scaleY = 65536;
        std::vector<uint8_t> before, drawn, after;
        rig.machine.video.indexedFrame(before);
        drawMapCursor(p, 2, 100);  // near the left edge: the left arm is cut
        rig.machine.video.indexedFrame(drawn);
        const int reach = adapter == AdapterKind::Ega ? 8 : 4;
        // The captured frame is 640 columns wide on both adapters, so a CGA pixel fills two of
        // them and each changed pixel counts double.
        const int screenPixelsPerX = adapter == AdapterKind::Ega ? 1 : 2;
        int changed = 0;
        for (size_t i = 0; i < drawn.size(); ++i) changed += drawn[i] != before[i];
        // Vertical arm 2*reach+1 pixels, horizontal arm from x 0 to 2+reach,
        // the centre inverted twice.
        const int expected = (2 * reach + 1 - 1 + (2 + reach + 1) - 1) * screenPixelsPerX;
        // For EGA this is (17 - 1 + 11 - 1) * 1 = 26 changed columns, for CGA (9 - 1 + 7 - 1) * 2
        // = 28.
        EXPECT_EQ(changed, expected);
        // Both arms pass through the centre, and the second inversion undoes the first there.
        EXPECT_EQ(drawn[size_t(100 * 640 + 2 * screenPixelsPerX)], before[size_t(100 * 640 + 2 * screenPixelsPerX)]);
        drawMapCursor(p, 2, 100);
        rig.machine.video.indexedFrame(after);
        EXPECT_EQ(after, before);
    }
}

TEST(InputEvents, CommandKeysSkipNonCommandCodesAndAnyKeySkipsNoEvents) {
    Rig rig;
    // Words are counted from 1, so highlighted word 2 is Beta and Enter comes back as 'B'.
    setMenuLine(rig.program.menu, "T: |Alpha |Beta ");
    rig.program.menu.highlightedWord = 2;
    // All of these must be skipped by the first wait, which returns the Right that follows.
    rig.key(Key::None).record(Key::None, 1, 1).key(Key::F1).key(Key::Home).key(Key::Ins).key(Key::OtherExtended);
    rig.key(Key::Right).key(Key::RestartMark);
    rig.key(Key::Enter);  // the highlighted word's hot key
    // The last wait passes over the events without a key but accepts a function key code, which a
    // wait for a command would skip.
    rig.key(Key::None).record(Key::None, 2, 2).key(KeyCode(0xD3));
    EXPECT_EQ(waitForCommandKey(rig.program), Key::Right);
    EXPECT_EQ(waitForCommandKey(rig.program), Key::RestartMark);
    EXPECT_EQ(waitForCommandKey(rig.program), 'B');
    EXPECT_EQ(waitForAnyKey(rig.program), 0xD3);
    EXPECT_TRUE(rig.scriptUsedUp());
}

TEST(TimedWaits, ARealKeyEndsThemAndIsConsumedEscIncluded) {
    Rig rig;
    // Scan code 1 with character 27 is Esc. It goes into the machine's keyboard queue, not into
    // the script.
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

// The PC clock ticks about 18.2 times a second: 0.3 s is 5.46 ticks, cut to 5, and 0.05 s is 0.91,
// cut to no wait at all. The sign is dropped, so -0.2 waits as long as 0.2.
TEST(TimedWaits, DelayCutsTheFractionOfTicks) {
    struct Case {
        double seconds;
        uint32_t ticks;
    };
    const Case cases[] = {{0.3, 5}, {0.2, 3}, {-0.2, 3}, {0.05, 0}, {1.0, 18}};
    for (const Case& c : cases) {
        Rig rig;
        const uint32_t start = rig.machine.peekTicks();
        delaySeconds(rig.program, c.seconds);
        EXPECT_EQ(rig.machine.peekTicks() - start, c.ticks) << c.seconds;
    }
}

// Detection must both return false and leave the flag in the input state false.
TEST(Mouse, AbsentOnThisMachine) {
    Rig rig;
    EXPECT_FALSE(detectMouse(rig.program));
    EXPECT_FALSE(rig.program.input.mousePresent);
}

}  // namespace
}  // namespace tolvane
