// The map redraw: street styles by type and wide pass, the thresholds for
// names and the wide style, the grid spacing, places by display mode, the
// compass and mile scale corrections, and the main map fit.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "display/map_view.h"
#include "display/primitives.h"
#include "display/redraw_fixture.h"

namespace tolvane {
namespace {

using test::MapFixture;

// World units are screen pixels: window from (0, 0) with scale 1.
void unitView(MapFixture& f) { f.program.view = MapView{0, 0, 640, 350, 65536, 65536}; }

// Pixels of the colour anywhere in the map area.
int countColour(MapFixture& f, int colour) {
    // Both loop bounds are inclusive because mapArea.right and mapArea.bottom are the last
    // coordinates of the area, not its size. Rows below the map area are not read, so text drawn
    // there cannot change the count.
    int n = 0;
    for (int y = 0; y <= f.program.screen.mapArea.bottom; ++y)
        for (int x = 0; x <= f.program.screen.mapArea.right; ++x) n += f.pixel(x, y) == colour;
    return n;
}

// Each case paints a plain band, draws one horizontal segment along y = 100 and reads the column
// at x = 50, where the segment starts. The five rows 98 to 102 show the thickness, the edge
// colours and any row the style leaves as background.
TEST(Redraw, StreetStylesByTypeAndWidePass) {
    struct Case {
        AdapterKind adapter;
        int widePass;
        int type;
        std::array<int, 5> column;  // rows y-2 .. y+2 at the segment's start, over background
    };
    constexpr auto E = AdapterKind::Ega;
    constexpr auto C = AdapterKind::Cga;
    const Case cases[] = {
        // EGA, background 13.
        {E, 0, 0, {13, 15, 15, 13, 13}},
        {E, 1, 0, {15, 0, 0, 0, 15}},
        {E, 2, 0, {13, 0, 0, 0, 13}},
        {E, 0, 1, {13, 13, 7, 13, 13}},
        {E, 1, 1, {13, 7, 0, 7, 13}},
        {E, 2, 1, {13, 13, 0, 13, 13}},
        {E, 1, 2, {13, 13, 9, 13, 13}},
        {E, 0, 3, {13, 5, 5, 13, 13}},  // inverted: 13 ^ 8
        {E, 2, 4, {13, 0, 0, 0, 13}},
        {E, 1, 5, {13, 4, 0, 1, 13}},
        {E, 0, 6, {0, 12, 12, 0, 13}},
        {E, 2, 7, {13, 15, 15, 13, 13}},
        {E, 1, 9, {13, 13, 5, 13, 13}},
        {E, 0, 127, {13, 13, 5, 13, 13}},
        // CGA, background 2; the wide passes do not apply.
        {C, 0, 0, {2, 2, 3, 2, 2}},
        {C, 1, 0, {2, 2, 3, 2, 2}},
        {C, 2, 1, {2, 2, 1, 2, 2}},
        {C, 0, 2, {2, 2, 3, 2, 2}},
        {C, 0, 3, {2, 1, 1, 2, 2}},
        {C, 0, 4, {2, 0, 0, 0, 2}},
        {C, 0, 5, {2, 1, 0, 1, 2}},
        {C, 0, 6, {0, 3, 3, 0, 2}},
        {C, 0, 7, {2, 3, 3, 2, 2}},
        {C, 0, 8, {2, 2, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.adapter == E ? "EGA" : "CGA") << " pass " << c.widePass << " type "
                                        << c.type);
        MapFixture f(c.adapter);
        unitView(f);
        // The band's colour comes from the case itself: the top row of the column, or the bottom
        // row when the top one is 0. Type 6 needs the second choice because it draws 0 at y-2: {0,
        // 12, 12, 0, 13} gives 13.
        const int background = c.column[0] == 0 ? c.column[4] : c.column[0];
        for (int y = 90; y <= 110; ++y) fill_span(f.program.screen, 0, 200, y, background);
        // The pass is set by hand, since draw_street_segment is called directly here and not
        // through draw_streets.
        f.program.redraw.widePass = c.widePass;
        draw_street_segment(f.program, 50, 100, 150, 100, c.type, 1);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(f.pixel(50, 98 + k), c.column[k]) << "row " << 98 + k;
    }
}

// No pixels are read here. After draw_streets returns, redraw.widePass still holds the last pass
// it ran, so kSecondWidePass means that the wide style was used and kNormalStyle that it was not.
// The limit is strict: a window of 499 units is wide, one of 500 is not.
TEST(Redraw, WideStyleOnlyOnEgaBelow500Units) {
    struct Case {
        AdapterKind adapter;
        int width;
        int widePass;  // as draw_streets leaves it
    };
    const Case cases[] = {{AdapterKind::Ega, 499, kSecondWidePass},
                          {AdapterKind::Ega, 500, kNormalStyle},
                          {AdapterKind::Cga, 499, kNormalStyle}};
    for (const Case& c : cases) {
        MapFixture f(c.adapter);
        f.segment(5000, 5100, 5400, 5100, 0, "Hwy");
        f.window(5000, 5000, 5000 + c.width, 5300);
        normalize_view(f.program.view, c.adapter);
        draw_streets(f.program);
        EXPECT_EQ(f.program.redraw.widePass, c.widePass) << c.width;
        // Street editing turns the style off.
        f.program.redraw.wideStreets = false;
        draw_streets(f.program);
        EXPECT_EQ(f.program.redraw.widePass, kNormalStyle);
    }
}

// The return value and the on-screen bits follow different rules. A highway (type 0) is drawn and
// gets its bit but is not counted. A segment of a type that is switched off is passed over with
// its bit untouched, while a shown type outside the window has its bit cleared.
TEST(Redraw, DrawStreetsCountsNonHighwaysAndMarksWhatItDrew) {
    MapFixture f(AdapterKind::Ega);
    const int hwy = f.segment(6000, 6000, 9000, 6000, 0);
    const int side = f.segment(6000, 6500, 9000, 6500, 1);
    const int border = f.segment(6000, 7000, 9000, 7000, 2);
    const int outside = f.segment(20000, 20000, 21000, 20000, 2);
    const int hidden = f.segment(6000, 7500, 9000, 7500, 1);
    // The bits of these two segments are set beforehand so that a cleared bit can be told from one
    // left alone: outside must lose its bit, hidden must keep it.
    f.program.map.segments[outside].setOnScreen(true);
    f.program.map.showType[1] = false;  // side streets off: hidden keeps its bit
    f.program.map.segments[hidden].setOnScreen(true);
    normalize_view(f.program.view, AdapterKind::Ega);
    EXPECT_EQ(draw_streets(f.program), 1);  // only the border: side streets are not shown
    EXPECT_TRUE(f.program.map.segments[hwy].onScreen());
    EXPECT_FALSE(f.program.map.segments[side].onScreen());
    EXPECT_TRUE(f.program.map.segments[border].onScreen());
    EXPECT_FALSE(f.program.map.segments[outside].onScreen());
    EXPECT_TRUE(f.program.map.segments[hidden].onScreen());

    f.program.map.showType[1] = true;
    // With type 1 shown again the count is side, border and hidden, which makes 3. The highway is
    // drawn too but still left out.
    EXPECT_EQ(draw_streets(f.program), 3);
    EXPECT_FALSE(f.program.map.segments[outside].onScreen());
}

// Street names appear (pixels of the street-name colour) only with 1 to
// 499 segments of types other than 0 in the window.
TEST(Redraw, StreetNamesOnlyBelow500NonHighwaySegments) {
    struct Case {
        int extraSegments;
        int namedType;
        bool names;
    };
    // The named segment counts as well unless it is a highway: 498 + 1 = 499 gives names, 499 + 1
    // = 500 does not. A lone highway makes a count of 0, which also gives none, even though it has
    // a name itself.
    const Case cases[] = {{498, 1, true}, {499, 1, false}, {0, 0, false}, {0, 1, true}};
    for (const Case& c : cases) {
        MapFixture f(AdapterKind::Ega);
        f.plainPicture();
        f.segment(6000, 6000, 9000, 6000, c.namedType, "Main St");
        for (int i = 0; i < c.extraSegments; ++i) {
            // The extra segments stand 50 to a row, 20 units apart, so the last one (i = 498) is
            // at 6060, 7180. They lie apart from the named street at y = 6000, and without names
            // they add to the count but not to the name pixels.
            const int x = 5100 + (i % 50) * 20, y = 7000 + (i / 50) * 20;
            f.segment(x, y, x + 5, y, 1);  // unnamed, tiny
        }
        redraw_map(f.program);
        // Colour 9 also appears in the style of type 2 streets, so this check works only because
        // the test draws types 0 and 1. A type 2 segment here could make the count positive
        // without any name.
        EXPECT_EQ(countColour(f, 9) > 0, c.names) << c.extraSegments << " type " << c.namedType;
    }
}

// Place names (cells filled with the token colour) only with 1 to 49
// places in the window.
TEST(Redraw, PlaceNamesOnlyBelow50Places) {
    // Just one place has a name, so filled cells can come from "Elm Court" alone. The others, with
    // empty names, stand 2000 units further down and serve only to bring the total to 49 or 50.
    for (int places : {49, 50}) {
        MapFixture f(AdapterKind::Ega);
        f.plainPicture();
        f.place(6000, 6000, "res", "Elm Court");
        for (int i = 1; i < places; ++i) f.place(5100 + 40 * i, 8000, "res", "");
        redraw_map(f.program);
        int16_t x = 6000, y = 6000;
        world_to_screen(f.program.view, x, y);
        int filled = 0;
        // The search starts 8 pixels to the right of the place because its token has colour 14 too
        // and would otherwise be counted as part of the name.
        for (int row = y + 2; row < y + 10; ++row)
            for (int col = x + 8; col < x + 80; ++col) filled += f.pixel(col, row) == 14;
        EXPECT_EQ(filled > 0, places == 49) << places;
    }
}

TEST(Redraw, GridSpacingAt3999And4000Units) {
    struct Case {
        int width;
        int mileLines, otherLines;
    };
    // From x = 100: 1000 units apart there are lines at 1000 .. 4000; 200
    // apart also the 16 lines between them.
    const Case cases[] = {{3999, 4, 16}, {4000, 4, 0}};
    // The window starts at 100 so that no grid line falls on its left edge. With 3999 units it
    // ends at 4099 and holds the 20 multiples of 200 from 200 to 4000; four of these are multiples
    // of 1000 and have the other colour, which leaves 16.
    for (const Case& c : cases) {
        MapFixture f(AdapterKind::Ega);
        f.plainPicture();
        f.program.settings.grid = true;
        f.window(100, 100, 100 + c.width, 3000);
        redraw_map(f.program);
        int mile = 0, other = 0;
        // Columns 0 and 638 and rows 0 and 335 are left out because they are the edges of the map
        // area. A column counts as a vertical line when it has more than 30 pixels of the colour;
        // a horizontal grid line adds just one pixel to each column it crosses.
        for (int x = 1; x < 638; ++x) {
            int pink = 0, red = 0;
            for (int y = 1; y < 335; ++y) {
                pink += f.pixel(x, y) == 12;
                red += f.pixel(x, y) == 4;
            }
            mile += pink > 30;
            other += red > 30;
        }
        EXPECT_EQ(mile, c.mileLines) << c.width;
        EXPECT_EQ(other, c.otherLines) << c.width;
    }
}

// The count must agree with the number of zeros in notDrawn, since a place is marked 1 both when
// the filter rejects it and when it is outside the window. "Far Away" matches "res" but is still
// marked 1. The pattern may match inside the text: "MILL" finds "Old Mill".
TEST(Redraw, PlacesByDisplayMode) {
    struct Case {
        int mode;
        const char* pattern;
        int count;
        std::array<int, 4> notDrawn;
    };
    const Case cases[] = {
        {kShowAllPlaces, "", 3, {0, 0, 0, 1}},
        {kShowPlacesOfType, "res", 2, {0, 0, 1, 1}},  // any case: "RESID" too
        {kShowPlacesNamed, "MILL", 1, {1, 1, 0, 1}},
        {9, "res", 3, {0, 0, 0, 1}},  // an unknown mode shows all
    };
    for (const Case& c : cases) {
        MapFixture f(AdapterKind::Ega);
        f.place(6000, 6000, "res", "Elm Court");
        f.place(7000, 6000, "RESID", "Oak Flats");
        f.place(8000, 6000, "shop", "Old Mill");
        f.place(20000, 20000, "res", "Far Away");
        f.program.settings.placeDisplayMode = c.mode;
        f.program.settings.placePattern.assign(c.pattern);
        normalize_view(f.program.view, AdapterKind::Ega);
        EXPECT_EQ(draw_places(f.program), c.count) << c.mode;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.program.map.places[i].notDrawn, c.notDrawn[i]) << c.mode << " " << i;
    }
}

TEST(Redraw, PlaceTokensOnlyStrictlyInsideAndMapTokensKeepTheSettings) {
    MapFixture f(AdapterKind::Ega);
    normalize_view(f.program.view, AdapterKind::Ega);
    // x = 5000 is the left edge of the start window, so the token is refused with 0 and leaves no
    // pixel behind.
    EXPECT_EQ(draw_place_token(f.program, 5000, 6000, 14), 0);  // on the border
    EXPECT_EQ(countColour(f, 14), 0);
    EXPECT_EQ(draw_map_token(f.program, 6000, 6000, 14, 4, kTokenSolidBox), 1);
    // Size 4 on EGA is a half-width of 8: a solid 17 x 17 box.
    int16_t x = 6000, y = 6000;
    world_to_screen(f.program.view, x, y);
    EXPECT_EQ(f.pixel(x - 8, y - 8), 14);
    EXPECT_EQ(f.pixel(x + 8, y + 8), 14);
    // The two corners fix the position of the box; the total of 289 shows that it is solid and
    // that nothing else was drawn in this colour.
    EXPECT_EQ(countColour(f, 14), 17 * 17);
    // draw_map_token takes its own shape and size, and the user's place settings must come out
    // unchanged, or later place tokens would be drawn as solid boxes of size 4.
    EXPECT_EQ(f.program.settings.placeTokenShape, kTokenTriangle);
    EXPECT_EQ(f.program.settings.placeTokenSize, 1);
}

// Two positions are checked. lastCompassPlace holds the corrected point before it is fitted to
// cells, while the picture itself starts at the 8-pixel cell containing it: 566 / 8 is 70, so the
// drawing begins at 70 * 8 = 560. On CGA these x values are on the 640-pixel grid, not in logical
// pixels.
TEST(Redraw, CompassPulledInsideTheMapOnCells) {
    struct Case {
        AdapterKind adapter;
        ScreenPoint at;
        ScreenPoint place;  // after the corrections (fine grid)
        int cellX;          // left edge of the drawn picture, fine grid
    };
    const Case cases[] = {
        {AdapterKind::Ega, {600, 30}, {566, 30}, 560},
        {AdapterKind::Cga, {600, 10}, {564, 10}, 560},
        {AdapterKind::Ega, {0, 0}, {8, 8}, 8},
        {AdapterKind::Ega, {300, 340}, {300, 290}, 296},
    };
    for (const Case& c : cases) {
        MapFixture f(c.adapter);
        draw_compass(f.program, c.at.x, c.at.y);
        EXPECT_EQ(f.program.redraw.lastCompassPlace, c.place);
        // Row 14 of the picture starts with a set bit (C3 hex).
        const int y = c.place.y + 14;
        const bool ega = c.adapter == AdapterKind::Ega;
        auto lit = [&](int fx) {
            return ega ? test::egaPixel(f.machine.video, fx, y) == 11 : test::cgaFine(f.machine.video, fx, y) == 1;
        };
        // The lit pixel at cellX and the dark one just before it together fix the left edge. The
        // first check alone would also pass for a picture that began further left.
        EXPECT_TRUE(lit(c.cellX));
        EXPECT_FALSE(lit(c.cellX - 1));
    }
}

TEST(Redraw, NiceNumbersAndMileScaleLabels) {
    struct Case {
        double v, nice;
    };
    // The result keeps the first significant digit and cuts the rest without rounding up: 3.7
    // gives 3, 0.999 gives 0.9 and 12345 gives 10000. A nice number is therefore never above its
    // input in these cases.
    const Case cases[] = {{0.999, 0.9}, {1.0, 1}, {3.7, 3}, {250, 200}, {0.75, 0.7}, {0.05, 0.05}, {12345, 10000}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(nice_number(c.v), c.nice) << c.v;

    EXPECT_EQ(mileScaleLabel(1), "1.00 mile(s)");
    EXPECT_EQ(mileScaleLabel(0.09), "0.09 mile(s)");
    EXPECT_EQ(mileScaleLabel(0.01), "0.01 mile(s)");  // %g at the limit
    EXPECT_EQ(mileScaleLabel(0.005), "0.005 mile(s)");
    EXPECT_EQ(mileScaleLabel(90000), "90000.00 mile(s)");
    EXPECT_EQ(mileScaleLabel(100000), "1e+05 mile(s)");
}

TEST(Redraw, MileScaleBarAtItsCorrectedRow) {
    struct Case {
        AdapterKind adapter;
        int row;
        int length;  // pixels of a 1-mile bar in the start window
    };
    // EGA: 1000 units at scaleX 8496 are 129 pixels; CGA at 4232, 64.
    const Case cases[] = {{AdapterKind::Ega, 320, 129}, {AdapterKind::Cga, 168, 64}};
    // Scales are fractions of 65536, so a 1000-unit mile is 1000 * 8496 / 65536 = 129.6 pixels on
    // EGA and 1000 * 4232 / 65536 = 64.6 on CGA, both cut to whole pixels. The bar starts at x =
    // 10, which puts its last pixel at 139 or 74.
    for (const Case& c : cases) {
        MapFixture f(c.adapter);
        normalize_view(f.program.view, c.adapter);
        draw_mile_scale(f.program);
        EXPECT_EQ(f.program.redraw.lastMileScalePlace, (ScreenPoint{10, c.row}));
        const int green = f.program.screen.colourTable[10];
        const int end = 10 + c.length;
        EXPECT_EQ(f.pixel(end, c.row), green);
        EXPECT_EQ(f.pixel(end + 1, c.row), 0);
        EXPECT_EQ(f.pixel(end, c.row - 2), green);  // end tick
        EXPECT_EQ(f.pixel(10, c.row + 2), green);
        // The label is the text of the 1-mile scale.
        MapFixture expected(c.adapter);
        expected.program.screen.textColour = green;
        draw_text_sloped(expected.program.screen, 18, static_cast<int16_t>(c.row + 4), "1.00 mile(s)", 0, 1, 1);
        for (int y = c.row + 4; y < c.row + 12; ++y)
            for (int x = 18; x < 18 + 12 * (c.adapter == AdapterKind::Ega ? 8 : 4); ++x)
                ASSERT_EQ(f.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
}

TEST(Redraw, NoMileScaleWithoutAPositiveMapScale) {
    MapFixture f(AdapterKind::Ega);
    normalize_view(f.program.view, AdapterKind::Ega);
    // Zero miles per 1000 units gives no length for a bar, so the function must leave without
    // drawing and without setting mileScaleDrawn.
    f.program.map.parameters.milesPer1000 = 0;
    draw_mile_scale(f.program);
    EXPECT_FALSE(f.program.redraw.mileScaleDrawn);
    EXPECT_EQ(countColour(f, 10), 0);
}

TEST(Redraw, MainMapFitsTheWindowToTheData) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 4>> segments;
        std::vector<std::array<int, 2>> places;
        WorldPoint cursor;
        MapView window;  // after main_map (and so after normalize_view)
        WorldPoint cursorAfter;
    };
    // The margin is a sixteenth of the extent: in the wide box, 16000 units across get 1000 on
    // each side (0 to 18000) and 2000 down get 125 (top at 875). The height then follows from the
    // width, about 0.646 of it, so the bottom is 875 + 11629 = 12504. The tall box is held to
    // 32000 units across, which allows a height of 20674. A cursor outside the window moves to its
    // centre: (9888 + 10234) / 2 = 10061.
    const Case cases[] = {
        // (15000, 15000)-(20000, 20000) centred on the cursor.
        {"no data", {}, {}, {10000, 10000}, {7500, 7500, 12500, 10730}, {10000, 10000}},
        // 200 units around the place, 12 more each side, then the aspect.
        {"one place", {}, {{10000, 10000}}, {10000, 10000}, {9888, 9888, 10234, 10111}, {10000, 10000}},
        {"one place, cursor outside", {}, {{10000, 10000}}, {0, 0}, {9888, 9888, 10234, 10111}, {10061, 10000}},
        {"wide box",
         {{1000, 1000, 9000, 2000}, {9000, 2000, 17000, 3000}},
         {},
         {5000, 5000},
         {0, 875, 18000, 12504},
         {5000, 5000}},
        {"tall box beyond the world", {{15000, 0, 15100, 30000}}, {}, {15000, 500}, {0, 0, 32000, 20674}, {15000, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture f(AdapterKind::Ega);
        f.plainPicture();
        for (const auto& s : c.segments) f.segment(s[0], s[1], s[2], s[3], 1);
        for (const auto& pl : c.places) f.place(pl[0], pl[1], "res", "Here");
        applyTypeFilter(f.program.map);
        // The cursor must be set before main_map because it is an input: with no data the window
        // is centred on it.
        f.program.view.cursor = c.cursor;
        main_map(f.program);
        EXPECT_EQ(f.program.view.x1, c.window.x1);
        EXPECT_EQ(f.program.view.y1, c.window.y1);
        EXPECT_EQ(f.program.view.x2, c.window.x2);
        EXPECT_EQ(f.program.view.y2, c.window.y2);
        EXPECT_EQ(f.program.view.cursor, c.cursorAfter);
    }
}

TEST(Redraw, FullRedrawMarksPlacesAndSavesThePicture) {
    for (AdapterKind kind : {AdapterKind::Ega, AdapterKind::Cga}) {
        MapFixture f(kind);
        f.segment(6000, 6000, 9000, 7000, 1, "Main St");
        f.place(6500, 6500, "res", "Elm Court");
        f.place(20000, 20000, "res", "Far Away");
        // Both flags start at the opposite of what is expected, so each must be written by the
        // redraw for the test to pass.
        f.program.map.places[0].notDrawn = 1;
        f.program.map.places[1].notDrawn = 0;
        redraw_map(f.program);
        EXPECT_EQ(f.program.map.places[0].notDrawn, 0);
        EXPECT_EQ(f.program.map.places[1].notDrawn, 1);
        EXPECT_TRUE(f.program.redraw.compassDrawn);
        EXPECT_TRUE(f.program.redraw.mileScaleDrawn);
        // The saved picture is the drawn one: restoring it after a clear
        // gives the same map rows back.
        std::vector<int> drawn;
        // These are the rows covered by the saved picture, 24 text rows of 14 lines on EGA or 8 on
        // CGA. Rows below them are not restored after the clear and would differ.
        const int rows = kind == AdapterKind::Ega ? 336 : 192;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 320; ++x) drawn.push_back(f.pixel(x, y));
        clear_screen(f.program.screen);
        restore_map_image(f.program.screen);
        std::vector<int> restored;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 320; ++x) restored.push_back(f.pixel(x, y));
        EXPECT_EQ(restored, drawn);
    }
}

}  // namespace
}  // namespace tolvane
