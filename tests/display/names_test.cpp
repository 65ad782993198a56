// Street and place names: the candidate positions for shallow, steep and
// vertical streets, the short-segment skips, one name per run of the same
// street, the occupancy limits and the ESC key.
#include <gtest/gtest.h>

#include "display/map_view.h"
#include "display/primitives.h"
#include "display/redraw_fixture.h"
#include "display/street_names_ui.h"

namespace tolvane {
namespace {

using test::MapFixture;

// World units are screen pixels (logical grid): window from (0, 0), scale 1.
void unitView(MapFixture& f) { f.program.view = MapView{0, 0, 640, 350, 65536, 65536}; }

// Segments the last redraw "drew": shown and on the screen.
void markDrawn(MapFixture& f) {
    applyTypeFilter(f.program.map);
    for (int i = 0; i < f.program.map.segmentCount; ++i) f.program.map.segments[i].setOnScreen(true);
}

// Lit pixels (logical grid) in a rectangle.
void fillBlock(MapFixture& f, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y) fill_span(f.program.screen, x1, x2, y, colour);
}

int countColour(MapFixture& f, int colour, int x1 = 0, int x2 = 318) {
    int n = 0;
    for (int y = 0; y <= f.program.screen.mapArea.bottom; ++y)
        for (int x = x1; x <= x2; ++x) n += f.pixel(x, y) == colour;
    return n;
}

TEST(Names, SegmentSlope) {
    struct Case {
        AdapterKind adapter;
        int x1, y1, x2, y2;
        double t;
    };
    const Case cases[] = {
        {AdapterKind::Ega, 0, 0, 100, 0, 0},
        {AdapterKind::Ega, 0, 0, 100, 100, 6.5},
        {AdapterKind::Cga, 0, 0, 100, 100, 3.25},
        {AdapterKind::Ega, 0, 420, 65, 0, -42},
        {AdapterKind::Ega, 100, 0, 0, 50, -3.25},  // from the stored ends, whichever comes first
        {AdapterKind::Ega, 7, 0, 7, 500, 1000.9999999999999},
    };
    for (const Case& c : cases) {
        MapFixture f(c.adapter);
        f.segment(c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_DOUBLE_EQ(segment_slope(f.program, 0), c.t);
    }
}

// Where place_name puts a one-word name at (100, 100), by slope, adapter
// and what is already on the screen.
TEST(Names, PlaceNameCandidates) {
    struct Case {
        const char* what;
        AdapterKind adapter;
        double t;
        int blockX1, blockY1, blockX2, blockY2;  // sparsely lit block, or x1 < 0 for none
        int x, y;                                // where the text starts
    };
    constexpr auto E = AdapterKind::Ega;
    constexpr auto C = AdapterKind::Cga;
    const Case cases[] = {
        {"horizontal: right and below", E, 0, -1, 0, 0, 0, 108, 102},
        {"horizontal: above when below is fuller", E, 0, 100, 102, 140, 109, 108, 91},
        {"slope 7.9 is still shallow", E, 7.9, -1, 0, 0, 0, 108, 102},
        {"slope 8 takes the steep places", E, 8, -1, 0, 0, 0, 104, 108},
        {"vertical: right of the street", E, 1000.9999999999999, -1, 0, 0, 0, 104, 108},
        {"vertical: left when right is fuller", E, 1000.9999999999999, 104, 108, 111, 140, 90, 108},
        {"CGA halves the steep dx", C, 1000.9999999999999, -1, 0, 0, 0, 102, 108},
        {"CGA left", C, -1000, 102, 108, 105, 140, 95, 108},
        {"equal scores keep the first", E, 0, 100, 91, 140, 109, 108, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture f(c.adapter);
        // A lightly lit block, under the limit: the emptier candidate wins
        // even though both would be accepted.
        if (c.blockX1 >= 0)
            for (int y = c.blockY1; y <= c.blockY2; y += 2)
                for (int x = c.blockX1; x <= c.blockX2; x += 2) plot_pixel(f.program.screen, x, y, 1);
        f.program.screen.textColour = f.program.settings.streetNameColour;
        EXPECT_EQ(place_name(f.program, 100, 100, c.t, "Ab"), 1);
        EXPECT_EQ(f.program.screen.lastText.startX, c.x);
        EXPECT_EQ(f.program.screen.lastText.startY, c.y);
    }
}

TEST(Names, OccupancyLimits) {
    struct Case {
        AdapterKind adapter;
        int litPixels;  // under each candidate's one character
        int placed;
    };
    const Case cases[] = {
        {AdapterKind::Cga, 25, 1}, {AdapterKind::Cga, 26, 0}, {AdapterKind::Ega, 50, 1}, {AdapterKind::Ega, 51, 0}};
    for (const Case& c : cases) {
        MapFixture f(c.adapter);
        const bool ega = c.adapter == AdapterKind::Ega;
        // The character cells of the two shallow candidates of (100, 100):
        // fine x from (108 doubled on CGA), rows 102..109 and 91..98.
        const int fx = ega ? 108 : 216;
        for (int top : {102, 91})
            for (int i = 0; i < c.litPixels; ++i) {
                const int x = fx + i % 8, y = top + i / 8;
                if (ega)
                    plot_pixel(f.program.screen, x, y, 7);
                else
                    plot_fine_pixel(f.program.screen, x, y, 1);
            }
        EXPECT_EQ(place_name(f.program, 100, 100, 0, "A"), c.placed) << c.litPixels;
    }
    // EGA: a cell touching the street-name colour rules the place out.
    MapFixture f(AdapterKind::Ega);
    plot_pixel(f.program.screen, 110, 104, f.program.settings.streetNameColour);
    plot_pixel(f.program.screen, 110, 94, f.program.settings.streetNameColour);
    EXPECT_EQ(place_name(f.program, 100, 100, 0, "A"), 0);
    // Both candidates off the map: nothing.
    EXPECT_EQ(place_name(f.program, 100, 360, 0, "A"), 0);
}

TEST(Names, StreetPlacement) {
    struct Case {
        const char* what;
        int x1, y1, x2, y2;  // world, in the EGA start window
        int dx, dy;          // where the name starts from the chosen end
        int endDy;           // rows from its start to after its last character
        bool fromSecondEnd;
    };
    const Case cases[] = {
        {"horizontal, given right to left: from the left end", 9000, 6000, 6000, 6000, 8, 2, 0, true},
        {"vertical, given bottom first: from the upper end", 7000, 8000, 7000, 6000, 4, 8, 8 * 4, true},
        // Rising steeply to the right (t = -42): from the left, lower end,
        // the characters running down from there, away from the street.
        {"t = -42", 6000, 7000, 6065, 6580, 4, 8, 8 * 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture f(AdapterKind::Ega);
        normalize_view(f.program.view, AdapterKind::Ega);
        f.segment(c.x1, c.y1, c.x2, c.y2, 1, "Mill");
        markDrawn(f);
        int16_t x = static_cast<int16_t>(c.fromSecondEnd ? c.x2 : c.x1);
        int16_t y = static_cast<int16_t>(c.fromSecondEnd ? c.y2 : c.y1);
        world_to_screen(f.program.view, x, y);
        print_street_names(f.program);
        EXPECT_EQ(f.program.screen.lastText.startX, x + c.dx);
        EXPECT_EQ(f.program.screen.lastText.startY, y + c.dy);
        EXPECT_EQ(f.program.screen.lastText.endY, y + c.dy + c.endDy);
        EXPECT_GT(countColour(f, 9), 0);
    }
}

TEST(Names, ShortSegmentsAndTheMiddleTry) {
    struct Case {
        const char* what;
        AdapterKind adapter;
        int length;  // horizontal, logical pixels; the name "ABCD" needs 24
        bool crowdStart;
        int startX;  // where the name starts, -1 for none
    };
    constexpr auto E = AdapterKind::Ega;
    constexpr auto C = AdapterKind::Cga;
    const Case cases[] = {
        {"23 pixels: too short", E, 23, false, -1},
        {"24 pixels: named at the start", E, 24, false, 108},
        {"CGA 11 logical pixels count 22", C, 11, false, -1},
        {"CGA 12 logical pixels count 24", C, 12, false, 108},
        {"start crowded, 47 pixels: middle too short", E, 47, true, -1},
        {"start crowded, 48 pixels: named in the middle", E, 48, true, 132},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture f(c.adapter);
        unitView(f);
        f.segment(100, 100, 100 + c.length, 100, 1, "ABCD");
        markDrawn(f);
        if (c.crowdStart) fillBlock(f, 110, 91, 120, 109, 7);
        f.program.screen.lastText = {};
        print_street_names(f.program);
        if (c.startX < 0) {
            EXPECT_EQ(countColour(f, f.program.settings.streetNameColour), 0);
        } else {
            EXPECT_EQ(f.program.screen.lastText.startX, c.startX);
            EXPECT_GT(countColour(f, f.program.settings.streetNameColour), 0);
        }
    }
}

TEST(Names, OneNamePerRunOfTheSameStreet) {
    struct Piece {
        int x, length;
        const char* name;
    };
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        std::vector<bool> named;
    };
    // Pieces 100 pixels apart along row 100; each name is "Oak" or "Elm".
    const Case cases[] = {
        {"second piece skipped", {{10, 60, "Oak"}, {110, 60, "Oak"}}, {true, false}},
        {"first too short: second tried", {{10, 10, "Oak"}, {110, 60, "Oak"}}, {false, true}},
        {"another name in between", {{10, 60, "Oak"}, {110, 60, "Elm"}, {210, 60, "Oak"}}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture f(AdapterKind::Ega);
        unitView(f);
        for (const Piece& pc : c.pieces) f.segment(pc.x, 100, pc.x + pc.length, 100, 1, pc.name);
        markDrawn(f);
        print_street_names(f.program);
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const int x = c.pieces[i].x;
            EXPECT_EQ(countColour(f, 9, x, x + 95) > 0, c.named[i]) << "piece " << i;
        }
    }
}

TEST(Names, OnlyDrawnHighwaysAndSideStreets) {
    MapFixture f(AdapterKind::Ega);
    unitView(f);
    f.segment(10, 50, 200, 50, 2, "Border");
    f.segment(10, 150, 200, 150, 5, "Styled");
    const int notDrawn = f.segment(10, 250, 200, 250, 1, "Hidden");
    markDrawn(f);
    f.program.map.segments[notDrawn].setOnScreen(false);
    print_street_names(f.program);
    EXPECT_EQ(countColour(f, 9), 0);
}

TEST(Names, EscOnTheRealKeyboardStopsOtherKeysAreDropped) {
    struct Case {
        const char* what;
        uint8_t scan, ch;
        bool named;
    };
    // The keyboard is read through the DOS console: an extended key comes
    // as 0 and then its scan code, one character per poll.
    const Case cases[] = {
        {"ESC stops", 0x01, 0x1B, false},
        {"a letter is dropped", 0x1E, 'a', true},
        {"F1 is dropped over two polls", 0x3B, 0, true},
        {"Alt+] gives 1B on the second poll: stops", 0x1B, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture f(AdapterKind::Ega);
        unitView(f);
        f.segment(10, 100, 200, 100, 1, "Oak");
        markDrawn(f);
        f.machine.pushKey(c.scan, c.ch);
        print_street_names(f.program);
        EXPECT_EQ(countColour(f, 9) > 0, c.named);
        EXPECT_EQ(f.machine.directConsoleInput(), -1);
    }
}

TEST(Names, PlaceNamesInReverseVideoForDrawnPlacesOnly) {
    MapFixture f(AdapterKind::Ega);
    unitView(f);
    f.place(100, 100, "res", "Elm");
    f.place(100, 200, "res", "Oak");
    f.place(300, 100, "res", "Far");
    f.program.map.places[0].notDrawn = 0;
    f.program.map.places[1].notDrawn = 1;
    f.program.map.places[2].notDrawn = 0;
    f.program.view.x2 = 250;  // the third place is now outside the window
    EXPECT_EQ(print_place_names(f.program), 1);
    // Reverse video: the cells right of and below the first place are
    // mostly the token colour, the strokes dark.
    int filled = 0, dark = 0;
    for (int y = 102; y < 110; ++y)
        for (int x = 108; x < 132; ++x) (f.pixel(x, y) == 14 ? filled : dark) += 1;
    EXPECT_GT(filled, dark);
    EXPECT_GT(dark, 0);
    EXPECT_EQ(f.program.screen.textColour, -14);
    int lowerRows = 0;
    for (int y = 195; y < 215; ++y)
        for (int x = 100; x < 140; ++x) lowerRows += f.pixel(x, y) != 0;
    EXPECT_EQ(lowerRows, 0);
}

}  // namespace
}  // namespace tolvane
