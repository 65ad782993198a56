// Clipping, rectangle tests and world geometry, as tables of cases.
#include "display/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "mapdata/map_data.h"

namespace tolvane {
namespace {

TEST(ClipSegment, Cases) {
    struct Case {
        int16_t xmin, ymin, xmax, ymax;
        int16_t x1, y1, x2, y2;
        int result;
        int16_t ox1, oy1, ox2, oy2;
    };
    const Case cases[] = {
        {0, 0, 638, 335, -10, 100, 10, 100, 1, 0, 100, 10, 100},      // left edge, horizontal
        {0, 0, 638, 335, 10, -5, 20, -1, 0, 10, -5, 20, -1},          // both above
        {0, 0, 638, 335, -5, 10, -1, 300, 0, -5, 10, -1, 300},        // both left
        {0, 0, 638, 335, 640, 10, 700, 30, 0, 640, 10, 700, 30},      // both right
        {0, 0, 638, 335, 10, 336, 90, 400, 0, 10, 336, 90, 400},      // both below
        {0, 0, 638, 335, 5, 5, 638, 335, 1, 5, 5, 638, 335},          // inside, borders included
        {0, 0, 638, 335, -10, -10, 700, 400, 1, 6, 0, 586, 335},      // through two corners' sides
        {0, 0, 638, 335, 100, -50, 100, 400, 1, 100, 0, 100, 335},    // vertical, slope 16000
        {0, 0, 638, 335, 700, 100, 300, 100, 1, 300, 100, 638, 100},  // ends come back exchanged
        {0, 0, 100, 100, 90, -20, 120, 10, 0, 90, -20, 100, -10},     // misses the corner: moved, 0
    };
    for (const Case& c : cases) {
        int16_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(clip_segment(c.xmin, c.ymin, c.xmax, c.ymax, x1, y1, x2, y2), c.result)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        EXPECT_EQ((std::array<int16_t, 4>{x1, y1, x2, y2}), (std::array<int16_t, 4>{c.ox1, c.oy1, c.ox2, c.oy2}))
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        EXPECT_EQ(segment_meets_rect(c.xmin, c.ymin, c.xmax, c.ymax, c.x1, c.y1, c.x2, c.y2), c.result);
    }
}

TEST(PointOutsideRect, DirectionCodesInTestOrder) {
    struct Case {
        int16_t px, py;
        int code;
    };
    const Case cases[] = {{5, 5, 52},   {25, 5, 54}, {15, 5, 56}, {15, 25, 50},
                          {25, 25, 54}, {10, 20, 0}, {15, 15, 0}, {20, 10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(point_outside_rect(20, 20, 10, 10, c.px, c.py), c.code) << c.px << "," << c.py;
}

TEST(NormalizeRect, OrdersBothAxes) {
    int16_t x1 = 30, y1 = -4, x2 = -7, y2 = -9;
    normalize_rect(x1, y1, x2, y2);
    EXPECT_EQ((std::array<int16_t, 4>{x1, y1, x2, y2}), (std::array<int16_t, 4>{-7, -9, 30, -4}));
}

TEST(SegmentLength, SixteenBitDifferences) {
    EXPECT_DOUBLE_EQ(segment_length(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(segment_length(-32768, 0, 32767, 0), 1.0);  // the difference wraps to -1
}

TEST(PointSegmentDistance, NearestPointIsLoweredByHalfAUnit) {
    struct Case {
        int16_t px, py, x1, y1, x2, y2;
        int16_t nx, ny;
        double distance;
    };
    const Case cases[] = {
        {100, 60, 0, 50, 200, 50, 99, 50, std::sqrt(101.0)},
        {100, 60, 200, 50, 0, 50, 99, 50, std::sqrt(101.0)},  // ends in either order
        {50, 50, 0, 0, 100, 100, 49, 49, std::sqrt(2.0)},
        {0, 0, 0, 0, 100, 100, 0, 0, 0.0},
        {300, 0, 0, 0, 100, 0, 100, 0, 200.0},
        {10, 50, 0, 0, 0, 100, 0, 49, std::sqrt(101.0)},
        {20, 30, 5, 5, 5, 5, 5, 5, std::sqrt(850.0)},  // zero length: its end point
    };
    for (const Case& c : cases) {
        int16_t nx = -1, ny = -1;
        const double d = point_segment_distance(c.px, c.py, c.x1, c.y1, c.x2, c.y2, nx, ny);
        EXPECT_EQ(nx, c.nx) << c.px << "," << c.py;
        EXPECT_EQ(ny, c.ny) << c.px << "," << c.py;
        EXPECT_NEAR(d, c.distance, 1e-9) << c.px << "," << c.py;
    }
}

TEST(SameDirection, SectorsWithBoundariesInTheEarlierRow) {
    struct Case {
        int16_t x1, y1, x2, y2, lx1, ly1, lx2, ly2;
        int result;
    };
    const Case cases[] = {
        {0, 0, 100, 0, 0, 0, 10, 9, 1},         // m1 0, m2 0.9
        {0, 0, 100, 0, 5, 0, 5, 10, 0},         // m1 0, vertical leg (16000)
        {0, 0, 0, 10, 0, 0, 1, -3, 1},          // vertical segment, m2 -3
        {0, 0, 2, 1, 0, 0, 2, 3, 0},            // m1 0.5 is the first row: 1.5 not accepted
        {0, 0, 1, 1, 0, 0, 1, 3, 0},            // m1 1 is the second row: 3 not accepted
        {0, 0, 1, 2, 0, 0, 1, -3, 0},           // m1 2 is the third row: -3 not accepted
        {0, 0, 2, -1, 0, 0, 2, -3, 0},          // m1 -0.5 is the fifth row: -1.5 not accepted
        {0, 0, 1, -1, 0, 0, 1, -3, 0},          // m1 -1 is the sixth row: -3 not accepted
        {0, 0, 1, -2, 0, 0, 1, 3, 0},           // m1 -2 is the seventh row: 3 not accepted
        {0, 0, 1, -3, 0, 0, 0, 5, 1},           // m1 -3 with a vertical leg
        {0, 0, 2, 3, 0, 0, 5, 3, 1},            // m1 1.5, m2 0.6
        {10, 0, 0, 0, 0, 0, -10, 4, 1},         // m1 -0, m2 -0.4
        {-32768, 0, 32767, 1, 0, 0, 2, -3, 1},  // dx wraps to -1: m1 -1, m2 -1.5
    };
    for (const Case& c : cases)
        EXPECT_EQ(same_direction(c.x1, c.y1, c.x2, c.y2, c.lx1, c.ly1, c.lx2, c.ly2), c.result)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " leg " << c.lx1 << "," << c.ly1 << "-" << c.lx2
            << "," << c.ly2;
}

TEST(MarkStreetsAlong, ClearsTheMarkOfShownStreetsRunningAlongTheLeg) {
    struct Seg {
        int16_t x1, y1, x2, y2;
        int type;
        bool shown, markBefore, markAfter;
    };
    // Rectangle (100, 100)-(300, 200) given with its corners exchanged; the
    // leg runs east, slightly falling (slope 0.1).
    const Seg segs[] = {
        {50, 150, 350, 160, 0, true, false, false},    // highway across the rectangle, along the leg
        {120, 120, 180, 130, 1, true, true, false},    // side street inside, along
        {200, 50, 200, 250, 1, true, false, true},     // crosses, but vertical
        {400, 150, 500, 150, 1, true, false, true},    // along, but outside the rectangle
        {120, 150, 280, 150, 2, true, false, true},    // dotted line: never a candidate
        {120, 150, 280, 150, 1, false, false, false},  // not shown: mark kept as it was
        {120, 150, 280, 150, 1, false, true, true},
    };
    MapData map;
    map.segmentCount = static_cast<int>(std::size(segs));
    for (int i = 0; i < map.segmentCount; ++i) {
        StreetSegment& s = map.segments[i];
        s.x1 = segs[i].x1, s.y1 = segs[i].y1, s.x2 = segs[i].x2, s.y2 = segs[i].y2;
        s.setTypeNumber(segs[i].type);
        s.setShown(segs[i].shown);
        s.setSearchMark(segs[i].markBefore);
    }
    map.segments[map.segmentCount].setShown(true);  // beyond the count: untouched
    EXPECT_EQ(mark_streets_along(map, 300, 200, 100, 100, 0, 0, 100, 10), 2);
    for (int i = 0; i < map.segmentCount; ++i) EXPECT_EQ(map.segments[i].searchMark(), segs[i].markAfter) << i;
    EXPECT_FALSE(map.segments[map.segmentCount].searchMark());
}

TEST(SegmentsMeet, Cases) {
    struct Case {
        const char* what;
        WorldLine a, b;
        int result;
        int16_t x, y;  // the meeting point when result is 1
    };
    const Case cases[] = {
        {"ends 2 apart: at a's end", {0, 0, 100, 0}, {102, 2, 102, 100}, 1, 100, 0},
        {"ends 3 apart, lines miss the boxes", {0, 0, 100, 0}, {103, 3, 103, 100}, 0, 0, 0},
        {"a's first end is tested first", {0, 0, 100, 0}, {100, 1, 1, 1}, 1, 0, 0},
        {"crossing diagonals", {0, 0, 100, 100}, {0, 100, 100, 0}, 1, 50, 50},
        // The steep line's intercept leaves x a hair below 50, truncated to 49.
        {"T 1 unit short of the street", {0, 0, 100, 0}, {50, 1, 50, 100}, 1, 49, 0},
        {"T 3 units short", {0, 0, 100, 0}, {50, 3, 50, 100}, 0, 0, 0},
        {"boxes apart", {0, 0, 100, 10}, {200, 0, 300, 50}, 0, 0, 0},
        {"collinear overlap: nearest point of b's nearer end", {0, 0, 100, 0}, {50, 1, 200, 1}, 1, 49, 0},
        {"parallel 1 apart, second end nearer", {0, 0, 100, 0}, {300, 1, 60, 1}, 1, 59, 0},
        {"slopes 1.8 % apart count as parallel", {0, 0, 1000, 1000}, {0, 4, 1000, 1022}, 1, 1, 1},
        {"parallel inside each other's box, 70 apart", {0, 0, 1000, 1000}, {0, 100, 500, 600}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        WorldPoint at{-1, -1};
        EXPECT_EQ(segments_meet(c.a, c.b, at), c.result) << c.what;
        if (c.result == 1) {
            EXPECT_EQ(at, (WorldPoint{c.x, c.y})) << c.what;
        }
    }
}

TEST(SegmentsMeet, TwoVerticalPiecesAreParallel) {
    WorldPoint at;
    // Both slopes come from the 1e-12 run and agree: the nearer end of b decides.
    EXPECT_EQ(segments_meet({10, 0, 10, 100}, {11, 50, 11, 150}, at), 1);
    EXPECT_EQ(at.x, 10);
    EXPECT_NEAR(at.y, 50, 1);
    EXPECT_EQ(segments_meet({10, 0, 10, 100}, {16, 50, 16, 150}, at), 0);
}

}  // namespace
}  // namespace tolvane
