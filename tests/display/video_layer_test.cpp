// The video layer on real video memory: mode set-up, pixels, cells, spans,
// the saved map picture and BIOS text.
#include "display/video_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "display/fonts.h"
#include "display/primitives.h"
#include "video_fixture.h"

namespace tolvane {
namespace {

using test::cgaFine;
using test::cgaLogical;
using test::egaPixel;
using test::ScreenFixture;

// set_graphics_mode must leave three things in step: the adapter's mode and palette, the table
// from program colours to adapter colours, and the size of the map area. In the EGA table 0 and 7
// change places and the other entries map to themselves.
TEST(VideoModeSetUp, EgaModeColoursPaletteAndMapArea) {
    ScreenFixture f(AdapterKind::Ega);
    EXPECT_EQ(f.video().mode(), pc::kModeEga640);
    EXPECT_EQ(f.screen.colourTable, (std::array<int, 16>{7, 1, 2, 3, 4, 5, 6, 0, 8, 9, 10, 11, 12, 13, 14, 15}));
    // The standard palette with registers 5, 8 and 13 changed.
    const std::array<uint8_t, 16> palette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x08, 0x14, 0x07,
                                             0x1E, 0x39, 0x3A, 0x3B, 0x3C, 0x38, 0x3E, 0x3F};
    EXPECT_EQ(f.video().palette, palette);
    EXPECT_EQ(f.screen.mapArea.right, 638);
    EXPECT_EQ(f.screen.mapArea.bottom, 335);
    EXPECT_EQ(f.screen.videoMode, pc::kModeEga640);
    EXPECT_EQ(f.screen.fillAttribute, 0);
    EXPECT_EQ(f.screen.textColumns, 80);
    EXPECT_EQ(f.screen.textRows, 25);
}

TEST(VideoModeSetUp, CgaModeColoursAndMapArea) {
    ScreenFixture f(AdapterKind::Cga);
    EXPECT_EQ(f.video().mode(), pc::kModeCga640);
    // CGA has two drawing values here: 1 lights one of the two screen pixels of a logical pixel
    // and 3 lights both. Program colours 0 to 7 and 13 get the dim value, the others the full one.
    EXPECT_EQ(f.screen.colourTable, (std::array<int, 16>{1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 1, 3, 3}));
    EXPECT_EQ(f.screen.mapArea.right, 318);
    EXPECT_EQ(f.screen.mapArea.bottom, 190);
    EXPECT_EQ(f.screen.fillAttribute, 0);
}

TEST(VideoModeSetUp, TextModeRefreshesTextStateAndCursorShapes) {
    ScreenFixture f(AdapterKind::Ega);
    set_cursor_visible(f.screen, false);  // graphics mode: nothing happens
    EXPECT_EQ(f.video().cursorShape(), 0x0607);
    set_text_mode(f.screen, pc::kModeText80);
    EXPECT_EQ(f.screen.videoMode, pc::kModeText80);
    EXPECT_EQ(f.screen.fillAttribute, 7);
    set_cursor_visible(f.screen, false);
    EXPECT_EQ(f.video().cursorShape(), 0x0F00);
    set_cursor_visible(f.screen, true);
    EXPECT_EQ(f.video().cursorShape(), 0x0607);
    select_display_page(f.screen, 0);
    EXPECT_EQ(f.screen.displayPage, 0);
}

TEST(VideoModeSetUp, PaletteRegisterThroughTheAttributeController) {
    ScreenFixture f(AdapterKind::Ega);
    // The attribute controller takes the register index and the value through one port, with a
    // flip-flop choosing which comes next. Two calls in a row prove that the first left it ready
    // for an index; otherwise the second call's index would be stored as a value.
    set_palette_register(f.screen, 3, 0x2A);
    EXPECT_EQ(f.video().palette[3], 0x2A);
    set_palette_register(f.screen, 4, 0x15);  // the flip-flop was left in index state
    EXPECT_EQ(f.video().palette[4], 0x15);
}

// Inversion differs by adapter. On CGA it flips both bits of the logical pixel (1 becomes 2, 3
// becomes 0); on EGA it flips only bit 3 (7 becomes 15, 9 becomes 1). Either way a second
// inversion brings the old colour back, so a shape can be drawn and removed without saving what is
// under it.
TEST(PlotPixel, ColoursAndInversionOnBothAdapters) {
    struct Case {
        AdapterKind kind;
        int before, afterXor;
    };
    const Case cases[] = {
        {AdapterKind::Cga, 1, 2},  {AdapterKind::Cga, 3, 0}, {AdapterKind::Cga, 0, 3}, {AdapterKind::Cga, 2, 1},
        {AdapterKind::Ega, 7, 15}, {AdapterKind::Ega, 9, 1}, {AdapterKind::Ega, 0, 8}, {AdapterKind::Ega, 12, 4},
    };
    for (const Case& c : cases) {
        ScreenFixture f(c.kind);
        f.fillNoise();
        // Pixel 101 shares its video byte with both neighbours on either adapter (96 to 103 on
        // EGA, 100 to 103 on CGA), so a write that does not mask its bits properly would change
        // one of them.
        const int x = 101, y = 77;
        const int left = f.pixel(x - 1, y), right = f.pixel(x + 1, y), below = f.pixel(x, y + 1);
        plot_pixel(f.screen, x, y, c.before);
        EXPECT_EQ(f.pixel(x, y), c.before);
        plot_pixel(f.screen, x, y, XOR_COLOUR);
        EXPECT_EQ(f.pixel(x, y), c.afterXor);
        plot_pixel(f.screen, x, y, XOR_COLOUR);
        EXPECT_EQ(f.pixel(x, y), c.before);
        EXPECT_EQ(f.pixel(x - 1, y), left);
        EXPECT_EQ(f.pixel(x + 1, y), right);
        EXPECT_EQ(f.pixel(x, y + 1), below);
    }
}

TEST(PlotPixel, CgaValueOneLightsTheRightScreenPixelAndTwoTheLeft) {
    ScreenFixture f(AdapterKind::Cga);
    plot_pixel(f.screen, 10, 3, 1);
    plot_pixel(f.screen, 11, 3, 2);
    EXPECT_EQ(cgaFine(f.video(), 20, 3), 0);
    EXPECT_EQ(cgaFine(f.video(), 21, 3), 1);
    EXPECT_EQ(cgaFine(f.video(), 22, 3), 1);
    EXPECT_EQ(cgaFine(f.video(), 23, 3), 0);
    // Odd rows are in the second bank.
    EXPECT_EQ(f.video().b800[0x2000 + 1 * 80 + 2], 0x06);
    fill_span(f.screen, 0, 15, 8, 1);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(cgaFine(f.video(), x, 8), x % 2) << x;
}

TEST(PlotPixel, OffScreenPositionsWriteNothing) {
    for (AdapterKind kind : {AdapterKind::Cga, AdapterKind::Ega}) {
        ScreenFixture f(kind);
        // Copies of the whole video memory are compared at the end, so a write that wraps to
        // another row, bank or page is found as well as one near the edge.
        const auto b800 = f.video().b800;
        const auto planes = f.video().planes;
        const int w = kind == AdapterKind::Ega ? 640 : 320, h = kind == AdapterKind::Ega ? 350 : 200;
        for (auto [x, y] : {std::pair{-1, 0}, {w, 0}, {0, -1}, {0, h}, {30000, 30000}}) {
            plot_pixel(f.screen, x, y, 3);
            plot_pixel(f.screen, x, y, XOR_COLOUR);
            fill_span(f.screen, x < 0 ? x - 20 : x, x < 0 ? x : x + 20, y, 3);
        }
        // The pattern functions count in single screen pixels on both adapters, so the right limit
        // is 640 on CGA too, not the 320 logical pixels used above. At x = -8 all eight pixels lie
        // just left of the screen.
        for (auto [x, y] : {std::pair{-8, 0}, {640, 0}, {0, -1}, {0, h}, {-30000, 30000}}) {
            write_byte_pattern(f.screen, 0xFF, x, y, 3, 1);
            draw_pattern(f.screen, 0xFF, x, y, 3);
        }
        EXPECT_EQ(f.video().b800, b800);
        EXPECT_EQ(f.video().planes, planes);
    }
}

// Every span must give exactly the pixels plot_pixel gives one by one,
// whatever mix of partial and whole cells it is made of.
TEST(FillSpan, SameAsPlottingEachPixel) {
    struct Span {
        int x1, x2, y;
    };
    // The spans cover reversed ends, whole cells alone, partial cells on both sides, a single
    // pixel, ends within one cell and ends beyond an edge. Each has its own row, so inverted spans
    // cannot overlap and cancel each other.
    const Span spans[] = {{13, 2, 5},  {0, 15, 6},   {2, 13, 7},     {7, 8, 9},   {3, 3, 10},    {5, 1, 11},
                          {1, 30, 12}, {0, 319, 13}, {300, 639, 14}, {-5, 9, 15}, {630, 700, 16}};
    for (AdapterKind kind : {AdapterKind::Cga, AdapterKind::Ega}) {
        for (int colour : {0, 1, 2, 3, 9, XOR_COLOUR}) {
            // A CGA logical pixel has two bits, so 9 is not a value it can hold.
            if (kind == AdapterKind::Cga && colour == 9) continue;
            ScreenFixture actual(kind), expected(kind);
            // fillNoise starts from a fixed seed, so both fixtures begin with the same memory and
            // any difference afterwards comes from the drawing.
            actual.fillNoise();
            expected.fillNoise();
            for (const Span& sp : spans) {
                fill_span(actual.screen, sp.x1, sp.x2, sp.y, colour);
                for (int x = std::min(sp.x1, sp.x2); x <= std::max(sp.x1, sp.x2); ++x)
                    plot_pixel(expected.screen, x, sp.y, colour);
            }
            EXPECT_EQ(actual.video().b800, expected.video().b800) << "colour " << colour;
            EXPECT_EQ(actual.video().planes, expected.video().planes) << "colour " << colour;
        }
    }
}

TEST(FillSpan, EgaReversedEndsFillTheRangeOnly) {
    ScreenFixture f(AdapterKind::Ega);
    fill_span(f.screen, 13, 2, 20, 5);
    for (int x = 0; x < 24; ++x) EXPECT_EQ(egaPixel(f.video(), x, 20), x >= 2 && x <= 13 ? 5 : 0) << x;
    // Colour 10 is 1010 in binary, so the span sets planes 1 and 3. Pixels 0 to 15 are exactly the
    // first two bytes of the row, and both must be completely filled.
    fill_span(f.screen, 0, 15, 21, 10);
    EXPECT_EQ(f.video().planes[1][21 * 80], 0xFF);
    EXPECT_EQ(f.video().planes[3][21 * 80 + 1], 0xFF);
    EXPECT_EQ(f.video().planes[0][21 * 80 + 2], 0x00);
}

// x may be any pixel of the cell: 21 is taken down to 16, the start of its cell. read_byte_mask
// returns a bit for each pixel that has the given colour, or for each non-zero pixel when the
// colour is -1.
TEST(EightPixelCells, EgaPatternWritesOnlyItsPixelsOnEitherPage) {
    ScreenFixture f(AdapterKind::Ega);
    fill_span(f.screen, 0, 639, 4, 3);
    write_byte_pattern(f.screen, 0xA5, 21, 4, 12, 0);  // cell 16..23
    // A5 hex is 10100101, with the leftmost pixel in bit 7, so pixels 0, 2, 5 and 7 get colour 12
    // and the rest keep 3. The mask for colour 3 is therefore the complement, 5A hex.
    const int expected[8] = {12, 3, 12, 3, 3, 12, 3, 12};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(egaPixel(f.video(), 16 + i, 4), expected[i]) << i;
    EXPECT_EQ(read_byte_mask(f.screen, 16, 4, 12, 0), 0xA5);
    EXPECT_EQ(read_byte_mask(f.screen, 23, 4, 3, 0), 0x5A);
    EXPECT_EQ(read_byte_mask(f.screen, 16, 4, -1, 0), 0xFF);
    EXPECT_EQ(read_byte_mask(f.screen, 16, 5, -1, 0), 0x00);

    write_byte_pattern(f.screen, 0x81, 8, 7, 9, 1);
    EXPECT_EQ(egaPixel(f.video(), 8, 7, 1), 9);
    EXPECT_EQ(egaPixel(f.video(), 9, 7, 1), 0);
    EXPECT_EQ(egaPixel(f.video(), 8, 7, 0), 0);
    EXPECT_EQ(read_byte_mask(f.screen, 8, 7, 9, 1), 0x81);
    EXPECT_EQ(read_byte_mask(f.screen, 8, 7, 9, 0), 0x00);
}

TEST(EightPixelCells, CgaPatternLightsOrDarkens) {
    ScreenFixture f(AdapterKind::Cga);
    write_byte_pattern(f.screen, 0xF0, 13, 3, 1, 1);  // page ignored
    EXPECT_EQ(f.video().b800[0x2000 + 80 + 1], 0xF0);
    // Colour 0 clears the pixels set in the pattern and leaves the others: F0 without the bits of
    // 3C is C0.
    write_byte_pattern(f.screen, 0x3C, 8, 3, 0, 0);
    EXPECT_EQ(f.video().b800[0x2000 + 80 + 1], 0xC0);
    // The colour asked for makes no difference on CGA. Here 7 returns the lit pixels, though they
    // were written with colour 1.
    EXPECT_EQ(read_byte_mask(f.screen, 15, 3, 7, 0), 0xC0);
}

// A cell outside the screen reads as full whatever the colour or page, even for colour 0. A search
// for free space can thus treat the edge like an occupied cell and needs no separate bounds check.
TEST(EightPixelCells, ReadsOutsideTheScreenGive255) {
    struct Case {
        AdapterKind kind;
        int x, y;
    };
    const Case cases[] = {{AdapterKind::Ega, 640, 0}, {AdapterKind::Ega, -1, 0},  {AdapterKind::Ega, 0, 350},
                          {AdapterKind::Ega, 0, -1},  {AdapterKind::Cga, 640, 0}, {AdapterKind::Cga, -8, 0},
                          {AdapterKind::Cga, 0, 200}, {AdapterKind::Cga, 0, -1}};
    for (const Case& c : cases) {
        ScreenFixture f(c.kind);
        EXPECT_EQ(read_byte_mask(f.screen, c.x, c.y, 0, 0), 255) << c.x << "," << c.y;
        EXPECT_EQ(read_byte_mask(f.screen, c.x, c.y, -1, 1), 255) << c.x << "," << c.y;
    }
    // Joined reads count the pixels beyond an edge as occupied.
    ScreenFixture f(AdapterKind::Ega);
    EXPECT_EQ(read_pattern(f.screen, 640, 0, 0), 255);
    // Pixels 636 to 639 are on the screen and blank, giving four 0 bits; 640 to 643 are beyond the
    // edge and give four 1 bits, so the result is 0F hex. At x = -1 just the first pixel is
    // outside, which sets bit 7.
    EXPECT_EQ(read_pattern(f.screen, 636, 0, -1), 0x0F);
    EXPECT_EQ(read_pattern(f.screen, -1, 0, -1), 0x80);
    EXPECT_EQ(read_pattern(f.screen, 5, 350, -1), 255);
}

TEST(EightPixelCells, PatternsAtAnyPixelSplitAcrossTwoCells) {
    for (AdapterKind kind : {AdapterKind::Cga, AdapterKind::Ega}) {
        ScreenFixture f(kind);
        // C1 hex is 11000001. Starting at pixel 3, the top five bits go to the cell of pixels 0 to
        // 7 and the last three to the next one, so both halves of the split have something to
        // draw.
        draw_pattern(f.screen, 0xC1, 3, 10, 1);
        // Pixels 3, 4 and 10 are set, nothing else.
        for (int x = 0; x < 16; ++x) {
            const int lit = kind == AdapterKind::Ega ? egaPixel(f.video(), x, 10) : cgaFine(f.video(), x, 10);
            EXPECT_EQ(lit, x == 3 || x == 4 || x == 10 ? 1 : 0) << x;
        }
        // read_pattern at x = 3: bit 7 is pixel 3, bit 0 pixel 10.
        EXPECT_EQ(read_pattern(f.screen, 3, 10, kind == AdapterKind::Ega ? 1 : 0), 0xC1);
        // The same pixels read from other starts: from 2, pixels 3 and 4 are bits 6 and 5 (60 hex)
        // and pixel 10 is just out of reach; from 8, pixel 10 is bit 5 (20 hex).
        EXPECT_EQ(read_pattern(f.screen, 2, 10, -1), 0x60);
        EXPECT_EQ(read_pattern(f.screen, 8, 10, -1), 0x20);
        draw_pattern(f.screen, 0xFF, 5, 10, 0);  // darkens 5..12 only
        // Pixel 10 was inside the darkened range and is gone; pixels 3 and 4 were left of it and
        // remain as bits 4 and 3, which is 18 hex.
        EXPECT_EQ(read_pattern(f.screen, 0, 10, -1), 0x18);
        EXPECT_EQ(read_pattern(f.screen, 8, 10, -1), 0x00);
    }
}

TEST(ClearScreen, ClearsPageZeroOnly) {
    ScreenFixture ega(AdapterKind::Ega);
    ega.fillNoise();
    // Page 1 holds the saved map picture on EGA. If clear_screen reached it, a later restore would
    // bring back a blank map, so one byte there is compared before and after.
    const auto page1 = ega.video().planes[2][0x8000 + 100];
    clear_screen(ega.screen);
    for (int y : {0, 200, 349})
        for (int x : {0, 333, 639}) EXPECT_EQ(egaPixel(ega.video(), x, y), 0);
    EXPECT_EQ(ega.video().planes[2][0x8000 + 100], page1);

    ScreenFixture cga(AdapterKind::Cga);
    cga.fillNoise();
    clear_screen(cga.screen);
    for (int y : {0, 1, 198, 199})
        for (int x : {0, 319}) EXPECT_EQ(cgaLogical(cga.video(), x, y), 0);
}

TEST(SavedMapImage, EgaUsesPageOneForTheMapRows) {
    ScreenFixture f(AdapterKind::Ega);
    f.fillNoise();
    const auto noise = f.video().planes;
    save_map_image(f.screen);
    for (int p = 0; p < 4; ++p) {
        // 26880 is 336 rows of 80 bytes, the map rows without the last text row. The byte just
        // after them on page 1 must still hold its own noise, which shows that the copy stops
        // there.
        EXPECT_TRUE(std::equal(noise[p].begin(), noise[p].begin() + 26880, f.video().planes[p].begin() + 0x8000));
        EXPECT_EQ(f.video().planes[p][0x8000 + 26880], noise[p][0x8000 + 26880]);
    }
    clear_screen(f.screen);
    restore_map_image(f.screen);
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(std::equal(noise[p].begin(), noise[p].begin() + 26880, f.video().planes[p].begin()));
        EXPECT_EQ(f.video().planes[p][26880], 0);  // row 336 is not part of the map
    }
}

TEST(SavedMapImage, CgaBufferHoldsBothBanks) {
    ScreenFixture f(AdapterKind::Cga);
    f.fillNoise();
    const auto noise = f.video().b800;
    save_map_image(f.screen);
    // Each bank gives 96 rows of 80 bytes, 7680 in all, for the 192 map rows. In the buffer the
    // second bank starts at 8000, the size of 100 full rows, and not at 2000 hex as in video
    // memory. Saving and restoring must use the same offset.
    const auto& saved = f.screen.cgaSavedImage;
    EXPECT_TRUE(std::equal(noise.begin(), noise.begin() + 7680, saved.begin()));
    EXPECT_TRUE(std::equal(noise.begin() + 0x2000, noise.begin() + 0x2000 + 7680, saved.begin() + 8000));
    clear_screen(f.screen);
    restore_map_rect(f.screen, 10, 10, 20, 20);  // CGA: the whole picture
    EXPECT_TRUE(std::equal(noise.begin(), noise.begin() + 7680, f.video().b800.begin()));
    EXPECT_TRUE(std::equal(noise.begin() + 0x2000, noise.begin() + 0x2000 + 7680, f.video().b800.begin() + 0x2000));
    // Row 192 is the first one below the saved picture, so it stays dark after the restore.
    EXPECT_EQ(cgaLogical(f.video(), 0, 192), 0);
}

// Only whole bytes are copied from page 1, so a rectangle grows to cell borders. The first cell is
// x1 / 8 and the end cell, not included, is (x2 + 8) / 8, after clamping to the map: for 20 to 30
// that is 2 and 38 / 8 = 4. When the end falls below the start, as with 40 and 28 / 8 = 3, nothing
// is copied.
TEST(SavedMapImage, EgaRectangleRestoresWholeCellsWithinTheMap) {
    struct Case {
        int x1, y1, x2, y2;
        int firstCell, endCell, top, bottom;  // restored cells [firstCell, endCell) of rows top..bottom
    };
    const Case cases[] = {
        {20, 5, 30, 9, 2, 4, 5, 9},              // e = 38: cells 2..3
        {-50, -3, 0, 2, 0, 1, 0, 2},             // clamped to the map's left and top
        {600, 330, 900, 400, 75, 80, 330, 335},  // right + 8 = 646: cells up to 79; rows up to the bottom
        {40, 9, 20, 12, 5, 3, 9, 12},            // e below x1: nothing
    };
    for (const Case& c : cases) {
        ScreenFixture f(AdapterKind::Ega);
        for (int y = 0; y < 350; ++y) fill_span(f.screen, 0, 639, y, 6);
        save_map_image(f.screen);
        clear_screen(f.screen);
        restore_map_rect(f.screen, c.x1, c.y1, c.x2, c.y2);
        for (int y = 0; y < 350; ++y)
            for (int cell = 0; cell < 80; ++cell) {
                const bool in = cell >= c.firstCell && cell < c.endCell && y >= c.top && y <= c.bottom;
                // One pixel stands for each cell. ASSERT ends the test at the first wrong cell,
                // where EXPECT could report thousands.
                ASSERT_EQ(egaPixel(f.video(), cell * 8 + 3, y), in ? 6 : 0)
                    << c.x1 << ": cell " << cell << " row " << y;
            }
    }
}

TEST(TextCells, CellToPixelOnBothAdapters) {
    ScreenFixture ega(AdapterKind::Ega), cga(AdapterKind::Cga);
    // The arguments are row, then column. A cell is 8 x 14 pixels on EGA, so row 16 is at 224. On
    // CGA it is 4 logical pixels wide and 8 lines high, so column 4 is at 16 and row 16 at 128.
    EXPECT_EQ(text_cell_to_pixel(ega.screen, 16, 4).x, 32);
    EXPECT_EQ(text_cell_to_pixel(ega.screen, 16, 4).y, 224);
    EXPECT_EQ(text_cell_to_pixel(cga.screen, 16, 4).x, 16);
    EXPECT_EQ(text_cell_to_pixel(cga.screen, 16, 4).y, 128);
}

// Text mode: the characters and attributes land in the B800 buffer.
struct TextModeFixture : ScreenFixture {
    // The base constructor has already set graphics mode, and this switches on to 80-column text.
    // In that mode each cell takes two bytes, the character first and then its attribute, which is
    // what the two readers below rely on.
    TextModeFixture() : ScreenFixture(AdapterKind::Ega) { set_text_mode(screen, pc::kModeText80); }
    char charAt(int row, int col) { return static_cast<char>(video().b800[2 * (row * 80 + col)]); }
    int attrAt(int row, int col) { return video().b800[2 * (row * 80 + col) + 1]; }
};

TEST(WriteText, CursorWrapsAtColumn80AndScrollsPastTheLastRow) {
    TextModeFixture f;
    set_text_cursor(f.screen, 3, 78);
    write_text(f.screen, "abc", 0x1E);
    EXPECT_EQ(f.charAt(3, 78), 'a');
    EXPECT_EQ(f.charAt(3, 79), 'b');
    EXPECT_EQ(f.charAt(4, 0), 'c');
    EXPECT_EQ(f.attrAt(4, 0), 0x1E);
    EXPECT_EQ(get_text_cursor(f.screen).row, 4);
    EXPECT_EQ(get_text_cursor(f.screen).column, 1);

    set_text_cursor(f.screen, 24, 79);
    write_text(f.screen, "z", 7);  // past the last row: scroll
    // The character is written at row 24, column 79, and the cursor then moves past the end. The
    // screen scrolls up one row, so the z is found on row 23 and the cursor is at the start of row
    // 24.
    EXPECT_EQ(f.charAt(23, 79), 'z');
    EXPECT_EQ(get_text_cursor(f.screen).row, 24);
    EXPECT_EQ(get_text_cursor(f.screen).column, 0);

    set_text_cursor(f.screen, 10, 5);
    write_text(f.screen, "x\ny", 7);
    EXPECT_EQ(f.charAt(10, 5), 'x');
    EXPECT_EQ(f.charAt(11, 0), 'y');
    EXPECT_EQ(get_text_cursor(f.screen).row, 11);
    EXPECT_EQ(get_text_cursor(f.screen).column, 1);
}

TEST(WriteText, ClearTextWindowUsesTheFillAttribute) {
    TextModeFixture f;
    set_text_cursor(f.screen, 2, 0);
    write_text(f.screen, "hello", 0x4F);
    // The corners are inclusive: columns 1 to 3 of row 2 are blanked, which leaves the h and the
    // o. The cleared cells get attribute 7, the screen's fill attribute in text mode, and not the
    // 4F hex of the text they replace.
    clear_text_window(f.screen, 2, 1, 2, 3);
    EXPECT_EQ(f.charAt(2, 0), 'h');
    EXPECT_EQ(f.charAt(2, 1), ' ');
    EXPECT_EQ(f.attrAt(2, 2), 7);
    EXPECT_EQ(f.charAt(2, 4), 'o');
}

TEST(WriteText, EachCallIsTracedWithItsRowAndColumn) {
    const auto file = std::filesystem::path(TOLVANE_BINARY_DIR) / "video_trace_test.txt";
    // An older trace from an earlier run is removed so that the line count below covers this run
    // alone.
    std::filesystem::remove(file);
    {
        pc::Options o = test::headlessFast();
        o.trace = file;
        // The machine lives in an inner block so that it is destroyed, and its trace file
        // finished, before the file is read.
        pc::Machine m(o);
        Screen s(m, AdapterKind::Ega);
        set_graphics_mode(s);
        set_text_cursor(s, 24, 0);
        write_text(s, "Hello", 7);
        set_text_cursor(s, 3, 12);
        write_text_attr(s, " Highlighted ", -1);
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string t = text.str();
    EXPECT_NE(t.find("\t24\t0\tHello\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\t3\t12\t Highlighted \n"), std::string::npos) << t;
    // write_text_attr gives one line, not one for its inner write.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 2) << t;
}

TEST(WriteTextAttr, EgaHighlightPaintsCellsAndCombinesGlyphs) {
    ScreenFixture f(AdapterKind::Ega);
    set_text_cursor(f.screen, 2, 3);
    write_text_attr(f.screen, "AB", -1);
    int glyphPixels = 0;
    // Row 2, column 3 begins at pixel 24, 28, and two characters cover 16 x 14 pixels. Every pixel
    // must be either the highlight background 8 or the glyph colour 12, so nothing of the old
    // picture shows through, and the count proves that the letters were drawn as well.
    for (int y = 28; y < 42; ++y)
        for (int x = 24; x < 40; ++x) {
            const int c = egaPixel(f.video(), x, y);
            ASSERT_TRUE(c == 8 || c == 12) << x << "," << y << ": " << c;
            glyphPixels += c == 12;
        }
    EXPECT_GT(glyphPixels, 20);
    EXPECT_EQ(egaPixel(f.video(), 23, 30), 0);
    EXPECT_EQ(egaPixel(f.video(), 40, 30), 0);
    EXPECT_EQ(get_text_cursor(f.screen).column, 5);

    // 1 is the menu colour, ColourTable[14]; 0..15 plain.
    set_text_cursor(f.screen, 5, 0);
    write_text_attr(f.screen, "A", 1);
    int colours[16] = {};
    for (int y = 70; y < 84; ++y)
        for (int x = 0; x < 8; ++x) ++colours[egaPixel(f.video(), x, y)];
    EXPECT_GT(colours[14], 0);
    // The two counts add up to the full 112 pixels of the cell, so the plain style leaves no third
    // colour behind.
    EXPECT_EQ(colours[14] + colours[0], 8 * 14);
}

TEST(WriteTextAttr, CgaReverseVideoDrawsTheProgramFontDarkOnLit) {
    ScreenFixture f(AdapterKind::Cga);
    f.screen.textColour = 9;
    // The row is lit beforehand across the whole width, so the pixels just outside the two cells
    // can show whether the highlight spills over: 79 and 96 must stay lit.
    fill_span(f.screen, 0, 319, 40, 3);
    set_text_cursor(f.screen, 5, 10);
    write_text_attr(f.screen, "Ag", -1);
    for (int i = 0; i < 2; ++i) {
        // The font has 8 bytes for each character, one per row, with the leftmost pixel in bit 7.
        // Reverse video shows the opposite of each bit: strokes dark and the rest of the cell lit.
        const uint8_t* glyph = UprightFont + (i == 0 ? 'A' : 'g') * 8;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const int stroke = (glyph[r] >> (7 - c)) & 1;
                EXPECT_EQ(cgaFine(f.video(), 80 + 8 * i + c, 40 + r), 1 - stroke) << i << " " << r << " " << c;
            }
    }
    EXPECT_EQ(cgaFine(f.video(), 79, 40), 1);  // outside the cells: kept
    EXPECT_EQ(cgaFine(f.video(), 96, 40), 1);
    EXPECT_EQ(get_text_cursor(f.screen).row, 5);
    EXPECT_EQ(get_text_cursor(f.screen).column, 12);
    // write_text_attr must not leave a changed text colour behind, since later text drawn with the
    // program's own font would take it over.
    EXPECT_EQ(f.screen.textColour, 9);  // restored

    // Plain attributes are written lit (attribute 15) by the BIOS.
    set_text_cursor(f.screen, 10, 0);
    write_text_attr(f.screen, "A", 4);
    int lit = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) lit += cgaFine(f.video(), c, 80 + r);
    EXPECT_GT(lit, 10);
    EXPECT_EQ(get_text_cursor(f.screen).column, 1);
}

}  // namespace
}  // namespace tolvane
