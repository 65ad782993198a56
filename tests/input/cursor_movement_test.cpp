/*
 * Checks how keys move the map cursor and how the cursor is drawn. A step size comes from the
 * window's width and the last function key. The movement handler takes one key per call and keeps
 * the chosen step in the program between calls, so the tests feed keys in order and then read the
 * cursor, the window and the redraw mark. The drawing test compares whole video frames taken
 * before, between and after two drawings.
 */
#include "input/cursor_movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

TEST(CursorStep, FromTheWindowWidthAndTheLastFunctionKey) {
    struct Case {
        int width;
        KeyCode stepKey;
        int step;
    };
    // With no function key the step is a fiftieth of the width, rounded down: 5000 gives 100, and
    // 49 gives 0, so the cursor could not move. The function key steps listed are at least 1 even
    // in a narrow window, as width 100 with F10 shows.
    const Case cases[] = {
        {5000, Key::None, 100}, {5000, Key::F1, 501}, {5000, 0xD3, 326},  {5000, 0xD4, 201}, {5000, 0xD5, 151},
        {5000, 0xD6, 101},      {5000, 0xD7, 71},     {5000, 0xD8, 51},   {5000, 0xD9, 36},  {5000, 0xDA, 21},
        {5000, Key::F10, 8},    {49, Key::None, 0},   {100, Key::F10, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(cursorStep(c.width, c.stepKey), c.step) << c.width << " " << int(c.stepKey);
}

struct MoveCase {
    const char* name;
    std::vector<KeyCode> keys;
    int16_t startX, startY;
    int16_t endX, endY;
};

TEST(CursorMovement, KeysMoveTheCursorInsideTheWindowOnly) {
    // Window 5000 units wide: (5000, 5000)-(10000, 8000).
    const MoveCase cases[] = {
        {"Right before any function key: 100", {Key::Right}, 7000, 6000, 7100, 6000},
        {"F3 then Right: 201", {KeyCode(0xD4), Key::Right}, 7000, 6000, 7201, 6000},
        {"a function key alone moves nothing", {Key::F1}, 7000, 6000, 7000, 6000},
        {"digits as arrows", {'8', '2', '2', '4', '6', '6'}, 7000, 6000, 7100, 6100},
        {"arrows", {Key::Up, Key::Left}, 7000, 6000, 6900, 5900},
        {"diagonals", {Key::Home, '9', Key::End, '3', '3', Key::PgDn}, 7000, 6000, 7200, 6200},
        {"onto the right edge x = x2 is refused", {Key::Right}, 9900, 6000, 9900, 6000},
        {"just inside the right edge is allowed", {Key::Right}, 9899, 6000, 9999, 6000},
        {"onto the top edge is refused, diagonal as one", {Key::Home}, 7000, 5100, 7000, 5100},
        {"other keys move nothing", {'5', '0', 'x', Key::Enter}, 7000, 6000, 7000, 6000},
    };
    // Each case gets a fresh program, so a step chosen by a function key in one case cannot change
    // the distances expected in the next.
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture rig;
        rig.program.view.x1 = 5000;
        rig.program.view.y1 = 5000;
        rig.program.view.x2 = 10000;
        rig.program.view.y2 = 8000;
        rig.program.view.cursor = {c.startX, c.startY};
        for (const KeyCode k : c.keys) handleCursorMovement(rig.program, k);
        EXPECT_EQ(rig.program.view.cursor.x, c.endX);
        EXPECT_EQ(rig.program.view.cursor.y, c.endY);
        EXPECT_FALSE(rig.program.input.mapRedrawn);
    }
}

// The step of 100 takes x from 9950 to 10050, past the right edge at 10000. Without scroll mode
// that move would be refused; here the window must end up with 10050 strictly between its edges.
TEST(CursorMovement, ScrollModeCentresTheWindowOnTheNewPositionAndRedraws) {
    ProgramFixture rig;
    rig.program.view.x1 = 5000;
    rig.program.view.y1 = 5000;
    rig.program.view.x2 = 10000;
    rig.program.view.y2 = 8000;
    rig.program.settings.scroll = true;
    rig.program.view.cursor = {9950, 6000};
    handleCursorMovement(rig.program, Key::Right);
    EXPECT_EQ(rig.program.view.cursor.x, 10050);
    EXPECT_TRUE(rig.program.input.mapRedrawn);
    EXPECT_LT(rig.program.view.x1, 10050);
    EXPECT_GT(rig.program.view.x2, 10050);
    handleCursorMovement(rig.program, Key::Left);  // inside: no redraw, the mark is cleared
    EXPECT_FALSE(rig.program.input.mapRedrawn);
}

TEST(MapCursor, ExclusiveOrCrossClippedToTheMapAreaAndRemovedBySecondDrawing) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        ProgramFixture rig(adapter);
        Program& p = rig.program;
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
        const int screenPixelsPerX = adapter == AdapterKind::Ega ? 1 : 2;
        int changed = 0;
        // On EGA the arms change 16 + 10 = 26 pixels; on CGA 8 + 6 = 14, doubled to 28 because
        // each map pixel covers two frame columns.
        for (size_t i = 0; i < drawn.size(); ++i) changed += drawn[i] != before[i];
        // Vertical arm 2*reach+1 pixels, horizontal arm from x 0 to 2+reach,
        // the centre inverted twice.
        const int expected = (2 * reach + 1 - 1 + (2 + reach + 1) - 1) * screenPixelsPerX;
        EXPECT_EQ(changed, expected);
        // Both arms cross here, so the second inversion restores the first. The frame has 640
        // columns a row, hence the index.
        EXPECT_EQ(drawn[size_t(100 * 640 + 2 * screenPixelsPerX)], before[size_t(100 * 640 + 2 * screenPixelsPerX)]);
        drawMapCursor(p, 2, 100);
        rig.machine.video.indexedFrame(after);
        EXPECT_EQ(after, before);
    }
}

}  // namespace
}  // namespace tolvane
