// Geometry for map drawing: clipping a segment to a rectangle, locating a
// point against one, and, in world units, lengths, the nearest point of a
// street segment, direction sectors, the nearness of two points, where two
// street segments meet, and the streets along a route leg.
#pragma once
#include <cstdint>

#include "mapdata/map_data.h"

namespace tolvane {

// Clips the segment to the window (borders included). Returns 1 with the
// clipped ends (possibly exchanged) when the segment crosses an edge within
// the window's span or lies inside, else 0 (ends may still have moved).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int clip_segment(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax, int16_t& x1, int16_t& y1, int16_t& x2,
                 int16_t& y2);
// True when both ends lie beyond the same edge of the window: the segment
// cannot reach it.
inline bool endsBeyondOneEdge(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax, int16_t x1, int16_t y1,
                              int16_t x2, int16_t y2) {
    return (x1 < xmin && x2 < xmin) || (x1 > xmax && x2 > xmax) || (y1 > ymax && y2 > ymax) || (y1 < ymin && y2 < ymin);
}
// True when both ends lie inside the window or on its border.
inline bool endsInside(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax, int16_t x1, int16_t y1, int16_t x2,
                       int16_t y2) {
    return x1 >= xmin && x1 <= xmax && y1 >= ymin && y1 <= ymax && x2 >= xmin && x2 <= xmax && y2 >= ymin && y2 <= ymax;
}
// clip_segment on copies: 1 when the segment touches the rectangle. The
// segments far from it or wholly inside, most of them in a scan of the
// map, are told apart here without a call.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
inline int segment_meets_rect(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax, int16_t x1, int16_t y1,
                              int16_t x2, int16_t y2) {
    if (endsBeyondOneEdge(xmin, ymin, xmax, ymax, x1, y1, x2, y2)) return 0;
    if (endsInside(xmin, ymin, xmax, ymax, x1, y1, x2, y2)) return 1;
    return clip_segment(xmin, ymin, xmax, ymax, x1, y1, x2, y2);
}
// 0 inside or on the border, else the keypad digit of the side that is out:
// '4' left, '6' right, '8' above, '2' below (tested in that order).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int point_outside_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t px, int16_t py);
// Exchanges values so that x1 <= x2 and y1 <= y2.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void normalize_rect(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);

// Length with the differences taken as 16-bit integers.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
double segment_length(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Distance from (px, py) to the point (nx, ny) that stands for the nearest
// point of the segment: the foot of the perpendicular, each coordinate
// lowered by 0.5 before truncation, limited to the segment's bounding box.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
double point_segment_distance(int16_t px, int16_t py, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t& nx,
                              int16_t& ny);
// 1 when the segment's direction and the line's fall into matching sectors.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int same_direction(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t lx1, int16_t ly1, int16_t lx2, int16_t ly2);

// True when both coordinates differ by at most 2 map units.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
bool near_point(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// A straight piece given by its two ends in world units.
struct WorldLine {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
inline WorldLine lineOf(const StreetSegment& s) { return {s.x1, s.y1, s.x2, s.y2}; }

// 1 when the two pieces meet, with the meeting point; else 0 (the point is
// then meaningless). Ends within 2 units of each other meet at that end of
// a (a's first end tested first); pieces whose slopes agree within 2 % meet
// at the point of a nearest to b's nearer end when it lies within 5 units;
// other lines meet where they cross, when that lies within 2 units of both
// bounding boxes. Plain double arithmetic in a fixed order, so every
// compiler finds the same points.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int segments_meet(const WorldLine& a, const WorldLine& b, WorldPoint& at);

// Marks the street segments that are candidates for a route leg from
// (lx1, ly1) to (lx2, ly2) through the rectangle: every shown segment gets
// its searchMark, then shown highways and side streets that cross the
// rectangle in the leg's direction lose it again. Returns their number.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int mark_streets_along(MapData& map, int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax, int16_t lx1, int16_t ly1,
                       int16_t lx2, int16_t ly2);

}  // namespace tolvane
