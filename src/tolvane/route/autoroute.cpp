#include "route/autoroute.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "display/geometry.h"
#include "mapdata/int_math.h"

namespace tolvane {

namespace {

// A speed as the route settings hold it: at least 1.0 (a speed of 0 or
// less, or none at all, would make the weights meaningless).
double heldSpeed(double speed) {
    if (!(speed >= 1.0)) return 1.0;
    return std::min(speed, DBL_MAX);
}

bool isStreet(const StreetSegment& s) { return s.shown() && s.typeNumber() <= 1; }

// The rectangle with each edge held to 0..32000.
struct Square {
    int16_t x1, y1, x2, y2;
};
Square squareAround(int x, int y, int e) {
    return {clamp_world(x - e), clamp_world(y - e), clamp_world(x + e), clamp_world(y + e)};
}

bool crosses(const StreetSegment& s, const Square& q) {
    return segment_meets_rect(q.x1, q.y1, q.x2, q.y2, s.x1, s.y1, s.x2, s.y2) == 1;
}

void clearRectangleMarks(MapData& map) {
    for (int i = 0; i < map.segmentCount; ++i) map.segments[static_cast<size_t>(i)].setConnectedMark(false);
}

// Clears the marks, then marks the shown highways and side streets crossing
// the square, at most `limit` of them; their number.
int markSquare(MapData& map, int x, int y, int e, int limit) {
    clearRectangleMarks(map);
    const Square q = squareAround(x, y, e);
    int count = 0;
    for (int i = 0; i < map.segmentCount && count < limit; ++i) {
        StreetSegment& s = map.segments[static_cast<size_t>(i)];
        if (isStreet(s) && crosses(s, q)) {
            s.setConnectedMark(true);
            ++count;
        }
    }
    return count;
}

WorldPoint nearestPoint(const StreetSegment& s, WorldPoint p, double& distance) {
    WorldPoint n;
    distance = point_segment_distance(p.x, p.y, s.x1, s.y1, s.x2, s.y2, n.x, n.y);
    return n;
}

int32_t costOn(const MapData& map, const AutorouteState& state, int segment, WorldPoint from, WorldPoint to) {
    return travelCost(map.segments[static_cast<size_t>(segment)], point_distance(from.x, from.y, to.x, to.y),
                      state.weights);
}

WorldPoint entryOf(const AutorouteState& state, int segment) {
    return {state.entryX[static_cast<size_t>(segment)], state.entryY[static_cast<size_t>(segment)]};
}

}  // namespace

FastSearchScratch::FastSearchScratch() {
    candidate.assign(kAutorouteSlots, 0);
    heap.reserve(kAutorouteSlots);
    heapPosition.assign(kAutorouteSlots, -1);
}

AutorouteState::AutorouteState() {
    bestCost.fill(kUnreachedCost);
    predecessor.fill(-1);
}

void resetAutorouteSegments(MapData& map, AutorouteState& state) {
    for (int i = 0; i < map.segmentCount; ++i) map.segments[static_cast<size_t>(i)].setNameMatchMark(false);
    state.bestCost.fill(kUnreachedCost);
    state.predecessor.fill(-1);
}

void resetAutorouteRun(AutorouteState& state) {
    state.segmentsEvaluated = 0;
    state.routeCountAtRun = -1;
    state.startMark = {-1, -1};
}

TypeWeights typeWeights(const MapParameters& p) {
    const double slowest = heldSpeed(p.speedOther);
    return {slowest / heldSpeed(p.speedType0), slowest / heldSpeed(p.speedType1)};
}

TravelRate travelRate(const StreetSegment& segment, const TypeWeights& weights) {
    const int type = segment.typeNumber();
    if (type > 1) return {};
    return {true, type == 0 ? weights.w0 : weights.w1, 1 + 0.05 * segment.letterClass()};
}

int32_t travelCost(const StreetSegment& segment, int32_t distance, const TypeWeights& weights) {
    return travelRate(segment, weights).cost(distance);
}

int countStreetsInSquare(const MapData& map, int x, int y, int e) {
    const Square q = squareAround(x, y, e);
    int count = 0;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[static_cast<size_t>(i)];
        if (isStreet(s) && crosses(s, q)) ++count;
    }
    return count;
}

int markSearchArea(MapData& map, const SearchArea& area) {
    clearRectangleMarks(map);
    int16_t x1 = area.x1, y1 = area.y1, x2 = area.x2, y2 = area.y2;
    normalize_rect(x1, y1, x2, y2);
    const Square q{x1, y1, x2, y2};
    int count = 0;
    for (int i = 0; i < map.segmentCount; ++i) {
        StreetSegment& s = map.segments[static_cast<size_t>(i)];
        if (isStreet(s) && crosses(s, q)) {
            s.setConnectedMark(true);
            ++count;
        }
    }
    return count;
}

int snap_to_street(MapData& map, int16_t x, int16_t y, int tolerance, WorldPoint& nearest, AutorouteHooks& hooks) {
    clearRectangleMarks(map);
    int e = tolerance;
    int count = 32000;
    while (count > 10 && e > 0) {
        count = markSquare(map, x, y, e, 11);
        // Halved while more than ten streets cross the square; a square
        // that cannot be halved any more ends the narrowing.
        const bool halved = count > 0 && e / 2 > 0;
        if (halved) e /= 2;
        if (hooks.escape()) return -1;
        if (count > 0 && !halved) break;
    }
    if (count <= 0 && markSquare(map, x, y, static_cast<int>(e * 1.5), kMaxSegments) == 0)
        markSquare(map, x, y, 2 * e, kMaxSegments);

    int found = -1;
    double minimum = 1e20;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[static_cast<size_t>(i)];
        if (!s.shown() || !s.connectedMark()) continue;
        double d = 0;
        const WorldPoint n = nearestPoint(s, {x, y}, d);
        if (d < minimum) {
            minimum = d;
            found = i;
            nearest = n;
        }
    }
    return found;
}

bool tracePath(MapData& map, AutorouteState& state, WorldPoint& cursor, int d, AutorouteHooks& hooks) {
    state.pathLength = 0;
    if (d < 0 || d >= map.segmentCount || state.bestCost[static_cast<size_t>(d)] > kLargestReachedCost) return false;
    double unused = 0;
    WorldPoint p = nearestPoint(map.segments[static_cast<size_t>(d)], cursor, unused);
    cursor = p;
    int length = 0;
    state.path[static_cast<size_t>(length++)] = static_cast<int16_t>(d);

    // A chain without loops holds every candidate at most once, and the
    // start segment, which may lie outside the rectangle.
    const int steps = state.candidateCount + 1;
    int cur = d;
    for (int step = 0; cur != -1; ++step) {
        if (hooks.escape() || step >= steps || cur >= map.segmentCount) return false;
        const WorldLine curLine = lineOf(map.segments[static_cast<size_t>(cur)]);
        int64_t best =
            addCosts(costOn(map, state, cur, p, entryOf(state, cur)), state.bestCost[static_cast<size_t>(cur)]);
        int next = state.predecessor[static_cast<size_t>(cur)];
        WorldPoint point = entryOf(state, cur);
        for (int k = 0; k < state.candidateCount; ++k) {
            const int j = state.candidates[static_cast<size_t>(k)];
            if (j == cur || j >= map.segmentCount || state.predecessor[static_cast<size_t>(j)] == cur) continue;
            WorldPoint at;
            if (!segments_meet(lineOf(map.segments[static_cast<size_t>(j)]), curLine, at)) continue;
            const int32_t c =
                addCosts(addCosts(costOn(map, state, cur, p, at), costOn(map, state, j, entryOf(state, j), at)),
                         state.bestCost[static_cast<size_t>(j)]);
            if (static_cast<int64_t>(c) + 5 < best) {
                best = c;
                next = j;
                point = at;
            }
        }
        hooks.piece(p, point);
        cur = next;
        p = point;
        state.path[static_cast<size_t>(length++)] = static_cast<int16_t>(cur);
    }
    state.pathLength = length;
    return true;
}

bool buildRouteNodes(const MapData& map, const AutorouteState& state, WorldPoint cursor, AutorouteHooks& hooks) {
    if (state.pathLength < 2) return false;
    for (int n = state.pathLength - 2; n > 0; --n) {
        if (hooks.escape()) return false;
        const int a = state.path[static_cast<size_t>(n)];
        const int b = state.path[static_cast<size_t>(n - 1)];
        WorldPoint at;
        if (!segments_meet(lineOf(map.segments[static_cast<size_t>(a)]), lineOf(map.segments[static_cast<size_t>(b)]),
                           at))
            return false;
        hooks.node(at.x, at.y, static_cast<int16_t>(a));
    }
    hooks.node(cursor.x, cursor.y, state.path[0]);
    return true;
}

}  // namespace tolvane
