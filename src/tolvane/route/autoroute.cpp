#include "route/autoroute.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/geometry.h"
#include "mapdata/int_math.h"

namespace tolvane {

namespace {

// A speed as the route settings hold it: at least 1.0 (a speed of 0 or
// less, or none at all, would make the weights meaningless).
double heldSpeed(double speed) {
    // Written as a negation so that NaN, which fails this comparison, also becomes 1.0.
    if (!(speed >= 1.0)) return 1.0;
    return std::min(speed, DBL_MAX);
}

bool isStreet(const StreetSegment& s) { return s.shown() && s.typeNumber() <= 1; }

// The rectangle with each edge held to 0..32000.
struct Square {
    int16_t x1, y1, x2, y2;
    friend bool operator==(const Square&, const Square&) = default;
};
Square squareAround(int x, int y, int e) {
    return {clamp_world(x - e), clamp_world(y - e), clamp_world(x + e), clamp_world(y + e)};
}

bool crosses(const StreetSegment& s, const Square& q) {
    return segment_meets_rect(q.x1, q.y1, q.x2, q.y2, s.x1, s.y1, s.x2, s.y2) == 1;
}

// One segment in a marking pass over the square: marked when it is a shown
// highway or side street crossing it and fewer than `limit` are marked yet
// (counted in `count`), else cleared.
void markOne(StreetSegment& s, const Square& q, bool inside, int limit, int& count) {
    const bool marked = count < limit && isStreet(s) && (inside || crosses(s, q));
    s.setConnectedMark(marked);
    count += marked;
}

// The segments a scan looks at, in index order, each with kInside when
// its box is known to lie inside the square the list was found for (then
// it crosses that square).
struct SegmentList {
    static constexpr uint16_t kInside = 0x8000;
    std::array<uint16_t, kAutorouteSlots> entry;
    int count = 0;
    Square square{};
};
static_assert(kAutorouteSlots <= SegmentList::kInside);

// each(i, inside) for every segment of the list, in index order; inside:
// its box lies inside q (known only for the list's own square).
template <class Each>
void eachOf(const SegmentList& list, const Square& q, Each each) {
    const uint16_t known = q == list.square ? SegmentList::kInside : 0;
    for (int k = 0; k < list.count; ++k) {
        const uint16_t e = list.entry[static_cast<size_t>(k)];
        each(e & ~SegmentList::kInside, (e & known) != 0);
    }
}

// The segments that may cross the square, none left out: those whose box
// reaches it (from the boxes the graph keeps, tested all at once, the
// flags then read eight at a time), or every segment without a graph (the
// yardstick). The graph is up to date.
void segmentsNear(const MapData& map, const MeetingGraph* graph, const Square& q, SegmentList& list) {
    list.count = 0;
    list.square = q;
    if (!graph) {
        for (int i = 0; i < map.segmentCount; ++i)
            list.entry[static_cast<size_t>(list.count++)] = static_cast<uint16_t>(i);
        return;
    }
    static_assert(std::endian::native == std::endian::little, "the first of eight flags is the lowest byte");
    std::array<uint8_t, (kAutorouteSlots + 7) / 8 * 8> flags{};
    graph->near(q.x1, q.y1, q.x2, q.y2, flags);
    for (int first = 0; first < map.segmentCount; first += 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, flags.data() + first, sizeof eight);
        while (eight != 0) {
            const int at = std::countr_zero(eight) / 8;
            const bool inside = (eight >> (8 * at) & MeetingGraph::kInside) != 0;
            list.entry[static_cast<size_t>(list.count++)] =
                static_cast<uint16_t>((first + at) | (inside ? SegmentList::kInside : 0));
            eight &= ~(uint64_t{0xFF} << (8 * at));
        }
    }
}

// Clears the rectangle mark of every segment, bringing the graph (when
// given) up to date in the same pass.
void clearMarks(MapData& map, MeetingGraph* graph) {
    auto clear = [](StreetSegment& s) { s.setConnectedMark(false); };
    if (graph) {
        graph->update(map, clear);
        return;
    }
    for (int i = 0; i < map.segmentCount; ++i) clear(map.segments[static_cast<size_t>(i)]);
}

// Marks the shown highways and side streets of the set crossing the
// square, at most `limit` of them (the first in index order), and clears
// the mark of the others of the set; their number.
int markAmong(MapData& map, const SegmentList& list, const Square& q, int limit) {
    int count = 0;
    eachOf(list, q,
           [&](int i, bool inside) { markOne(map.segments[static_cast<size_t>(i)], q, inside, limit, count); });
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
    reach.assign(kAutorouteSlots, -1);
    candidate.assign(kAutorouteSlots, 0);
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

int32_t travelCost(const StreetSegment& segment, int32_t distance, const TypeWeights& weights) {
    return travelRate(segment, weights).cost(distance);
}

int countStreetsInSquare(const MapData& map, int x, int y, int e, MeetingGraph* graph) {
    const Square q = squareAround(x, y, e);
    if (graph) {
        graph->update(map);
        int count = 0;
        for (const int16_t i : graph->crossing(map, q.x1, q.y1, q.x2, q.y2))
            count += isStreet(map.segments[static_cast<size_t>(i)]);
        return count;
    }
    int count = 0;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[static_cast<size_t>(i)];
        count += isStreet(s) && crosses(s, q);
    }
    return count;
}

SearchArea SearchSquare::area() const {
    return {clamp_world(cx - half), clamp_world(cy - half), clamp_world(cx + half), clamp_world(cy + half)};
}

SearchSquare firstSearchSquare(const MapData& map, WorldPoint start, WorldPoint destination, MeetingGraph* graph) {
    int x1 = std::abs(start.x), x2 = std::abs(destination.x);
    int y1 = std::abs(start.y), y2 = std::abs(destination.y);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    SearchSquare square{static_cast<int>(0.5 * (x2 - x1) + x1), static_cast<int>(0.5 * (y2 - y1) + y1),
                        std::max(x2 - x1, y2 - y1) / 2};
    square.half = static_cast<int>(square.half * 1.2);
    if (countStreetsInSquare(map, square.cx, square.cy, square.half, graph) < 20) square.half *= 2;
    return square;
}

int markSearchArea(MapData& map, const SearchArea& area, MeetingGraph* graph) {
    int16_t x1 = area.x1, y1 = area.y1, x2 = area.x2, y2 = area.y2;
    normalize_rect(x1, y1, x2, y2);
    const Square q{x1, y1, x2, y2};
    int count = 0;
    if (graph) {
        // Mostly the square just counted: its crossings are kept.
        clearMarks(map, graph);
        for (const int16_t i : graph->crossing(map, x1, y1, x2, y2))
            markOne(map.segments[static_cast<size_t>(i)], q, true, kMaxSegments, count);
        return count;
    }
    // One pass marks the crossing streets and clears every other mark.
    for (int i = 0; i < map.segmentCount; ++i)
        markOne(map.segments[static_cast<size_t>(i)], q, false, kMaxSegments, count);
    return count;
}

int snap_to_street(MapData& map, int16_t x, int16_t y, int tolerance, WorldPoint& nearest, AutorouteHooks& hooks,
                   MeetingGraph* graph) {
    // Every square of the narrowing lies inside the first, so only the
    // segments near the first can cross any of them: the narrowing marks
    // among them, every other mark cleared.
    clearMarks(map, graph);
    SegmentList near;
    if (tolerance > 0) segmentsNear(map, graph, squareAround(x, y, tolerance), near);
    int e = tolerance;
    int count = 32000;
    while (count > 10 && e > 0) {
        count = markAmong(map, near, squareAround(x, y, e), 11);
        // Halved while more than ten streets cross the square; a square
        // that cannot be halved any more ends the narrowing.
        const bool halved = count > 0 && e / 2 > 0;
        if (halved) e /= 2;
        if (hooks.escape()) return -1;
        if (count > 0 && !halved) break;
    }
    // None found (every mark is clear again): the wider squares reach past
    // the first, over the segments near them.
    if (count <= 0) {
        for (const int wider : {static_cast<int>(e * 1.5), 2 * e}) {
            const Square q = squareAround(x, y, wider);
            segmentsNear(map, graph, q, near);
            if (markAmong(map, near, q, kMaxSegments) > 0) break;
        }
    }

    int found = -1;
    double minimum = 1e20;
    eachOf(near, near.square, [&](int i, bool) {
        const StreetSegment& s = map.segments[static_cast<size_t>(i)];
        if (!s.shown() || !s.connectedMark()) return;
        double d = 0;
        const WorldPoint n = nearestPoint(s, {x, y}, d);
        if (d < minimum) {
            minimum = d;
            found = i;
            nearest = n;
        }
    });
    return found;
}

namespace {

// The walk back from d: at each segment the step to the segment meeting it
// whose cost plus the way from the meeting point is more than 5 below the
// way through the segment's own predecessor (the first such in index order
// wins each lowering). `eachMeeting(cur, visit)` calls visit(j, at) for
// every candidate j other than cur that meets cur at `at`, in index order.
template <class EachMeeting>
bool traceBack(MapData& map, AutorouteState& state, WorldPoint& cursor, int d, AutorouteHooks& hooks,
               EachMeeting eachMeeting) {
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
        int64_t best =
            addCosts(costOn(map, state, cur, p, entryOf(state, cur)), state.bestCost[static_cast<size_t>(cur)]);
        int next = state.predecessor[static_cast<size_t>(cur)];
        WorldPoint point = entryOf(state, cur);
        eachMeeting(cur, [&](int j, WorldPoint at) {
            if (state.predecessor[static_cast<size_t>(j)] == cur) return;
            const int32_t c =
                addCosts(addCosts(costOn(map, state, cur, p, at), costOn(map, state, j, entryOf(state, j), at)),
                         state.bestCost[static_cast<size_t>(j)]);
            if (static_cast<int64_t>(c) + 5 < best) {
                best = c;
                next = j;
                point = at;
            }
        });
        hooks.piece(p, point);
        cur = next;
        p = point;
        state.path[static_cast<size_t>(length++)] = static_cast<int16_t>(cur);
    }
    state.pathLength = length;
    return true;
}

}  // namespace

bool referenceTrace(MapData& map, AutorouteState& state, WorldPoint& cursor, int d, AutorouteHooks& hooks) {
    return traceBack(map, state, cursor, d, hooks, [&](int cur, auto&& visit) {
        const WorldLine curLine = lineOf(map.segments[static_cast<size_t>(cur)]);
        for (int k = 0; k < state.candidateCount; ++k) {
            const int j = state.candidates[static_cast<size_t>(k)];
            WorldPoint at;
            if (j != cur && j < map.segmentCount &&
                segments_meet(lineOf(map.segments[static_cast<size_t>(j)]), curLine, at))
                visit(j, at);
        }
    });
}

bool tracePath(MapData& map, AutorouteState& state, WorldPoint& cursor, int d, AutorouteHooks& hooks) {
    FastSearchScratch& fast = state.fast;
    fast.graph.update(map);
    std::fill(fast.candidate.begin(), fast.candidate.end(), 0);
    for (int k = 0; k < state.candidateCount; ++k)
        fast.candidate[static_cast<size_t>(state.candidates[static_cast<size_t>(k)])] = 1;
    return traceBack(map, state, cursor, d, hooks, [&](int cur, auto&& visit) {
        for (const Meeting& m : fast.graph.meeting(cur))
            if (fast.candidate[static_cast<size_t>(m.segment)]) visit(m.segment, m.at);
    });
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
