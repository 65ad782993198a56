// The PCX decoder against files netpbm's ppmtopcx made, and drawing them.
#include "slides/pcx.h"

#include <gtest/gtest.h>

#include "helpers.h"
#include "pc/video.h"

namespace {

using namespace slides_test;
using slides::decodePcx;

class PcxTest : public TempDirTest {};

// Each decoded colour number shows exactly the source pixel through the
// header palette.
void expectSamePixels(const slides::PcxImage& image, const Picture& source) {
    // The sizes must agree before the loop indexes both pixel arrays with one counter. A failed
    // ASSERT returns only from this helper, and the calling test goes on.
    ASSERT_EQ(image.width, source.width);
    ASSERT_EQ(image.height, source.height);
    // Mismatches are counted so that a bad picture gives one failure and not one for each pixel.
    int wrong = 0;
    for (size_t i = 0; i < source.pixels.size(); ++i)
        if (!(image.palette[image.pixels[i]] == source.pixels[i])) ++wrong;
    EXPECT_EQ(wrong, 0);
}

struct Form {
    const char* what;
    int width, height, colours;
    const char* flags;
    int bits, planes;  // what ppmtopcx is expected to write
};

// The odd widths leave unused bits at the end of a line: 37 pixels at one bit need five bytes,
// with three bits left over. Five colours need three bits and three colours need two, hence the
// expected planes and bits.
const Form kForms[] = {
    {"four planes", 64, 6, 16, "-planes=4", 1, 4},
    {"four planes, odd width", 37, 5, 16, "-planes=4", 1, 4},
    {"four bits packed", 64, 6, 16, "-packed", 4, 1},
    {"four bits packed, odd width", 37, 5, 16, "-packed", 4, 1},
    {"one bit packed, one pixel wide", 1, 7, 2, "-packed", 1, 1},
    {"three planes for five colours", 13, 4, 5, "", 1, 3},
    {"two bits packed for three colours", 11, 3, 3, "-packed", 2, 1},
    {"larger than the screen", 701, 360, 16, "-planes=4", 1, 4},
};

TEST_F(PcxTest, DecodesNetpbmFilesToTheSourcePixels) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.what);
        const Picture source = patterned(form.width, form.height, form.colours);
        const std::vector<uint8_t> file = netpbmPcx(dir, source, form.flags);
        // The PCX header is 128 bytes long, so this must hold before bytes 3 (bits per pixel) and
        // 65 (planes) are read. Checking those two proves that the file really has the layout the
        // case is meant to cover.
        ASSERT_GT(file.size(), 128u);
        ASSERT_EQ(file[3], form.bits);
        ASSERT_EQ(file[65], form.planes);
        const auto image = decodePcx(file);
        ASSERT_TRUE(image);
        expectSamePixels(*image, source);
    }
}

TEST_F(PcxTest, RefusesWhatIsNotAWholeSixteenColourPcx) {
    const std::vector<uint8_t> good = netpbmPcx(dir, patterned(37, 5, 16), "-planes=4");
    ASSERT_TRUE(decodePcx(good));

    std::vector<uint8_t> wrongMark = good;
    wrongMark[0] = 0x0B;
    EXPECT_FALSE(decodePcx(wrongMark));

    // Each number is how many bytes are dropped from the end, so good.size() leaves an empty span.
    // The file must be at least 129 bytes long, or the subtraction below would wrap.
    for (size_t cut : {size_t{1}, good.size() / 2, size_t{129}, size_t{128}, size_t{60}, good.size()}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(decodePcx(std::span(good).first(good.size() - cut)));
    }

    // A run count as the very last byte, its value missing.
    std::vector<uint8_t> tiny = netpbmPcx(dir, solid(64, 1, egaColours()[3]), "-planes=4");
    ASSERT_TRUE(decodePcx(tiny));
    // A run is a byte with its top two bits set and the count in the low six, followed by the
    // value. Here a plane is 8 equal bytes, which fit one run (0xC8 and the value), so pop_back
    // removes only the value.
    ASSERT_EQ(tiny[tiny.size() - 2] & 0xC0, 0xC0);
    tiny.pop_back();
    EXPECT_FALSE(decodePcx(tiny));

    // Refused for its eight bits per pixel, although the picture itself has no more than 16
    // colours.
    const std::vector<uint8_t> eightBit = netpbmPcx(dir, patterned(9, 9, 16), "-8bit");
    EXPECT_FALSE(decodePcx(eightBit));
}

TEST(PcxPalette, EgaRegisterValueOfHeaderColours) {
    struct Case {
        slides::Rgb colour;
        uint8_t value;
    };
    // The upper bit of a component's two-bit level sets 0x04, 0x02 or 0x01 for red, green or blue,
    // and the lower bit sets 0x20, 0x10 or 0x08. So AA 55 00 has red level 2 (0x04) and green
    // level 1 (0x10), which makes 0x14.
    const Case cases[] = {
        {{0x00, 0x00, 0x00}, 0x00},
        {{0x00, 0x00, 0xAA}, 0x01},
        {{0xAA, 0x55, 0x00}, 0x14},
        {{0x55, 0x55, 0x55}, 0x38},
        {{0xFF, 0xFF, 0xFF}, 0x3F},
        {{0xAA, 0xFF, 0x55}, 0x1E},
        {{0xFF, 0xAA, 0x55}, 0x2E},
        {{0x00, 0x00, 0x55}, 0x08},
        // Between the levels: the top two bits of each component decide.
        {{0x3F, 0x40, 0xBF}, 0x10 | 0x01},
        {{0xC0, 0x7F, 0x80}, 0x24 | 0x10 | 0x01},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slides::egaPaletteValue(c.colour), c.value)
            << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
}

TEST_F(PcxTest, DrawsAtItsTopLeftCornerAndCutsAtTheScreenEdges) {
    struct Placement {
        int x, y, width, height;
    };
    // In order: covers the whole screen and is cut right and below, shows only 440 by 250 pixels,
    // shows only 17 by 9 in the bottom right corner, and lies wholly inside.
    const Placement placements[] = {{0, 0, 701, 360}, {200, 100, 640, 350}, {623, 341, 37, 15}, {5, 3, 37, 5}};
    for (const Placement& at : placements) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y << " " << at.width << "x" << at.height);
        const Picture source = patterned(at.width, at.height, 16);
        const auto image = decodePcx(netpbmPcx(dir, source, "-planes=4"));
        ASSERT_TRUE(image);
        pc::Video video;
        ASSERT_TRUE(video.setMode(pc::kModeEga640));
        // Every pixel starts as colour 0, so those the picture does not cover must show its
        // palette entry 0 once drawPcx has loaded the palette.
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) video.writePixel(x, y, 0);
        slides::drawPcx(video, *image, at.x, at.y);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(video.palette[i], slides::egaPaletteValue(image->palette[i]));
        std::vector<uint32_t> frame;
        video.rgbFrame(frame);
        int wrong = 0;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) {
                const int col = x - at.x, row = y - at.y;
                const bool inside = col >= 0 && row >= 0 && col < at.width && row < at.height;
                const slides::Rgb want =
                    inside ? source.pixels[static_cast<size_t>(row) * at.width + col] : image->palette[0];
                // The frame holds one value per pixel, with red in bits 16 to 23, green in 8 to 15
                // and blue in 0 to 7. Exact equality works because the source colours are exact
                // EGA levels, which six-bit palette values can represent.
                const uint32_t rgb = frame[static_cast<size_t>(y) * 640 + x];
                if (!(want == slides::Rgb{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                          static_cast<uint8_t>(rgb)}))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
