// The shared integer rules: 16-bit wrapping differences, saturating
// truncations, floor division and the world clamp.
#include "mapdata/int_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tolvane {
namespace {

TEST(IntMath, SixteenBitDifferencesWrap) {
    struct Case {
        int16_t a, b, want;
    };
    for (const Case c :
         {Case{5, 3, 2}, Case{3, 5, -2}, Case{32000, -32000, -1536}, Case{-32768, 1, 32767}, Case{0, 0, 0}})
        EXPECT_EQ(diff16(c.a, c.b), c.want) << c.a << " - " << c.b;
}

TEST(IntMath, TruncationsGoTowardZeroAndSaturate) {
    struct Case {
        double v;
        int32_t want32;
        int16_t want16;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case c :
         {Case{2.9, 2, 2}, Case{-2.9, -2, -2}, Case{-0.5, 0, 0}, Case{32768.0, 32768, -32768},
          Case{70000.7, 70000, 4464}, Case{1e12, INT32_MAX, -1}, Case{-1e12, INT32_MIN, 0}, Case{nan, 0, 0}}) {
        EXPECT_EQ(trunc32(c.v), c.want32) << c.v;
        EXPECT_EQ(trunc16(c.v), c.want16) << c.v;
    }
}

TEST(IntMath, FloorDivisionAndWorldClamp) {
    struct Div {
        int32_t a, b, want;
    };
    for (const Div c : {Div{7, 8, 0}, Div{-1, 8, -1}, Div{-8, 8, -1}, Div{-9, 8, -2}, Div{9, -8, -2}, Div{-9, -8, 1},
                        Div{-256, 256, -1}, Div{-257, 256, -2}})
        EXPECT_EQ(floorDiv(c.a, c.b), c.want) << c.a << " / " << c.b;
    EXPECT_EQ(clamp_world(-1), 0);
    EXPECT_EQ(clamp_world(32001), 32000);
    EXPECT_EQ(clamp_world(70000), 32000);
    EXPECT_EQ(clamp_world(123), 123);
}

}  // namespace
}  // namespace tolvane
