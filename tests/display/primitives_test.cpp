// Lines, rectangles, tokens, glyphs and sloped text on real video memory.
#include "display/primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "display/fonts.h"
#include "display/video_layer.h"
#include "video_fixture.h"

namespace tolvane {
namespace {

using test::cgaFine;
using test::egaPixel;
using test::ScreenFixture;
using Pixels = std::vector<std::pair<int, int>>;

// Sorted row by row, as litPixels gives them.
Pixels sorted(Pixels p) {
    // Row is the main key and column the second, so expected pixels can be listed in drawing order
    // and still compare equal to litPixels, where order counts. The list is taken by value, so the
    // case tables stay as written.
    std::sort(p.begin(), p.end(),
              [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    return p;
}

// Each case runs on both adapters with a fresh screen, because litPixels would also report what an
// earlier line left behind. The last argument 0 turns clipping off.
TEST(DrawLine, AccumulatorPixels) {
    struct Case {
        int16_t x1, y1, x2, y2;
        Pixels pixels;
    };
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // the minor coordinate lags
        {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // starts at the smaller x
        {5, 0, 5, 4, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}},
        {0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {0, 6, 4, 0, {{4, 0}, {4, 1}, {3, 2}, {3, 3}, {2, 4}, {1, 5}, {1, 6}}},  // y-major from the smaller y
        {0, 3, 6, 0, {{0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 1}, {5, 1}, {6, 0}}},
        {2, 5, 9, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}},  // a span
        {7, 7, 7, 7, {{7, 7}}},
    };
    for (AdapterKind kind : {AdapterKind::Cga, AdapterKind::Ega}) {
        for (const Case& c : cases) {
            ScreenFixture f(kind);
            draw_line(f.screen, c.x1, c.y1, c.x2, c.y2, 3, 0);
            EXPECT_EQ(f.litPixels(0, 0, 12, 12), sorted(c.pixels)) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        }
    }
}

TEST(DrawLine, ClippedToTheMapArea) {
    ScreenFixture f(AdapterKind::Ega);
    draw_line(f.screen, -20, 340, 700, 340, 5, 1);  // below the map: nothing
    draw_line(f.screen, -20, 300, 700, 300, 5, 1);  // cut at x = 0 and 638
    // This must be checked before the unclipped line below, which lights the same row 340.
    EXPECT_TRUE(f.litPixels(0, 336, 639, 349).empty());
    EXPECT_EQ(f.pixel(0, 300), 5);
    EXPECT_EQ(f.pixel(638, 300), 5);
    EXPECT_EQ(f.pixel(639, 300), 0);
    draw_line(f.screen, -20, 340, 700, 340, 5, 0);  // unclipped: the whole screen row
    EXPECT_EQ(f.pixel(639, 340), 5);
}

TEST(DrawFineLine, CgaFineGridWithDoubledClipEdge) {
    ScreenFixture f(AdapterKind::Cga);
    // The clip edge is logical column 318 doubled to 636, so a line asked to run to 645 stops
    // there and 637 to 639 stay dark.
    draw_fine_line(f.screen, 630, 10, 645, 10, 1, 1);  // clip window right edge 636
    for (int x = 625; x < 640; ++x) EXPECT_EQ(cgaFine(f.video(), x, 10), x >= 630 && x <= 636 ? 1 : 0) << x;
    // The minor coordinate lags here as in draw_line: all four pixels fall on row 20, and the end
    // point 3,21 stays dark.
    draw_fine_line(f.screen, 0, 20, 3, 21, 1, 0);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(cgaFine(f.video(), x, 20), x <= 3 ? 1 : 0) << x;
    EXPECT_EQ(cgaFine(f.video(), 3, 21), 0);
    draw_fine_line(f.screen, 9, 30, 9, 30, 1, 0);
    EXPECT_EQ(cgaFine(f.video(), 9, 30), 1);
}

TEST(DrawDottedLine, EveryStepFromTheSmallerEnd) {
    struct Case {
        int16_t x1, y1, x2, y2;
        int step;
        Pixels pixels;
    };
    // The step counts along the longer axis, and the end point is lit only when a step lands on
    // it: 0 to 10 by 3 stops at 9, while 0 to 10 by 2 reaches 10. The other coordinate is worked
    // out from the slope, so 3,0 to 0,6 by 2 gives x = 3, 2, 1, 0.
    const Case cases[] = {
        {0, 0, 10, 0, 3, {{0, 0}, {3, 0}, {6, 0}, {9, 0}}},
        {10, 0, 0, 0, 3, {{0, 0}, {3, 0}, {6, 0}, {9, 0}}},
        {0, 0, 10, 5, 2, {{0, 0}, {2, 1}, {4, 2}, {6, 3}, {8, 4}, {10, 5}}},
        {0, 10, 4, 8, 1, {{0, 10}, {1, 9}, {2, 9}, {3, 8}, {4, 8}}},  // floor: 10 - 0.5 gives 9
        {3, 0, 0, 6, 2, {{3, 0}, {2, 2}, {1, 4}, {0, 6}}},            // y-major
        {4, 4, 4, 4, 5, {{4, 4}}},
    };
    for (const Case& c : cases) {
        ScreenFixture f(AdapterKind::Ega);
        draw_dotted_line(f.screen, c.x1, c.y1, c.x2, c.y2, 9, c.step, 1);
        EXPECT_EQ(f.litPixels(0, 0, 12, 12), sorted(c.pixels)) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    }
}

TEST(DrawMultiLine, BandsAcrossTheMajorDirection) {
    struct Case {
        std::vector<int> colours;
        std::vector<int> across;  // colours at offsets -2..+2 (0: not drawn)
    };
    // With n colours the first copy sits at offset -(n / 2), rounded down: -1 for two or three, -2
    // for four or five. A single colour is the exception, as it is drawn twice, at -1 and 0,
    // giving a line two pixels thick.
    const Case cases[] = {
        {{4}, {0, 4, 4, 0, 0}},          {{4, 5}, {0, 4, 5, 0, 0}},          {{4, 5, 6}, {0, 4, 5, 6, 0}},
        {{4, 5, 6, 7}, {4, 5, 6, 7, 0}}, {{4, 5, 6, 7, 9}, {4, 5, 6, 7, 9}},
    };
    for (const Case& c : cases) {
        ScreenFixture f(AdapterKind::Ega);
        draw_multi_line(f.screen, 10, 20, 30, 22, c.colours, 1);      // x-major: shifted in y
        draw_multi_line(f.screen, 100, 100, 102, 102, c.colours, 1);  // equal spans: shifted in x
        // The probes lie at the first point of the lines, where each copy still has its exact
        // offset; further along the slope would mix in. Offset d reads entry d + 2 of the table.
        for (int d = -2; d <= 2; ++d) {
            EXPECT_EQ(f.pixel(10, 20 + d), c.across[d + 2]) << c.colours.size() << " offset " << d;
            EXPECT_EQ(f.pixel(100 + d, 100), c.across[d + 2]) << c.colours.size() << " offset " << d;
        }
    }
    // A single point has equal spans: the copies go sideways.
    ScreenFixture f(AdapterKind::Ega);
    draw_multi_line(f.screen, 50, 50, 50, 50, {4, 5, 6}, 1);  // one point: offsets in x
    EXPECT_EQ(f.pixel(49, 50), 4);
    EXPECT_EQ(f.pixel(50, 50), 5);
    EXPECT_EQ(f.pixel(51, 50), 6);
}

TEST(DrawRect, XorTwiceRestoresAndOnceKeepsTheCorners) {
    for (AdapterKind kind : {AdapterKind::Cga, AdapterKind::Ega}) {
        ScreenFixture f(kind);
        f.fillNoise();
        // The copy is taken after the noise and before any drawing. Noise puts many colours under
        // the frame, so a restore that worked for only one background colour would show.
        const auto before = std::pair(f.video().b800, f.video().planes);
        const int corners[4][2] = {{20, 10}, {60, 10}, {20, 40}, {60, 40}};
        int cornerColours[4];
        for (int i = 0; i < 4; ++i) cornerColours[i] = f.pixel(corners[i][0], corners[i][1]);
        const int edge = f.pixel(40, 10);
        // One XOR pass must leave the corners as they were, while a point inside a side changes:
        // by 8 on EGA, so 5 becomes 13, and by 3 on CGA, so 1 becomes 2.
        draw_rect(f.screen, 20, 10, 60, 40, XOR_COLOUR);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.pixel(corners[i][0], corners[i][1]), cornerColours[i]);
        EXPECT_EQ(f.pixel(40, 10), edge ^ (kind == AdapterKind::Ega ? 8 : 3));
        draw_rect(f.screen, 20, 10, 60, 40, XOR_COLOUR);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole video memory twice.
        EXPECT_TRUE(std::pair(f.video().b800, f.video().planes) == before);
    }
}

TEST(DrawRect, InMapLimitsAndDoubleFrame) {
    ScreenFixture f(AdapterKind::Ega);
    // Sides beyond the map are moved to its limits, not dropped: -10 becomes 0, 700 becomes 638
    // and 400 becomes 335, and all four are still drawn.
    draw_rect_in_map(f.screen, -10, -10, 700, 400, 3);
    EXPECT_EQ(f.pixel(0, 100), 3);
    EXPECT_EQ(f.pixel(638, 100), 3);
    EXPECT_EQ(f.pixel(100, 335), 3);
    EXPECT_EQ(f.pixel(100, 0), 3);

    ScreenFixture g(AdapterKind::Ega);
    // The given rectangle itself stays unpainted. One frame runs a pixel outside it, 99 to 201 by
    // 99 to 151, and one a pixel inside, starting at 101,101.
    draw_double_frame(g.screen, 100, 100, 200, 150, 14);
    // At least one entry has to name std::tuple, since bare braces alone give the loop no element
    // type.
    for (auto [x, y, colour] : {std::tuple{150, 99, 14},
                                {150, 100, 0},
                                {150, 101, 14},
                                {99, 120, 14},
                                {100, 120, 0},
                                {101, 120, 14},
                                {150, 151, 14},
                                {201, 120, 14},
                                {150, 102, 0}})
        EXPECT_EQ(g.pixel(x, y), colour) << x << "," << y;
}

TEST(DrawToken, TriangleHalfWidthsOnBothAdapters) {
    ScreenFixture ega(AdapterKind::Ega);
    EXPECT_EQ(tokenHalfWidth(ega.screen, 1), 1);
    EXPECT_EQ(tokenHalfWidth(ega.screen, 2), 2);
    EXPECT_EQ(tokenHalfWidth(ega.screen, 3), 6);
    EXPECT_EQ(tokenHalfWidth(ega.screen, 4), 8);
    draw_token(ega.screen, 100, 100, 2, 3, 14);
    // Base row y + 6 from x - 6 to x + 6, apex at y - 6.
    for (int x = 92; x <= 108; ++x) EXPECT_EQ(ega.pixel(x, 106), x >= 94 && x <= 106 ? 14 : 0) << x;
    EXPECT_EQ(ega.pixel(100, 94), 14);
    EXPECT_TRUE(ega.litPixels(90, 80, 110, 93).empty());

    ScreenFixture cga(AdapterKind::Cga);
    // The half-width is in logical pixels. Only x doubles on the fine grid, so 3 becomes 6 fine
    // pixels to each side but stays 3 rows up and down.
    EXPECT_EQ(tokenHalfWidth(cga.screen, 3), 3);
    draw_token(cga.screen, 100, 100, 2, 3, 3);
    // On the fine grid: base from 2 * 97 to 2 * 103, apex at (200, 97).
    for (int x = 190; x <= 210; ++x) EXPECT_EQ(cgaFine(cga.video(), x, 103), x >= 194 && x <= 206 ? 1 : 0) << x;
    EXPECT_EQ(cgaFine(cga.video(), 200, 97), 1);
    EXPECT_EQ(cgaFine(cga.video(), 200, 96), 0);
}

TEST(DrawToken, SolidShapesAndUnknownShapeOnEga) {
    ScreenFixture f(AdapterKind::Ega);
    // Half-width 2 fills columns and rows 48 to 52. The loop looks two pixels further on each side
    // to catch a box that is too large.
    draw_token(f.screen, 50, 50, 4, 2, 12);  // solid box of half-width 2
    for (int y = 46; y <= 54; ++y)
        for (int x = 46; x <= 54; ++x)
            EXPECT_EQ(f.pixel(x, y), std::abs(x - 50) <= 2 && std::abs(y - 50) <= 2 ? 12 : 0) << x << "," << y;
    draw_token(f.screen, 200, 50, 9, 1, 10);  // any other shape: a plus
    EXPECT_EQ(f.litPixels(195, 45, 205, 55), sorted({{200, 49}, {199, 50}, {200, 50}, {201, 50}, {200, 51}}));
}

TEST(DrawGlyph, ReverseVideoSetsEveryPixelOfTheCell) {
    ScreenFixture f(AdapterKind::Ega);
    f.fillNoise();
    // A negative colour means reverse video: set font bits become 0 and clear bits become 9. The
    // noise proves that both kinds are written. Column 37 is not a multiple of 8, so each glyph
    // row is split, three pixels in one video byte and five in the next.
    draw_glyph(f.screen, 'g', 37, 20, -9, false);
    // A glyph takes eight bytes, one for each row from the top, with bit 7 as the leftmost pixel.
    const uint8_t* glyph = UprightFont + 'g' * 8;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(egaPixel(f.video(), 37 + c, 20 + r), (glyph[r] >> (7 - c)) & 1 ? 0 : 9) << r << "," << c;

    ScreenFixture g(AdapterKind::Ega);
    draw_glyph(g.screen, 'A', 8, 8, 5, true);
    const uint8_t* turned = RotatedFont + 'A' * 8;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(g.pixel(8 + c, 8 + r), (turned[r] >> (7 - c)) & 1 ? 5 : 0);
    draw_glyph(g.screen, 200, 100, 100, 5, false);  // beyond the font: blank
    EXPECT_TRUE(g.litPixels(100, 100, 107, 107).empty());
}

// Where the character with index i of a sloped text lands: the text is
// blanks (code 128, drawing nothing) followed by one "A".
struct SlopedCase {
    AdapterKind kind;
    double slope;
    int index;
    int x, y;  // fine grid
    // Selects the font the expected glyph is read from: RotatedFont when true, UprightFont when
    // false.
    bool turned;
};

TEST(DrawTextSloped, CharacterPositionsForEachSlopeRegime) {
    // The slope is the number of rows gained per 8-pixel character. Up to 8, x moves by 8 and y by
    // the slope. Beyond that y moves by 8 and x by 64 / slope: 8.5 gives 7.53, and -20 gives -3.2,
    // which is turned round to +3.2 because the text then climbs. At -1000 the text falls and
    // drifts left by 0.064 a character, so index 15 is at 99.04. Positions are truncated only
    // after the whole offset is added.
    const SlopedCase cases[] = {
        {AdapterKind::Ega, 0, 3, 124, 100, false},     {AdapterKind::Ega, 8, 1, 108, 108, false},  // shallow up to 8
        {AdapterKind::Ega, 8.5, 1, 107, 108, false},                                               // 107.53 truncated
        {AdapterKind::Ega, -20, 1, 103, 92, true},      // rising: turned, one above the other
        {AdapterKind::Ega, -1000, 1, 99, 108, false},   // 99.936
        {AdapterKind::Ega, -1000, 15, 99, 220, false},  // 99.04
        {AdapterKind::Ega, -40, 1, 101, 92, true},      // -40 still rising
        {AdapterKind::Ega, -41, 1, 98, 108, false},     // beyond -40: falling
        {AdapterKind::Ega, -0.5, 1, 108, 99, false},    // 99.5 truncated
        {AdapterKind::Ega, -0.5, 2, 116, 99, false},   {AdapterKind::Ega, -0.5, 3, 124, 98, false},
        {AdapterKind::Cga, 0, 2, 216, 100, false},  // x doubled onto the fine grid
        {AdapterKind::Cga, -20, 1, 203, 92, true},
    };
    for (const SlopedCase& c : cases) {
        ScreenFixture f(c.kind);
        f.screen.textColour = 3;
        const std::string text = std::string(c.index, '\x80') + "A";
        EXPECT_EQ(draw_text_sloped(f.screen, 100, 100, text, c.slope, 1, 1), 0);
        const uint8_t* glyph = (c.turned ? RotatedFont : UprightFont) + 'A' * 8;
        Pixels expected;
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 8; ++col)
                if ((glyph[r] >> (7 - col)) & 1) expected.emplace_back(c.x + col, c.y + r);
        Pixels lit;
        // The whole screen is scanned, not just the expected cell, so a stray pixel anywhere fails
        // the case. Rows are the outer loop, which gives the order that sorted produces.
        for (int y = 0; y < f.video().height(); ++y)
            for (int x = 0; x < 640; ++x) {
                const int on = c.kind == AdapterKind::Ega ? egaPixel(f.video(), x, y) : cgaFine(f.video(), x, y);
                if (on) lit.emplace_back(x, y);
            }
        EXPECT_EQ(lit, sorted(expected)) << "slope " << c.slope << " index " << c.index;
    }
}

TEST(DrawTextSloped, LastTextBoxAndErase) {
    ScreenFixture f(AdapterKind::Ega);
    for (int y = 0; y < 336; ++y) fill_span(f.screen, 0, 639, y, 1);
    // The picture has to be saved before the text is drawn, because the erased area must read
    // colour 1 again.
    save_map_image(f.screen);
    f.screen.textColour = 14;
    draw_text_sloped(f.screen, 100, 60, "Main", 2, 1, 1);
    EXPECT_EQ(f.screen.lastText.startX, 100);
    EXPECT_EQ(f.screen.lastText.startY, 60);
    // The end is where a fifth character would start: 100 + 4 * 8 = 132 across and 60 + 4 * 2 = 68
    // down.
    EXPECT_EQ(f.screen.lastText.endX, 132);
    EXPECT_EQ(f.screen.lastText.endY, 68);
    int drawn = 0;
    // The last letter starts at row 66 and its cell reaches row 73, below endY, so the count and
    // the erase check must both look past the recorded box.
    for (int y = 60; y < 76; ++y)
        for (int x = 100; x < 132; ++x) drawn += f.pixel(x, y) == 14;
    // Without this check the erase test would also pass if no text had been drawn.
    EXPECT_GT(drawn, 30);
    erase_last_text(f.screen);
    for (int y = 50; y < 80; ++y)
        for (int x = 90; x < 150; ++x) ASSERT_EQ(f.pixel(x, y), 1) << x << "," << y;

    // CGA: the start stays logical, the end is on the fine grid.
    ScreenFixture c(AdapterKind::Cga);
    draw_text_sloped(c.screen, 100, 60, "ab", 0, 0, 1);
    EXPECT_EQ(c.screen.lastText.startX, 100);
    // 2 * 100 + 2 * 8 = 216. Code that compares startX with endX on CGA must double the start
    // first.
    EXPECT_EQ(c.screen.lastText.endX, 216);
}

TEST(DrawTextSloped, ClipSkipsCharactersOutsideTheMap) {
    ScreenFixture f(AdapterKind::Ega);
    f.screen.textColour = 15;
    // Characters at x = 624 and 632 (the last would reach past 638 - 8 + 8).
    draw_text_sloped(f.screen, 624, 100, "\x7f\x7f", 0, 1, 1);
    EXPECT_EQ(f.pixel(624, 100), 15);
    EXPECT_EQ(f.pixel(632, 100), 0);
    // Rows: the second character at y = 328 is past bottom - 8 = 327.
    draw_text_sloped(f.screen, 8, 320, "\x7f\x7f", 8, 1, 1);
    EXPECT_EQ(f.pixel(8, 320), 15);
    EXPECT_EQ(f.pixel(16, 328), 0);
    // The same text is repeated without clipping, and only after the dark pixel has been checked,
    // since this call lights it.
    draw_text_sloped(f.screen, 8, 320, "\x7f\x7f", 8, 1, 0);  // clip 0: drawn
    EXPECT_EQ(f.pixel(16, 328), 15);
}

TEST(CellOccupancy, CountsLitPixelsAndRefusesTheNameColour) {
    ScreenFixture f(AdapterKind::Ega);
    fill_span(f.screen, 10, 13, 21, 2);
    plot_pixel(f.screen, 17, 27, 7);
    plot_pixel(f.screen, 18, 27, 7);  // outside the block at x = 10
    // The block covers columns 10 to 17 and rows 20 to 27: four pixels from the span and one in
    // the bottom right corner make 5.
    EXPECT_EQ(cell_occupancy(f.screen, 10, 20, 9), 5);
    // Measuring sums the occupancy of the characters' blocks and draws nothing.
    f.screen.textColour = 4;
    const auto planes = f.video().planes;
    // The first block, columns 2 to 9, is empty and the second starts at x = 10, hence 0 + 5.
    EXPECT_EQ(draw_text_sloped(f.screen, 2, 20, "ab", 0, 0, 1, 9), 0 + 5);
    EXPECT_EQ(f.video().planes, planes);
    plot_pixel(f.screen, 11, 24, 9);
    // A single pixel in the refused colour gives 255, which no plain count can reach, as a full
    // block holds 64.
    EXPECT_EQ(cell_occupancy(f.screen, 10, 20, 9), 255);
    EXPECT_EQ(draw_text_sloped(f.screen, 2, 20, "ab", 0, 0, 1, 9), 0 + 255);
    // The block would run to column 643, past the last column 639, and is refused outright.
    EXPECT_EQ(cell_occupancy(f.screen, 636, 20, 9), 255);  // beyond the screen

    ScreenFixture c(AdapterKind::Cga);
    plot_pixel(c.screen, 5, 3, 3);  // fine pixels 10 and 11
    EXPECT_EQ(cell_occupancy(c.screen, 8, 0, 9), 2);
    // Running off the bottom is not refused here: the four absent rows add 32 to the count, and
    // the result stays below 255.
    EXPECT_EQ(cell_occupancy(c.screen, 8, 196, 9), 4 * 8);  // rows 200..203 read as full
}

}  // namespace
}  // namespace tolvane
