/*
 * Keeps the route's node list and finds the street segment each leg runs along. A node stores the
 * index of the segment its incoming leg follows, so node i describes the leg from node i - 1. Leg
 * matching passes its state through the segments' searchMark bits: leg_segment has
 * mark_streets_along set them, and the lookup under each sample point then skips marked segments.
 * testRoute uses the same matching to repair references that no longer fit the streets in memory.
 */
#include "route/route.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "display/geometry.h"
#include "search/identify.h"

namespace tolvane {
namespace {

int viewHeight(const MapView& view) { return std::abs(view.y2 - view.y1); }

// Among the candidates of the leg (shown highways and side streets without
// the searchMark), the one under the cursor: those crossing the square of
// the cursor +- e; several: the nearest, the first on a tie.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int street_under_cursor(const MapData& map, const MapView& view) {
    // The reach grows with the view's height but never falls below 2 units: a height of 640 gives
    // 10, a height of 100 gives 2.
    const int e = std::max(2, viewHeight(view) / 64);
    const int16_t cx = view.cursor.x;
    const int16_t cy = view.cursor.y;
    const auto xmin = static_cast<int16_t>(cx - e), xmax = static_cast<int16_t>(cx + e);
    const auto ymin = static_cast<int16_t>(cy - e), ymax = static_cast<int16_t>(cy + e);
    int found = -1;
    int hits = 0;
    double nearest = 1e20;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[static_cast<size_t>(i)];
        if (!s.shown() || s.searchMark() || s.typeNumber() > 1) continue;
        if (segment_meets_rect(xmin, ymin, xmax, ymax, s.x1, s.y1, s.x2, s.y2) != 1) continue;
        ++hits;
        int16_t nx = 0, ny = 0;
        const double d = point_segment_distance(cx, cy, s.x1, s.y1, s.x2, s.y2, nx, ny);
        if (d < nearest) {
            nearest = d;
            found = i;
        }
    }
    return hits == 0 ? -1 : found;
}

}  // namespace

// Only slot 0 is rewritten. Later slots keep their old contents beyond the count, and
// tryAppendRouteNode wipes each one as it takes it.
void clear_route(MapData& map, MapFiles& files, WorldPoint cursor, AutorouteState& autoroute) {
    resetAutorouteRun(autoroute);
    RouteNode start;
    start.x = cursor.x;
    start.y = cursor.y;
    start.segment = -1;
    map.route.slots[0] = start;
    map.route.count = 1;
    files.RouteFileName.clear();
}

// Nodes refer to segments by index, so a route kept across a change of streets could point at
// different ones; hence the fresh route.
void streetsRead(MapData& map, MapFiles& files, WorldPoint cursor, AutorouteState& autoroute) {
    resetAutorouteSegments(map, autoroute);
    clear_route(map, files, cursor, autoroute);
}

RouteAppend tryAppendRouteNode(Route& route, int16_t x, int16_t y, int16_t segment, int from) {
    // Repeats are looked for before the room is checked, so a full route still answers Repeat for
    // a node it already holds. The clamp lets a caller pass count - 1 even when the count is 0.
    for (int i = std::max(from, 0); i < route.count; ++i) {
        const RouteNode& node = route.slots[static_cast<size_t>(i)];
        if (near_point(x, y, node.x, node.y) && node.segment == segment) return RouteAppend::Repeat;
    }
    if (route.count + 1 >= ROUTE_SLOTS) return RouteAppend::Full;
    RouteNode& slot = route.slots[static_cast<size_t>(route.count)];
    slot = RouteNode{};
    slot.x = x;
    slot.y = y;
    slot.segment = segment;
    ++route.count;
    return RouteAppend::Appended;
}

double legMiles(const MapData& map, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return segment_length(x1, y1, x2, y2) * map.parameters.milesPer1000 * 0.001;
}

double route_distance_factor(const MapData& map, int segment) {
    if (segment < 0 || segment >= map.segmentCount) return 1.0;
    return 1 + 0.05 * map.segments[static_cast<size_t>(segment)].letterClass();
}

int leg_segment(MapData& map, const MapView& view, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (x1 == x2 && y1 == y2) return -1;
    const int tol = std::max(5, viewHeight(view) / 32);

    int xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    int ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    // A nearly level or upright leg has a box with almost no thickness, so the thin axis is
    // widened both ways. With a tolerance of 5, a leg from (100, 50) to (200, 52) searches y from
    // 45 to 57 and leaves x alone.
    if (xmax - xmin < tol) {
        xmin -= tol;
        xmax += tol;
    }
    if (ymax - ymin < tol) {
        ymin -= tol;
        ymax += tol;
    }
    if (mark_streets_along(map, static_cast<int16_t>(xmin), static_cast<int16_t>(ymin), static_cast<int16_t>(xmax),
                           static_cast<int16_t>(ymax), x1, y1, x2, y2) == 1) {
        // The single candidate is the shown segment left without the searchMark.
        for (int i = 0; i < map.segmentCount; ++i) {
            const StreetSegment& s = map.segments[static_cast<size_t>(i)];
            if (s.shown() && !s.searchMark()) return i;
        }
    }

    // Sample the leg at about six points along its longer axis; the 7th
    // entry of the list takes every later sample.
    std::array<int, 7> entries{};
    int recorded = 0;
    MapView sample = view;
    auto record = [&](int x, int y) {
        sample.cursor = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
        entries[static_cast<size_t>(std::min(recorded, 6))] = street_under_cursor(map, sample);
        recorded = std::min(recorded + 1, 7);
    };
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (std::abs(dx) >= std::abs(dy)) {
        // A leg 100 units wide steps by 20 and gives six samples. One 9 units wide steps by 1 and
        // gives ten, the last four sharing the final entry. The minimum of 1 keeps the loop moving
        // on very short legs.
        const int step = std::max(1, static_cast<int>(0.2 * std::abs(dx)));
        // Samples run from the low coordinate to the high one whichever way the leg points, so the
        // five that vote come from its low end. The division is sound because dx is not 0 here:
        // equal ends returned earlier.
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += step)
            record(x, static_cast<int>(static_cast<double>(x - x1) * dy / dx + y1));
    } else {
        const int step = std::max(1, static_cast<int>(0.2 * std::abs(dy)));
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); y += step)
            record(static_cast<int>(static_cast<double>(y - y1) * dx / dy + x1), y);
    }

    // The entry repeated most often from its place to the end of the first
    // five; the earliest on a tie.
    const int voters = std::min(recorded, 5);
    int winner = entries[0];
    int best = 0;
    // Samples that found no street vote as -1 and can win: 7, -1, 7, -1, -1 gives 7 two votes and
    // -1 three, so the leg gets no segment.
    for (int i = 0; i < voters; ++i) {
        int votes = 0;
        for (int j = i; j < voters; ++j) votes += entries[static_cast<size_t>(j)] == entries[static_cast<size_t>(i)];
        if (votes > best) {
            best = votes;
            winner = entries[static_cast<size_t>(i)];
        }
    }
    return winner;
}

int place_at(const MapData& map, const MapView& view, int16_t x, int16_t y) {
    MapView at = view;
    at.cursor = {x, y};
    return place_under_cursor(map, at);
}

bool testRoute(MapData& map, const MapView& view) {
    bool ok = true;
    Route& route = map.route;
    // This pass must finish with every reference in range or -1, because the next one indexes the
    // segments with them.
    for (int i = 1; i < route.count; ++i) {
        RouteNode& node = route.slots[static_cast<size_t>(i)];
        if (node.segment < -1 || node.segment > map.segmentCount - 1) {
            node.segment = -1;
            ok = false;
        }
    }
    for (int i = 1; i < route.count; ++i) {
        RouteNode& node = route.slots[static_cast<size_t>(i)];
        if (node.segment == -1) continue;
        const StreetSegment& s = map.segments[static_cast<size_t>(node.segment)];
        int16_t nx = 0, ny = 0;
        if (point_segment_distance(node.x, node.y, s.x1, s.y1, s.x2, s.y2, nx, ny) <= 5) continue;
        const RouteNode& previous = route.slots[static_cast<size_t>(i - 1)];
        // Reached only when the node lies off its segment. The answer may be the same segment,
        // which leaves the result true, or -1, which drops the reference. The call also changes
        // the searchMark bits.
        const int along = leg_segment(map, view, previous.x, previous.y, node.x, node.y);
        if (along != node.segment) {
            node.segment = static_cast<int16_t>(along);
            ok = false;
        }
    }
    return ok;
}

}  // namespace tolvane
