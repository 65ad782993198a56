/*
 * Works on segments and rectangles in 16-bit coordinates and keeps no state between calls;
 * mark_streets_along alone changes the map. Most of it rests on clip_segment, which expects an
 * ordered window and does not sort it. segments_meet goes from cheap tests to costly ones:
 * touching ends, each piece against the other's box, nearly equal slopes through
 * point_segment_distance, and last the crossing of the two lines. mark_streets_along orders its
 * rectangle, clips a copy of each candidate and compares the clipped piece's direction with the
 * leg's.
 */
#include "display/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <utility>

#include "mapdata/int_math.h"
#include "mapdata/map_data.h"

namespace tolvane {

namespace {

bool between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// A coordinate moved by d, held to the 16-bit range.
int16_t shifted(int16_t v, int d) { return static_cast<int16_t>(std::clamp(v + d, INT16_MIN, INT16_MAX)); }

// 1 when the piece crosses the other's bounding box enlarged by `margin`.
int crossesBox(const WorldLine& piece, const WorldLine& box, int margin) {
    // Smaller coordinates go first, so segment_meets_rect gets an ordered window whichever way the
    // box's line runs.
    return segment_meets_rect(shifted(std::min(box.x1, box.x2), -margin), shifted(std::min(box.y1, box.y2), -margin),
                              shifted(std::max(box.x1, box.x2), margin), shifted(std::max(box.y1, box.y2), margin),
                              piece.x1, piece.y1, piece.x2, piece.y2);
}

// The point within the piece's bounding box enlarged by `margin`, edges included.
bool inBox(const WorldLine& box, int32_t x, int32_t y, int margin) {
    return x >= std::min(box.x1, box.x2) - margin && x <= std::max(box.x1, box.x2) + margin &&
           y >= std::min(box.y1, box.y2) - margin && y <= std::max(box.y1, box.y2) + margin;
}

double slopeOf(const WorldLine& l) {
    double run = static_cast<double>(l.x2) - static_cast<double>(l.x1);
    // A tiny run in place of zero keeps a vertical line's slope finite: 5 units of height give
    // 5e12.
    if (l.x2 == l.x1) run = 1e-12;
    return (static_cast<double>(l.y2) - static_cast<double>(l.y1)) / run;
}

}  // namespace

int clip_segment(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax, int16_t& x1, int16_t& y1, int16_t& x2,
                 int16_t& y2) {
    if (endsBeyondOneEdge(xmin, ymin, xmax, ymax, x1, y1, x2, y2)) return 0;
    if (endsInside(xmin, ymin, xmax, ymax, x1, y1, x2, y2)) return 1;

    double dydx, dxdy;
    // 16000 stands for an endless slope and is only ever multiplied by 0: a horizontal line
    // reaches the ymin or ymax step only when it lies on that edge, a vertical one likewise for
    // xmin and xmax.
    if (y1 == y2) {
        dydx = 0;
        dxdy = 16000;
    } else if (x1 == x2) {
        dydx = 16000;
        dxdy = 0;
    } else {
        dydx = static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1);
        dxdy = 1 / dydx;
    }
    int flag = 0;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Each step moves one end along the line to an edge, and the next step starts from the moved
    // end. With the window 0..20 by 0..10, (-10,0)-(30,20) has dydx 0.5: the left edge gives
    // (0,5), the right edge (20,15), which is outside, and the bottom edge then brings that end to
    // (10,10).
    if (x1 <= xmin && xmin <= x2) {
        const double y = (xmin - x1) * dydx + y1;
        x1 = xmin;
        y1 = trunc16(y);
        if (between(y, ymin, ymax)) flag = 1;
    }
    if (x1 <= xmax && xmax <= x2) {
        const double y = (xmax - x1) * dydx + y1;
        x2 = xmax;
        y2 = trunc16(y);
        if (between(y, ymin, ymax)) flag = 1;
    }
    // The top and bottom steps need the ends in y order, so a rising line leaves here with its
    // ends exchanged.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 <= ymin && ymin <= y2) {
        const double x = (ymin - y1) * dxdy + x1;
        y1 = ymin;
        x1 = trunc16(x);
        if (between(x, xmin, xmax)) flag = 1;
    }
    if (y1 <= ymax && ymax <= y2) {
        const double x = (ymax - y1) * dxdy + x1;
        y2 = ymax;
        x2 = trunc16(x);
        if (between(x, xmin, xmax)) flag = 1;
    }
    // Still 0 when no edge was met within its span, as for a diagonal that passes outside a
    // corner.
    return flag;
}

int point_outside_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t px, int16_t py) {
    normalize_rect(x1, y1, x2, y2);
    // x is tested first, so a point beyond a corner reports left or right.
    if (px < x1) return '4';
    if (px > x2) return '6';
    if (py < y1) return '8';
    if (py > y2) return '2';
    return 0;
}

void normalize_rect(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    // Each axis is sorted by itself. That suits the corners of a rectangle but would turn a rising
    // segment into a falling one.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}

double segment_length(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const double dx = diff16(x2, x1), dy = diff16(y2, y1);
    return std::sqrt(dx * dx + dy * dy);
}

double point_segment_distance(int16_t px, int16_t py, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t& nx,
                              int16_t& ny) {
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // The added millionth keeps a vertical segment's slope finite.
    const double m = (static_cast<double>(y2) - y1) / ((static_cast<double>(x2) - x1) + 0.000001);
    const double c = y1 - m * x1;
    const double k = 1 / (m * m + 1 + 0.000001);
    // The foot of the perpendicular on y = m * x + c. For (5,3) against (0,0)-(10,10) it is (4,4);
    // less 0.5 and truncated it becomes (3,3), so the distance returned is 2.
    const double fx = (px + m * py - m * c) * k - 0.5;
    const double fy = (m * px + m * m * py + c) * k - 0.5;
    nx = std::clamp(trunc16(fx), std::min(x1, x2), std::max(x1, x2));
    ny = std::clamp(trunc16(fy), std::min(y1, y2), std::max(y1, y2));
    const double dx = diff16(nx, px), dy = diff16(ny, py);
    return std::sqrt(dx * dx + dy * dy);
}

int same_direction(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t lx1, int16_t ly1, int16_t lx2, int16_t ly2) {
    const auto slope = [](int16_t ax, int16_t ay, int16_t bx, int16_t by) {
        return ax == bx ? 16000.0 : static_cast<double>(diff16(by, ay)) / diff16(bx, ax);
    };
    // Slopes ignore which end comes first, so a street matches a leg travelled either way.
    const double m1 = slope(x1, y1, x2, y2), m2 = slope(lx1, ly1, lx2, ly2);
    bool match;
    // Neighbouring ranges share their limits and the first one wins: a slope of exactly 0.5 is
    // judged here, accepting -0.4 but not 1. The last branch takes slopes below -2.
    if (m1 >= 0 && m1 <= 0.5)
        match = m2 > -0.5 && m2 < 1;
    else if (m1 >= 0.5 && m1 <= 1)
        match = m2 > 0 && m2 < 2;
    else if (m1 >= 1 && m1 <= 2)
        match = m2 > 0.5;
    else if (m1 >= 2)
        match = m2 > 1 || m2 < -2;
    else if (m1 >= -0.5 && m1 <= 0)
        match = m2 > -1 && m2 < 0.5;
    else if (m1 >= -1 && m1 <= -0.5)
        match = m2 > -2 && m2 < 0;
    else if (m1 >= -2 && m1 <= -1)
        match = m2 < -0.5;
    else
        match = m2 < -1 || m2 > 2;
    return match ? 1 : 0;
}

bool near_point(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return std::abs(x2 - x1) <= 2 && std::abs(y2 - y1) <= 2;
}

int segments_meet(const WorldLine& a, const WorldLine& b, WorldPoint& at) {
    // Ends that touch.
    if (near_point(a.x1, a.y1, b.x1, b.y1) || near_point(a.x1, a.y1, b.x2, b.y2)) {
        at = {a.x1, a.y1};
        return 1;
    }
    if (near_point(a.x2, a.y2, b.x1, b.y1) || near_point(a.x2, a.y2, b.x2, b.y2)) {
        at = {a.x2, a.y2};
        return 1;
    }
    // Both directions are needed, since a long piece can cross the other's box while the other
    // stays clear of its own.
    if (!crossesBox(b, a, 1) || !crossesBox(a, b, 1)) return 0;

    const double mA = slopeOf(a), mB = slopeOf(b);
    // Within 2 % the divisor below would be small and the crossing point unsteady. between sorts
    // its limits, so negative slopes work too.
    if (between(mA, 0.98 * mB, 1.02 * mB)) {
        // Nearly parallel: the nearer end of b against a; b's second end wins a tie.
        int16_t n1x, n1y, n2x, n2y;
        const double d1 = point_segment_distance(b.x1, b.y1, a.x1, a.y1, a.x2, a.y2, n1x, n1y);
        const double d2 = point_segment_distance(b.x2, b.y2, a.x1, a.y1, a.x2, a.y2, n2x, n2y);
        const bool second = d2 <= d1;
        at = second ? WorldPoint{n2x, n2y} : WorldPoint{n1x, n1y};
        return (second ? d2 : d1) < 5 ? 1 : 0;
    }
    const double cA = a.y1 - mA * a.x1;
    const double cB = b.y1 - mB * b.x1;
    double divisor = mA - mB;
    if (std::fabs(divisor) <= 1e-12) divisor = 1e-12;
    // Setting mA * x + cA equal to mB * x + cB gives x. For (0,0)-(10,10) and (0,10)-(10,0) that
    // is (10 - 0) / (1 + 1) = 5, and y is 5 as well.
    const double x = (cB - cA) / divisor;
    // The flatter line gives y.
    const double y = std::fabs(mA) < std::fabs(mB) ? (x - a.x1) * mA + a.y1 : (x - b.x1) * mB + b.y1;
    // The box test uses the 32-bit values, not the 16-bit ones stored in at.
    const int32_t px = trunc32(x), py = trunc32(y);
    at = {trunc16(x), trunc16(y)};
    return inBox(a, px, py, 2) && inBox(b, px, py, 2) ? 1 : 0;
}

int mark_streets_along(MapData& map, int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax, int16_t lx1, int16_t ly1,
                       int16_t lx2, int16_t ly2) {
    normalize_rect(xmin, ymin, xmax, ymax);
    // Only the first segmentCount entries are visited, so the count must not exceed the
    // container's size.
    const auto segments = std::span(map.segments).first(static_cast<size_t>(map.segmentCount));
    for (StreetSegment& seg : segments)
        if (seg.shown()) seg.setSearchMark(true);
    int count = 0;
    for (StreetSegment& seg : segments) {
        if (!seg.shown() || seg.typeNumber() > 1) continue;
        // Clipping moves the ends, so it works on copies and the map's segment keeps its own.
        int16_t x1 = seg.x1, y1 = seg.y1, x2 = seg.x2, y2 = seg.y2;
        if (clip_segment(xmin, ymin, xmax, ymax, x1, y1, x2, y2) == 1 &&
            same_direction(x1, y1, x2, y2, lx1, ly1, lx2, ly2) == 1) {
            seg.setSearchMark(false);
            ++count;
        }
    }
    return count;
}

}  // namespace tolvane
