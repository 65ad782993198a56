/*
 * Checks the emulated display adapter at both of its ends: drawing calls and port writes go in,
 * and the tests look at the raw memory behind them (b800 or the four planes), at single pixels, or
 * at a whole frame as colour indices or RGB. The tests built on the fixture share its one Video
 * member, fresh for each test, and choose a mode before they draw. A mode set also serves as the
 * reset between cases, since it blanks the memory and restores palette and page. Expected glyphs
 * come from the BIOS font tables, not from stored pictures.
 */
#include "pc/video.h"

#include <gtest/gtest.h>

#include "pc/bios_fonts.h"

namespace {

using pc::Video;

struct VideoTest : ::testing::Test {
    Video v;
    // Colours below 0x80 replace the pixels; with bit 7 set the fill would be exclusive-or'ed. The
    // default height of 14 suits the EGA mode, where cell (3, 3) covers x 24 to 31 and y 42 to 55.
    void fillCell(int row, int col, uint8_t colour, int cellHeight = 14) {
        for (int y = row * cellHeight; y < (row + 1) * cellHeight; ++y)
            for (int x = col * 8; x < col * 8 + 8; ++x) v.writePixel(x, y, colour);
    }
};

TEST_F(VideoTest, CgaPixelLivesInTheBankOfItsRowParity) {
    ASSERT_TRUE(v.setMode(pc::kModeCga640));
    struct Case {
        int x, y;
        size_t offset;
        uint8_t bit;
    } cases[] = {
        {0, 0, 0, 0x80},
        {3, 0, 0, 0x10},
        {639, 0, 79, 0x01},
        {0, 1, 0x2000, 0x80},
        {17, 5, 0x2000 + 2 * 80 + 2, 0x40},
        {8, 198, 99 * 80 + 1, 0x80},
        {639, 199, 0x2000 + 99 * 80 + 79, 0x01},
    };
    for (const auto& c : cases) {
        v.setMode(pc::kModeCga640);
        v.writePixel(c.x, c.y, 1);
        EXPECT_EQ(v.b800[c.offset], c.bit) << c.x << "," << c.y;
        EXPECT_EQ(v.readPixel(c.x, c.y), 1);
        v.writePixel(c.x, c.y, 0x81);  // exclusive-or turns it off again
        EXPECT_EQ(v.b800[c.offset], 0);
    }
}

TEST_F(VideoTest, EgaPixelIsOneBitInEachOfFourPlanes) {
    ASSERT_TRUE(v.setMode(pc::kModeEga640));
    v.writePixel(9, 2, 0b1010);
    // Pixel 9 is the second bit of byte 1, hence 0x40. Colour 1010b puts it in planes 1 and 3 and
    // leaves planes 0 and 2 clear.
    const size_t offset = 2 * 80 + 1;
    EXPECT_EQ(v.planes[0][offset], 0);
    EXPECT_EQ(v.planes[1][offset], 0x40);
    EXPECT_EQ(v.planes[2][offset], 0);
    EXPECT_EQ(v.planes[3][offset], 0x40);
    EXPECT_EQ(v.readPixel(9, 2), 10);
    v.writePixel(9, 2, 0x80 | 8);  // exclusive-or flips plane 3 only
    EXPECT_EQ(v.readPixel(9, 2), 2);

    // Page 1 starts at 8000h; a mode set destroys it.
    v.selectPage(1);
    // Pixel writes go to the selected page, so the last pixel of the screen lands 0x8000 above its
    // place in page 0.
    v.writePixel(639, 349, 15);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(v.planes[p][0x8000 + 349 * 80 + 79], 0x01);
    v.setMode(pc::kModeEga640);
    EXPECT_EQ(v.activePage(), 0);
    EXPECT_EQ(v.planes[3][0x8000 + 349 * 80 + 79], 0);
}

TEST_F(VideoTest, PixelsOutsideTheScreenAreIgnored) {
    for (int mode : {pc::kModeCga640, pc::kModeEga640}) {
        v.setMode(mode);
        // The points lie one step beyond each edge, plus one far off. The height depends on the
        // mode, 200 or 350 lines.
        for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, v.height()}, {100000, 100000}}) {
            v.writePixel(x, y, 15);
            EXPECT_EQ(v.readPixel(x, y), 0);
        }
        std::vector<uint8_t> frame;
        v.indexedFrame(frame);
        // Reading the same point back is not enough: a write at x = 640 that spilled over would
        // show up at the start of the next line, so the whole frame has to stay 0.
        EXPECT_EQ(std::count(frame.begin(), frame.end(), 0), static_cast<long>(frame.size()));
    }
}

TEST_F(VideoTest, PaletteRegistersThroughTheAttributeController) {
    v.setMode(pc::kModeEga640);
    const std::array<uint8_t, 16> standard = {0,    1,    2,    3,    4,    5,    0x14, 7,
                                              0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    EXPECT_EQ(v.palette, standard);
    v.writePixel(0, 0, 8);
    std::vector<uint32_t> rgb;

    // Port 0x3C0 takes index and data in turn, and reading 0x3DA makes the next write an index.
    // Without this read the 8 could be taken as data.
    v.in(0x3DA);
    v.out(0x3C0, 8);
    v.out(0x3C0, 0x1E);
    v.rgbFrame(rgb);
    EXPECT_EQ(rgb[0], 0u) << "the display is off while the index has bit 5 clear";
    v.in(0x3DA);
    // An index with bit 5 set turns the display back on; the new value of register 8 shows from
    // then on.
    v.out(0x3C0, 0x20);
    v.rgbFrame(rgb);
    EXPECT_EQ(v.palette[8], 0x1E);
    EXPECT_EQ(rgb[0], 0xAAFF55u);
    EXPECT_EQ(rgb[1], 0u);

    v.setMode(pc::kModeEga640);
    EXPECT_EQ(v.palette, standard);
}

// Bits 0 to 2 add 0xAA to blue, green and red, bits 3 to 5 add 0x55 in the same order. 0x1E has
// bits 1 to 4 set: red 0xAA, green 0xAA + 0x55 = 0xFF, blue 0x55.
TEST(PaletteValue, SixBitRgbToRgb) {
    struct Case {
        uint8_t value;
        uint32_t rgb;
    } cases[] = {
        {0x00, 0x000000}, {0x01, 0x0000AA}, {0x07, 0xAAAAAA}, {0x08, 0x000055}, {0x14, 0xAA5500},
        {0x38, 0x555555}, {0x3C, 0xFF5555}, {0x3F, 0xFFFFFF}, {0x1E, 0xAAFF55},
    };
    for (const auto& c : cases) EXPECT_EQ(Video::rgbOfPaletteValue(c.value), c.rgb) << int(c.value);
}

TEST_F(VideoTest, CgaFrameIsWhiteOnBlack) {
    v.setMode(pc::kModeCga640);
    v.writePixel(5, 7, 1);
    std::vector<uint32_t> rgb;
    v.rgbFrame(rgb);
    ASSERT_EQ(rgb.size(), 640u * 200);
    EXPECT_EQ(rgb[7 * 640 + 5], 0xFFFFFFu);
    EXPECT_EQ(rgb[7 * 640 + 4], 0u);
}

TEST_F(VideoTest, TextModeFrameUsesTheEightByFourteenFont) {
    v.setMode(pc::kModeText80);
    EXPECT_EQ(v.height(), 350);
    // Row 1, column 2 is cell 82, so the character is at byte 164 and its attribute at 165.
    // Writing it leaves the cursor where it was.
    v.setCursor(1, 2);
    v.writeCharAttr('A', 0x1E);
    EXPECT_EQ(v.b800[(80 + 2) * 2], 'A');
    EXPECT_EQ(v.b800[(80 + 2) * 2 + 1], 0x1E);
    EXPECT_EQ(v.cursorCol(), 2);
    std::vector<uint8_t> frame;
    v.indexedFrame(frame);
    ASSERT_EQ(frame.size(), 640u * 350);
    const int x0 = 16, y0 = 14;
    for (int r = 0; r < 14; ++r)
        for (int i = 0; i < 8; ++i) {
            // Bit 7 of a glyph row is the leftmost pixel. Attribute 0x1E gives set bits colour 14
            // and clear bits the background 1.
            bool on = (pc::kBiosFont8x14['A' * 14 + r] >> (7 - i)) & 1;
            ASSERT_EQ(frame[(y0 + r) * 640 + x0 + i], on ? 14 : 1) << r << "," << i;
        }
    EXPECT_EQ(frame[0], 0) << "blank cells are attribute 7 spaces";
}

TEST_F(VideoTest, WriteCharacterInGraphicsModes) {
    // Plain: glyph in the colour, the rest of the cell colour 0.
    v.setMode(pc::kModeEga640);
    // The cell is filled first, so that a clear glyph bit reading 0 proves the background was
    // overwritten.
    fillCell(0, 0, 8);
    v.writeCharAttr('A', 4);
    for (int r = 0; r < 14; ++r)
        for (int i = 0; i < 8; ++i) {
            bool on = (pc::kBiosFont8x14['A' * 14 + r] >> (7 - i)) & 1;
            ASSERT_EQ(v.readPixel(i, r), on ? 4 : 0);
        }
    // Bit 7: glyph exclusive-or'ed, the rest of the cell kept.
    fillCell(0, 1, 8);
    v.setCursor(0, 1);
    v.writeCharAttr('A', 0x84);
    for (int r = 0; r < 14; ++r)
        for (int i = 0; i < 8; ++i) {
            bool on = (pc::kBiosFont8x14['A' * 14 + r] >> (7 - i)) & 1;
            // Glyph bits turn 8 into 8 ^ 4 = 12, and the other pixels keep their 8.
            ASSERT_EQ(v.readPixel(8 + i, r), on ? 12 : 8);
        }

    // Mode 6: 8x8 cells, exclusive-or twice restores.
    v.setMode(pc::kModeCga640);
    v.setCursor(1, 3);
    v.writeCharAttr('A', 1);
    EXPECT_EQ(v.b800[0 + 4 * 80 + 3], pc::kBiosFont8x8['A' * 8 + 0]);       // row 8: even bank
    EXPECT_EQ(v.b800[0x2000 + 4 * 80 + 3], pc::kBiosFont8x8['A' * 8 + 1]);  // row 9: odd bank
    v.writeCharAttr('A', 0x81);
    EXPECT_EQ(v.b800[0x2000 + 4 * 80 + 3], 0);
}

TEST_F(VideoTest, RepeatedCharactersStopAtTheEndOfTheScreen) {
    for (int mode : {pc::kModeText80, pc::kModeCga640, pc::kModeEga640}) {
        v.setMode(mode);
        v.setCursor(24, 78);
        v.writeCharAttr(0xDB, 15, 1000);
        EXPECT_EQ(v.cursorCol(), 78);
        v.setCursor(30, 90);
        v.writeCharAttr('x', 15, 5);  // off the screen: nothing
    }
    v.setMode(pc::kModeText80);
    v.setCursor(24, 78);
    // Two cells are left on the screen. The third 'Z' would go to byte 4000, just past the 2000
    // cells of two bytes each.
    v.writeCharAttr('Z', 7, 3);
    EXPECT_EQ(v.b800[(24 * 80 + 79) * 2], 'Z');
    EXPECT_EQ(v.b800[4000], ' ');
}

TEST_F(VideoTest, TeletypeScrollsAtTheBottom) {
    v.setMode(pc::kModeText80);
    v.setCursor(24, 0);
    // The line feed on the bottom row scrolls, so "AB" moves up to row 23 and 'C' starts a blank
    // row 24.
    for (char c : std::string("AB\r\nC")) v.teletype(c);
    EXPECT_EQ(v.b800[(23 * 80 + 0) * 2], 'A');
    EXPECT_EQ(v.b800[(23 * 80 + 1) * 2], 'B');
    EXPECT_EQ(v.b800[(24 * 80 + 0) * 2], 'C');
    EXPECT_EQ(v.b800[(24 * 80 + 1) * 2], ' ');
    EXPECT_EQ(v.cursorRow(), 24);
    EXPECT_EQ(v.cursorCol(), 1);
    v.teletype(8);
    v.teletype(7);
    EXPECT_EQ(v.cursorCol(), 0);

    // At column 79 the next character wraps to a new line.
    v.setMode(pc::kModeEga640);
    v.setCursor(24, 79);
    v.teletype('A', 15);
    EXPECT_EQ(v.cursorRow(), 24);
    EXPECT_EQ(v.cursorCol(), 0);
    // The glyph now stands one text row higher; the bottom row is blank.
    for (int r = 0; r < 14; ++r) {
        uint8_t bits = pc::kBiosFont8x14['A' * 14 + r];
        // Column 79 starts at x = 632, and text row 23 at y = 23 * 14 = 322. The wrap scrolls at
        // once, without waiting for another character.
        for (int i = 0; i < 8; ++i) ASSERT_EQ(v.readPixel(632 + i, 322 + r), ((bits >> (7 - i)) & 1) ? 15 : 0);
    }
    for (int x = 0; x < 640; ++x) ASSERT_EQ(v.readPixel(x, 340), 0);
}

TEST_F(VideoTest, ScrollWindowClearsAndMovesOnlyItsCells) {
    v.setMode(pc::kModeText80);
    for (int row = 0; row < 25; ++row) {
        v.setCursor(row, 0);
        v.writeCharAttr(static_cast<uint8_t>('a' + row), 7, 80);
    }
    // Row 5 takes the text of row 7 ('h') and row 7 that of row 9 ('j'); rows 8 and 9 become
    // blanks with attribute 0x1F. Columns 9 and 20, just outside the window, keep row 5's 'f'.
    v.scrollUp(2, 0x1F, 5, 10, 9, 19);
    auto at = [&](int row, int col) { return v.b800[(row * 80 + col) * 2]; };
    EXPECT_EQ(at(5, 10), 'h');
    EXPECT_EQ(at(7, 19), 'j');
    EXPECT_EQ(at(8, 10), ' ');
    EXPECT_EQ(v.b800[(9 * 80 + 19) * 2 + 1], 0x1F);
    EXPECT_EQ(at(5, 9), 'f');
    EXPECT_EQ(at(5, 20), 'f');
    v.scrollUp(0, 7, -5, -5, 100, 100);  // clamped to the screen: clears it all
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(v.b800[i * 2], ' ');

    v.setMode(pc::kModeEga640);
    fillCell(3, 3, 9);
    v.scrollUp(0, 2, 3, 3, 3, 3);
    EXPECT_EQ(v.readPixel(24, 42), 2);
}

}  // namespace

// Whole-width windows of the EGA page move and blank their lines in one
// piece: the rows outside the window stay, inside each row comes from the
// row `lines` away or is blanked in the window's colour.
TEST_F(VideoTest, EgaWholeWidthScrollMovesOnlyTheWindowRows) {
    struct Case {
        bool down;
        int lines;
    } cases[] = {{false, 1}, {true, 2}, {false, 0}, {true, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.down ? "down " : "up ") << c.lines);
        ASSERT_TRUE(v.setMode(pc::kModeEga640));
        // Marks just the two edge cells of each row, in colours 1 to 15. The middle stays 0, which
        // tells a moved row from a blanked one even for row 4, whose mark equals the fill colour
        // 5.
        for (int row = 0; row < 25; ++row)
            for (int col : {0, 79}) fillCell(row, col, static_cast<uint8_t>(row % 15 + 1));
        const int top = 2, bottom = 6, height = bottom - top + 1;
        if (c.down)
            v.scrollDown(c.lines, 0x05, top, 0, bottom, 79);
        else
            v.scrollUp(c.lines, 0x05, top, 0, bottom, 79);
        // No lines, or more than the window has, blank all five rows.
        const int lines = c.lines <= 0 || c.lines > height ? height : c.lines;
        for (int row = 0; row < 25; ++row) {
            // Scrolling down by 2, row 4 comes from row 2, while row 2 would come from row 0 above
            // the window and is blanked.
            int from = row;
            if (row >= top && row <= bottom) from = c.down ? row - lines : row + lines;
            const bool blank = row >= top && row <= bottom && (from < top || from > bottom);
            const int want = blank ? 5 : from % 15 + 1;
            for (int x : {0, 7, 632, 639})
                for (int y : {row * 14, row * 14 + 13}) ASSERT_EQ(v.readPixel(x, y), want) << "row " << row;
            ASSERT_EQ(v.readPixel(320, row * 14 + 3), blank ? 5 : 0) << "row " << row;
        }
    }
}
