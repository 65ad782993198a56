// The program's constant bitmaps: layout of the block, the checked rows of
// the upright font, the two extra codes and the turning rule.
#include "display/fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tolvane {
namespace {

// Checks font and compass bytes against literal rows and derives the turned font from the upright
// one. A glyph is eight bytes, one per row from the top, with bit 7 as the leftmost column, so
// code n starts at byte 8 * n. The bytes are copied into a vector so that a mismatch prints whole
// rows.
std::vector<int> rows(const uint8_t* glyph) { return std::vector<int>(glyph, glyph + 8); }

TEST(ProgramFonts, BlockIsCompassThenUprightThenRotated) {
    // The three parts fill the block without gaps: 272 + 1032 + 1032 = 2336.
    EXPECT_EQ(kProgramBitmapBytes, 2336);
    EXPECT_EQ(UprightFont - CompassBitmap, 272);
    // 1032 bytes are 129 glyphs of eight, codes 0 to 128.
    EXPECT_EQ(RotatedFont - UprightFont, 1032);
}

TEST(ProgramFonts, CheckedUprightRows) {
    struct Case {
        int code;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {1, {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}},
        {'0', {0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}},
        {'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
        {'a', {0x00, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00}},
        {'g', {0x00, 0x00, 0x76, 0xCC, 0xCC, 0x7C, 0x0C, 0xF8}},
        {'~', {0x76, 0xDC, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {127, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {128, {0, 0, 0, 0, 0, 0, 0, 0}},
        {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(rows(UprightFont + 8 * c.code), c.rows) << "code " << c.code;
}

TEST(ProgramFonts, RotatedGlyphsAreTheUprightOnesTurnedCounterClockwise) {
    for (int code = 0; code < kGlyphCount; ++code)
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const int rotated = (RotatedFont[8 * code + r] >> (7 - c)) & 1;
                // Row r of the turned glyph collects bit r of the upright rows, top row leftmost.
                // For "A", bit 2 is set in upright rows 2 to 6, which gives 0x3E as turned row 2.
                const int upright = (UprightFont[8 * code + c] >> r) & 1;  // row c, column 7 - r
                ASSERT_EQ(rotated, upright) << "code " << code << " row " << r << " column " << c;
            }
    // "A" turned: its apex faces left, its feet right.
    EXPECT_EQ(rows(RotatedFont + 8 * 'A'), (std::vector<int>{0x00, 0x00, 0x3E, 0x7E, 0xC8, 0xC8, 0x7E, 0x3E}));
}

TEST(ProgramFonts, CompassRows) {
    EXPECT_EQ(rows(CompassBitmap + 8 * 0), (std::vector<int>{0x00, 0x00, 0x00, 0x0E, 0x30, 0x00, 0x00, 0x00}));
    EXPECT_EQ(rows(CompassBitmap + 8 * 16), (std::vector<int>{0xDB, 0x3F, 0xFF, 0xF0, 0x80, 0x00, 0x08, 0xFC}));
    // Shape 33 is the last: it ends at byte 272, where the upright font begins.
    EXPECT_EQ(rows(CompassBitmap + 8 * 33), (std::vector<int>{0x00, 0x00, 0x00, 0x0F, 0xC0, 0x00, 0x00, 0x00}));
}

}  // namespace
}  // namespace tolvane
