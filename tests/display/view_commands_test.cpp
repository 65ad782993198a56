/*
 * Drives the half-screen, zoom, borders and move commands with scripted keys and checks the window
 * they leave. A test builds a ViewRig around a starting window, queues the keys, then calls the
 * command; the keys must be queued first because the command reads them as it runs. Messages are
 * checked afterwards through the trace file, and several tests also require the script to be used
 * up, so a command that stops too early fails. Expected heights follow from the width on EGA:
 * width / 1.5478125 with the fraction dropped, so 5000 gives 3230.
 */
#include "display/view_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "display/map_view.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// The corners alone, without scales or cursor, so that a test can state its expected view as four
// numbers.
struct Window {
    int16_t x1, y1, x2, y2;
    friend bool operator==(const Window&, const Window&) = default;
    // googletest prints a failed comparison through this operator.
    friend std::ostream& operator<<(std::ostream& o, const Window& w) {
        return o << "(" << w.x1 << ", " << w.y1 << ")-(" << w.x2 << ", " << w.y2 << ")";
    }
};

Window windowOf(const MapView& v) { return {v.x1, v.y1, v.x2, v.y2}; }

// An EGA program whose text-grid strings go to a trace file, with the view
// set and normalised as a redraw leaves it.
struct ViewRig : ProgramFixture {
    // The callback calls tracePath(), which reads the base's dir, so ProgramFixture must have set
    // up dir before it invokes the callback.
    explicit ViewRig(Window w, WorldPoint cursor = {10000, 10000})
        : ProgramFixture(AdapterKind::Ega, [this](pc::Options& o) { o.trace = tracePath(); }) {
        program.view = {w.x1, w.y1, w.x2, w.y2};
        // Assigning the whole view above also replaces its cursor, so the cursor has to be set
        // afterwards, and before normalize_view, which may move it.
        program.view.cursor = cursor;
        normalize_view(program.view, AdapterKind::Ega);
        // Uses the requested position, not view.cursor, which normalize_view pulls inside the
        // window. With cursor (10, 10) and a window starting at (5000, 5000), the view's cursor
        // becomes (5500, 5323), while the move tests still expect (10, 10).
        keysAt(cursor.x, cursor.y);
    }
    std::filesystem::path tracePath() const { return dir.path / "trace.txt"; }
    std::string traced() const {
        // The program may still hold trace text in its stdio buffers; without flushing all output
        // streams, the separate ifstream could miss the latest messages.
        std::fflush(nullptr);
        std::ifstream in(tracePath());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Window window() const { return windowOf(program.view); }
};

TEST(MoveHalfScreen, StopsAtTheWorldEdgeKeepingItsSize) {
    // A step is half the window: 2500 across and 1615 down for 5000 by 3230. Key '2' from y 28000
    // would reach 29615 to 32845, so the window stops at 28770 to 32000. Home and '3' move on both
    // axes, and each axis is limited by itself.
    struct Case {
        KeyCode key;
        Window before, after;
    };
    // EGA: a window 5000 wide is 3230 high.
    const Case cases[] = {
        {'8', {5000, 1000, 10000, 4230}, {5000, 0, 10000, 3230}},
        {Key::Up, {5000, 8000, 10000, 11230}, {5000, 6385, 10000, 9615}},
        {'2', {5000, 28000, 10000, 31230}, {5000, 28770, 10000, 32000}},
        {Key::Left, {1000, 5000, 6000, 8230}, {0, 5000, 5000, 8230}},
        {'6', {20000, 5000, 25000, 8230}, {22500, 5000, 27500, 8230}},
        {Key::Home, {1000, 1000, 6000, 4230}, {0, 0, 5000, 3230}},
        {'3', {26000, 5000, 31000, 8230}, {27000, 6615, 32000, 9845}},
    };
    for (const Case& c : cases) {
        ViewRig rig(c.before, {7000, 7000});
        EXPECT_EQ(move_half_screen(rig.program, c.key), 1);
        EXPECT_EQ(rig.window(), c.after) << int(c.key);
    }
    // Keys that name no direction return 0 and leave the view alone. The 'u' refused here is a
    // valid item in move_command's menu.
    ViewRig rig({5000, 5000, 10000, 8230});
    EXPECT_EQ(move_half_screen(rig.program, '5'), 0);
    EXPECT_EQ(move_half_screen(rig.program, 'u'), 0);
    EXPECT_EQ(rig.window(), (Window{5000, 5000, 10000, 8230}));
}

TEST(ZoomCommand, BoxStartsAtFiftyAndGrowsByAQuarter) {
    // The bottom edge is not always the mirror of the top, because the final height is recomputed
    // from the full width. With w = 625 the top is 20000 - 403 = 19597, but 1250 / 1.5478125 gives
    // 807, so the bottom is 20404. Thirteen '+' would take 500 past 9000 without the cap, and
    // eight '-' with fractions dropped would end at 48 without the lower limit.
    struct Case {
        Window before;
        const char* keys;
        Window after;  // once the redraw has normalised it
    };
    // Around the cursor (20000, 20000); the box half-width w gives x = 20000 -+ w.
    const Case cases[] = {
        {{19850, 19900, 20150, 20094}, "z", {19950, 19968, 20050, 20032}},               // 300 wide: w = 50
        {{17500, 18000, 22500, 21230}, "z", {19500, 19677, 20500, 20323}},               // w = 500
        {{17500, 18000, 22500, 21230}, "+z", {19375, 19597, 20625, 20404}},              // 625
        {{17500, 18000, 22500, 21230}, "++z", {19219, 19496, 20781, 20505}},             // 781
        {{17500, 18000, 22500, 21230}, "+++z", {19024, 19370, 20976, 20631}},            // 976
        {{17500, 18000, 22500, 21230}, "+++++++++++++z", {15000, 16770, 25000, 23230}},  // capped at 5000
        {{17500, 18000, 22500, 21230}, "+-z", {19532, 19698, 20468, 20302}},             // 625 * 0.75 = 468
        {{17500, 18000, 22500, 21230}, "--------z", {19950, 19968, 20050, 20032}},       // never below 50
        {{17500, 18000, 22500, 21230}, "b", {15000, 16770, 25000, 23230}},               // backwards: twice as wide
    };
    for (const Case& c : cases) {
        ViewRig rig(c.before, {20000, 20000});
        rig.keys(c.keys);
        zoom_command(rig.program);
        EXPECT_EQ(rig.window(), c.after) << c.keys;
        EXPECT_TRUE(rig.scriptUsedUp()) << c.keys;
    }
}

TEST(ZoomCommand, BoxFollowsTheCursorAndEscLeavesTheView) {
    ViewRig rig({17500, 18000, 22500, 21230}, {20000, 20000});
    // The record carries a new cursor position, and the box is centred there: x is 21000 -+ 500
    // and the top is 19000 - 323 = 18677.
    rig.record(Key::CursorMoved, 21000, 19000).key('z');
    zoom_command(rig.program);
    EXPECT_EQ(rig.window(), (Window{20500, 18677, 21500, 19323}));

    ViewRig esc({17500, 18000, 22500, 21230}, {20000, 20000});
    // The '+' has already enlarged the box when Esc arrives, so this shows that box changes do not
    // reach the view until a zoom is confirmed.
    esc.keys("+").key(Key::Esc);
    zoom_command(esc.program);
    EXPECT_EQ(esc.window(), (Window{17500, 18000, 22500, 21230}));
    EXPECT_NE(esc.traced().find(" Backwards zoom "), std::string::npos);
}

TEST(BordersCommand, WindowPastTheWorldIsPushedBack) {
    // The first letter picks the menu item and the rest answers its prompt. For "w32000" the right
    // edge would be 37000, so the left edge goes to 0; the height becomes 20674, and 5000 + 20674
    // = 25674 still fits.
    struct Case {
        const char* typed;  // after the menu key, ended by Enter
        Window after;
        bool corrected;
    };
    const Case cases[] = {
        {"x30000, 100", {27000, 100, 32000, 3330}, true}, {"x1000,2000", {1000, 2000, 6000, 5230}, false},
        {"x100 31000", {100, 28769, 5100, 31999}, true},  // 32000 - 5000 / A, then the height again
        {"w8000", {5000, 5000, 13000, 10168}, false},     {"w32000", {0, 5000, 32000, 25674}, true},
    };
    for (const Case& c : cases) {
        ViewRig rig({5000, 5000, 10000, 8230});
        rig.keys(c.typed).key(Key::Enter);
        if (c.corrected) rig.key(' ');  // the key the correction message waits for
        // After an accepted answer the menu comes back, so Esc is needed to end the command.
        rig.key(Key::Esc);
        borders_command(rig.program);
        EXPECT_EQ(rig.window(), c.after) << c.typed;
        // Checked in both directions: the message must appear when a correction was made and must
        // be absent otherwise.
        EXPECT_EQ(rig.traced().find("The map area out of range - correction made. <strike any key to continue>") !=
                      std::string::npos,
                  c.corrected)
            << c.typed;
        EXPECT_TRUE(rig.scriptUsedUp()) << c.typed;
    }
}

TEST(BordersCommand, NumbersOutOfRangeAreRefused) {
    // In "wide" the 'w' picks the item and "ide" is the answer, which holds no number. NaN
    // compares false against both limits, so a check written only as "below 0 or above 32000"
    // would accept it.
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"x32001,5", "The numbers are out of range.   <strike any key to continue>"},
        {"x-1,5", "The numbers are out of range.   <strike any key to continue>"},
        {"x5000", "The numbers are out of range.   <strike any key to continue>"},  // one number only
        {"xabc", "The numbers are out of range.   <strike any key to continue>"},
        {"xnan 5", "The numbers are out of range.   <strike any key to continue>"},
        {"w-5", "The number is out of range. <strike any key to continue>"},
        {"w32001", "The number is out of range. <strike any key to continue>"},
        {"wide", "The number is out of range. <strike any key to continue>"},
    };
    for (const Case& c : cases) {
        ViewRig rig({5000, 5000, 10000, 8230});
        rig.keys(c.typed).key(Key::Enter).key(' ');  // the command ends after the wait
        borders_command(rig.program);
        EXPECT_EQ(rig.window(), (Window{5000, 5000, 10000, 8230})) << c.typed;
        EXPECT_NE(rig.traced().find(c.message), std::string::npos) << c.typed;
        EXPECT_TRUE(rig.scriptUsedUp()) << c.typed;
    }
    ViewRig prompts({5000, 5000, 10000, 8230});
    prompts.keys("x").key(Key::Enter).keys("w").key(Key::Enter).key(Key::Esc);  // empty answers: the menu again
    borders_command(prompts.program);
    EXPECT_NE(prompts.traced().find("Old X,Y: 5000, 5000     Enter new X,Y: "), std::string::npos);
    EXPECT_NE(prompts.traced().find("Old screen width: 5000     Enter new width: "), std::string::npos);
    EXPECT_TRUE(prompts.scriptUsedUp());
}

TEST(MoveCommand, CoordinatesMoveTheCursorAndCentreWhenOutside) {
    struct Case {
        const char* typed;
        int result;
        WorldPoint cursor;
        Window after;
    };
    const Case cases[] = {
        {"x7000,6000", 1, {7000, 6000}, {5000, 5000, 10000, 8230}},           // inside: the view stays
        {"X20000 21000.9", 1, {20000, 21000}, {17500, 19385, 22500, 22615}},  // outside: centred on it
        {"x", 0, {10, 10}, {5000, 5000, 10000, 8230}},                        // empty answer
    };
    for (const Case& c : cases) {
        // The cursor starts outside the window, so the empty answer also shows that the view is
        // not centred unless coordinates were entered.
        ViewRig rig({5000, 5000, 10000, 8230}, {10, 10});
        rig.keys(c.typed).key(Key::Enter);
        EXPECT_EQ(move_command(rig.program), c.result) << c.typed;
        EXPECT_EQ(rig.program.view.cursor, c.cursor) << c.typed;
        EXPECT_EQ(rig.window(), c.after) << c.typed;
    }
    // -0.5 is refused although cutting its fraction would give 0, so the range applies to the
    // number as typed; the fraction of 21000.9 above is dropped only in the stored cursor.
    for (const char* typed : {"x32001,1", "x1", "x-0.5 3"}) {
        ViewRig rig({5000, 5000, 10000, 8230}, {10, 10});
        rig.keys(typed).key(Key::Enter).key(' ');
        EXPECT_EQ(move_command(rig.program), 0) << typed;
        EXPECT_EQ(rig.program.view.cursor, (WorldPoint{10, 10})) << typed;
        EXPECT_NE(rig.traced().find("The numbers are out of range. <strike any key to continue>"), std::string::npos)
            << typed;
    }
}

TEST(MoveCommand, HalfScreenItemsCentreAndTheSearchItems) {
    ViewRig up({5000, 1000, 10000, 4230}, {7000, 3000});
    up.keys("u");
    EXPECT_EQ(move_command(up.program), 1);
    EXPECT_EQ(up.window(), (Window{5000, 0, 10000, 3230}));

    // Centring clips the window instead of shifting it, unlike a half-screen move. Around x 1000
    // it would span -1500 to 3500 and is cut to 0 to 3500; the height then follows the new width,
    // 3500 / 1.5478125 = 2261.
    ViewRig centre({5000, 5000, 10000, 8230}, {1000, 1000});
    centre.keys("c ");  // the message waits for a key
    EXPECT_EQ(move_command(centre.program), 1);
    EXPECT_EQ(centre.window(), (Window{0, 0, 3500, 2261}));
    EXPECT_NE(centre.traced().find("The cursor is too close to the edge of the map to center correctly."),
              std::string::npos);

    ViewRig places({5000, 5000, 10000, 8230});
    places.keys("p ");
    // The result is 1 even with no places to search, whereas refused or empty coordinates return
    // 0.
    EXPECT_EQ(move_command(places.program), 1);
    EXPECT_NE(places.traced().find("No places are in memory now - you need to read a place file first."),
              std::string::npos);
    EXPECT_TRUE(places.scriptUsedUp());

    ViewRig esc({5000, 5000, 10000, 8230});
    esc.key(Key::Esc);
    EXPECT_EQ(move_command(esc.program), 0);
    EXPECT_NE(esc.traced().find(" --- Move Map Display ---"), std::string::npos);
}

}  // namespace
}  // namespace tolvane
