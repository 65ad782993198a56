// The map view: normalising the window, the world-to-screen transform with
// its floor and 16-bit arithmetic, centring and the zoom box.
#include <gtest/gtest.h>

#include <climits>

#include "display/map_view.h"
#include "display/video_fixture.h"

namespace tolvane {
namespace {

// A MapView is listed as x1, y1, x2, y2 and then the two scales. The inputs leave the scales out,
// since normalize_view works them out.
struct NormalizeCase {
    const char* what;
    AdapterKind adapter;
    MapView in;
    MapView out;  // window and scales after normalize_view
};

const NormalizeCase kNormalizeCases[] = {
    {"EGA start window", AdapterKind::Ega, {5000, 5000, 10000, 10000}, {5000, 5000, 10000, 8230, 8496, 6797}},
    {"CGA start window", AdapterKind::Cga, {5000, 5000, 10000, 10000}, {5000, 5000, 10000, 8696, 4232, 3386}},
    {"corners given the wrong way round",
     AdapterKind::Ega,
     {10000, 10000, 5000, 5000},
     {5000, 5000, 10000, 8230, 8496, 6797}},
    // 100 / 1.5478125 = 64.6: the height follows the widened width.
    {"width 60 widened to 100", AdapterKind::Ega, {5000, 5000, 5060, 5010}, {5000, 5000, 5100, 5064, 428800, 343040}},
    {"degenerate window at the world's edge",
     AdapterKind::Ega,
     {32000, 100, 32500, 9000},
     {5000, 5000, 10000, 8230, 8496, 6797}},
    // The scales are those of the unclamped height 3230; only the stored
    // window is limited to 32000.
    {"derived height beyond the world",
     AdapterKind::Ega,
     {5000, 30000, 10000, 30000},
     {5000, 30000, 10000, 32000, 8496, 6797}},
    {"corner below 0 clamped after the scales",
     AdapterKind::Ega,
     {-1000, 5000, 4000, 6000},
     {0, 5000, 4000, 8230, 8496, 6797}},
    // One unit wide: height 0; the scale saturates rather than overflowing.
    {"one unit wide", AdapterKind::Ega, {31999, 5000, 32000, 5000}, {31999, 5000, 32000, 5000, INT32_MAX, INT32_MAX}},
};

TEST(MapView, NormalizeViewWindowsAndScales) {
    for (const auto& c : kNormalizeCases) {
        SCOPED_TRACE(c.what);
        MapView v = c.in;
        v.cursor = {7000, 5020};
        normalize_view(v, c.adapter);
        EXPECT_EQ(v.x1, c.out.x1);
        EXPECT_EQ(v.y1, c.out.y1);
        EXPECT_EQ(v.x2, c.out.x2);
        EXPECT_EQ(v.y2, c.out.y2);
        EXPECT_EQ(v.scaleX, c.out.scaleX);
        EXPECT_EQ(v.scaleY, c.out.scaleY);
    }
}

TEST(MapView, NormalizeViewPullsTheCursorInside) {
    struct Case {
        WorldPoint in, out;
    };
    // Window (5000, 5000)-(10000, 8230): a tenth is 500 across, 323 down.
    const Case cases[] = {
        {{0, 0}, {5500, 5323}},         {{20000, 20000}, {9500, 7907}},
        {{-6000, -6000}, {6000, 6000}},                                // absolute values first
        {{7000, 6000}, {7000, 6000}},   {{5000, 8230}, {5000, 8230}},  // on the border counts as inside
    };
    for (const auto& c : cases) {
        MapView v;
        v.cursor = c.in;
        normalize_view(v, AdapterKind::Ega);
        EXPECT_EQ(v.cursor, c.out) << c.in.x << "," << c.in.y;
    }
}

TEST(MapView, WorldToScreenFloorsWith16BitDifferences) {
    // The scales are in 65536ths of a pixel per world unit. The far corner is 5000 * 8496 / 65536
    // = 648.2 across and 3230 * 6797 / 65536 = 334.99 down, floored to 648 and 334.
    MapView v{5000, 5000, 10000, 8230, 8496, 6797};
    struct Case {
        int16_t x, y, sx, sy;
    };
    const Case cases[] = {
        {10000, 8230, 648, 334},
        {5000, 5000, 0, 0},
        {4999, 4999, -1, -1},   // floor, not truncation toward zero
        {4000, 5000, -130, 0},  // -1000 * 8496 / 65536 = -129.6
        // -30000 - 5000 wraps to 30536 in 16 bits: far right, not far left.
        {-30000, 5000, 3958, 0},
    };
    for (const auto& c : cases) {
        // world_to_screen overwrites its arguments, so the case is copied and its own values stay
        // available for the failure message.
        int16_t x = c.x, y = c.y;
        world_to_screen(v, x, y);
        EXPECT_EQ(x, c.sx) << c.x << "," << c.y;
        EXPECT_EQ(y, c.sy) << c.x << "," << c.y;
    }
    // A 32-bit product that overflows wraps as the hardware's did.
    MapView close{0, 0, 100, 64, 428800, 343040};
    int16_t x = 6000, y = 0;  // 6000 * 428800 = 2572800000 is negative as 32 bits
    world_to_screen(close, x, y);
    // The product wraps to 2572800000 - 4294967296 = -1722167296. Divided by 65536 that is
    // -26278.2, and the floor is -26279.
    EXPECT_EQ(x, -26279);
}

TEST(MapView, WorldAtScreenIsThePointShownAtThePixelStrictlyInside) {
    // Every pixel of the map area, on both adapters, for a wide and a narrow
    // window: the world point found lands on that pixel, inside the window.
    for (const AdapterKind kind : {AdapterKind::Cga, AdapterKind::Ega}) {
        for (const MapView start : {MapView{5000, 5000, 10000, 10000}, MapView{9900, 9900, 10000, 10000}}) {
            MapView v = start;
            normalize_view(v, kind);
            const MapArea area = initialMapArea(kind);
            for (int sx = 1; sx < area.right; sx += 7) {
                for (int sy = 1; sy < area.bottom; sy += 5) {
                    const WorldPoint at = worldAtScreen(v, sx, sy);
                    ASSERT_TRUE(point_in_view(v, at.x, at.y)) << sx << "," << sy;
                    int16_t x = at.x, y = at.y;
                    world_to_screen(v, x, y);
                    // A window narrower than the area shows one point on several pixels.
                    if (v.scaleX <= 65536) {
                        EXPECT_EQ(x, sx);
                    }
                    if (v.scaleY <= 65536) {
                        EXPECT_EQ(y, sy);
                    }
                    EXPECT_LE(std::abs(x - sx), 1 + v.scaleX / 65536);
                }
            }
            const WorldPoint corner = worldAtScreen(v, 0, 0);
            EXPECT_EQ(corner.x, v.x1 + 1);  // the edge itself is outside
            EXPECT_EQ(corner.y, v.y1 + 1);
        }
    }
}

TEST(MapView, ClampAndPointInView) {
    EXPECT_EQ(clamp_world(-1), 0);
    EXPECT_EQ(clamp_world(32001), 32000);
    // The argument must be wider than 16 bits: cut to 16, 70000 would become 4464 and pass as a
    // valid coordinate.
    EXPECT_EQ(clamp_world(70000), 32000);
    EXPECT_EQ(clamp_world(123), 123);

    const MapView v{5000, 5000, 10000, 8230};
    struct Case {
        int16_t x, y;
        int in;
    };
    // The border itself is outside for point_in_view, although normalize_view accepts a cursor
    // lying on it.
    const Case cases[] = {{7000, 6000, 1}, {5001, 5001, 1}, {5000, 6000, 0}, {10000, 6000, 0},
                          {7000, 5000, 0}, {7000, 8230, 0}, {9999, 8229, 1}, {20000, 6000, 0}};
    for (const auto& c : cases) EXPECT_EQ(point_in_view(v, c.x, c.y), c.in) << c.x << "," << c.y;
}

TEST(MapView, CentreOnCursor) {
    // A window that would cross the world's edge is cut there and not shifted, and the result is
    // then 0. Around x = 1000 the left side would be -1500, so the window is 0 to 3500 and loses
    // part of its width.
    struct Case {
        WorldPoint cursor;
        MapView out;
        int result;
    };
    // From (5000, 5000)-(10000, 8230): half sizes 2500 and 1615.
    const Case cases[] = {
        {{20000, 20000}, {17500, 18385, 22500, 21615}, 1},
        {{1000, 20000}, {0, 18385, 3500, 21615}, 0},
        {{20000, 31000}, {17500, 29385, 22500, 32000}, 0},
    };
    for (const auto& c : cases) {
        MapView v{5000, 5000, 10000, 8230, 8496, 6797};
        EXPECT_EQ(centre_on_cursor(v, c.cursor), c.result);
        EXPECT_EQ(v.x1, c.out.x1);
        EXPECT_EQ(v.y1, c.out.y1);
        EXPECT_EQ(v.x2, c.out.x2);
        EXPECT_EQ(v.y2, c.out.y2);
        EXPECT_EQ(v.scaleX, 8496);  // scales wait for the next redraw
    }
}

TEST(MapView, ZoomBoxInvertsItsOutlineAndASecondCallRemovesIt) {
    for (AdapterKind kind : {AdapterKind::Ega, AdapterKind::Cga}) {
        test::ScreenFixture f(kind);
        f.fillNoise();
        MapView v;
        v.cursor = {7000, 6000};
        normalize_view(v, kind);
        const auto planes = f.video().planes;
        const auto b800 = f.video().b800;
        // Box (6000, 5500)-(8000, 6500).
        int16_t lx = 6000, ty = 5500, rx = 8000, by = 6500;
        world_to_screen(v, lx, ty);
        world_to_screen(v, rx, by);
        const int mid = (lx + rx) / 2;
        const int flip = kind == AdapterKind::Ega ? 8 : 3;
        const int top = f.pixel(mid, ty), bottom = f.pixel(mid, by), inside = f.pixel(mid, ty + 1);
        const int left = f.pixel(lx, ty + 3);
        zoom_box(f.screen, v, 7000, 6000, 1000, 500);
        EXPECT_EQ(f.pixel(mid, ty), top ^ flip);
        EXPECT_EQ(f.pixel(mid, by), bottom ^ flip);
        EXPECT_EQ(f.pixel(lx, ty + 3), left ^ flip);
        EXPECT_EQ(f.pixel(mid, ty + 1), inside);
        zoom_box(f.screen, v, 7000, 6000, 1000, 500);
        EXPECT_TRUE(f.video().planes == planes && f.video().b800 == b800);
    }
}

}  // namespace
}  // namespace tolvane
