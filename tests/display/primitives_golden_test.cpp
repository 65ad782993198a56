// Golden pictures of the tokens, sloped text and the compass on both
// adapters, compared pixel for pixel.
#include <gtest/gtest.h>

#include <string>

#include "display/fonts.h"
#include "display/primitives.h"
#include "display/video_layer.h"
#include "support/golden_compare.h"
#include "video_fixture.h"

namespace tolvane {
namespace {

using test::ScreenFixture;

std::string adapterName(AdapterKind kind) { return kind == AdapterKind::Ega ? "ega" : "cga"; }

class PrimitivesGolden : public testing::TestWithParam<AdapterKind> {};

// Seven shapes across, the four sizes down, in the place-token colour.
TEST_P(PrimitivesGolden, TokensAtFourSizes) {
    ScreenFixture f(GetParam());
    Screen& s = f.screen;
    const bool ega = s.ega();
    draw_rect(s, 0, 0, ega ? 639 : 319, ega ? 335 : 191, s.colourTable[ega ? 10 : 7]);
    for (int size = 1; size <= 4; ++size)
        for (int shape = 0; shape <= 6; ++shape) {
            const int x = ega ? 50 + 85 * shape : 25 + 42 * shape;
            const int y = ega ? 70 * size - 25 : 40 * size - 15;
            draw_token(s, static_cast<int16_t>(x), static_cast<int16_t>(y), shape, size, s.colourTable[14]);
        }
    EXPECT_TRUE(golden::screenMatches(f.video(), "prim_tokens_" + adapterName(GetParam())));
}

// The slope regimes (shallow, falling, rising, steep falling) in the
// street-name colour and in reverse video.
TEST_P(PrimitivesGolden, SlopedTextPage) {
    ScreenFixture f(GetParam());
    Screen& s = f.screen;
    const bool ega = s.ega();
    const double slopes[] = {0, -0.5, 8, 8.5, -20, -1000};
    for (int reverse = 0; reverse < 2; ++reverse) {
        s.textColour = reverse ? -s.colourTable[14] : s.colourTable[9];
        for (int i = 0; i < 6; ++i) {
            const int x = ega ? 20 + 104 * i : 8 + 52 * i;
            const int y = ega ? 70 + 170 * reverse : 52 + 78 * reverse;
            draw_text_sloped(s, static_cast<int16_t>(x), static_cast<int16_t>(y), "Main St", slopes[i], 1, 1);
        }
    }
    EXPECT_TRUE(golden::screenMatches(f.video(), "prim_sloped_text_" + adapterName(GetParam())));
}

// The compass painted cell by cell over a few streets: its clear bits leave
// the map visible.
TEST_P(PrimitivesGolden, CompassOverStreets) {
    ScreenFixture f(GetParam());
    Screen& s = f.screen;
    const bool ega = s.ega();
    for (int i = 0; i < 6; ++i) {
        const int16_t y = static_cast<int16_t>((ega ? 20 : 5) + 9 * i);
        draw_line(s, ega ? 500 : 250, y, ega ? 638 : 318, static_cast<int16_t>(y + 15), s.colourTable[0], 1);
    }
    const int x = 560, y = ega ? 30 : 10;  // fine grid
    for (int r = 0; r < kCompassRows; ++r)
        for (int b = 0; b < kCompassRowBytes; ++b)
            write_byte_pattern(s, CompassBitmap[r * kCompassRowBytes + b], x + 8 * b, y + r, s.colourTable[11], 0);
    EXPECT_TRUE(golden::screenMatches(f.video(), "prim_compass_" + adapterName(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, PrimitivesGolden, testing::Values(AdapterKind::Cga, AdapterKind::Ega),
                         [](const auto& info) { return adapterName(info.param); });

}  // namespace
}  // namespace tolvane
