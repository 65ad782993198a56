// The two searches of route/autoroute.h. Both share the start (candidate
// list, reset, the start segment expanded), the relaxation of one meeting
// and the countdown; they differ in how the neighbours of a segment and the
// next segment to expand are found.
#include <algorithm>
#include <cmath>

#include "display/geometry.h"
#include "route/autoroute.h"

namespace tolvane {

namespace {

// Candidates with a cost below this can be chosen for expansion.
constexpr int32_t kChoosable = 2000000001;
// The heap's key: the cost above the segment index.
constexpr int kIndexBits = 13;
static_assert(kAutorouteSlots < (1 << kIndexBits));

StreetSegment& segmentAt(MapData& map, int i) { return map.segments[static_cast<size_t>(i)]; }

// The segment's bounding box.
struct Box {
    int32_t x1, y1, x2, y2;
};
Box boxOf(const StreetSegment& s) {
    return {std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)};
}
// Two segments can only meet when their boxes come within 2 units of each
// other on both axes: ends that touch lie within 2 units, and lines that
// cross must each reach the other's box enlarged by 1.
bool boxesClose(const Box& a, const Box& b) {
    return a.x1 <= b.x2 + 2 && b.x1 <= a.x2 + 2 && a.y1 <= b.y2 + 2 && b.y1 <= a.y2 + 2;
}

// Step 2 and 3 of both searches: the candidate list, every segment reset,
// the start segment entered at the start point with cost 0.
bool startSearch(MapData& map, AutorouteState& state, WorldPoint start, int s0, AutorouteHooks& hooks) {
    state.candidateCount = 0;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = segmentAt(map, i);
        if (s.shown() && s.connectedMark()) state.candidates[static_cast<size_t>(state.candidateCount++)] = static_cast<int16_t>(i);
    }
    if (map.segmentCount == 0) return false;
    reset_autoroute_segments(map, state);
    state.entryX[static_cast<size_t>(s0)] = start.x;
    state.entryY[static_cast<size_t>(s0)] = start.y;
    state.predecessor[static_cast<size_t>(s0)] = -1;
    state.bestCost[static_cast<size_t>(s0)] = 0;
    hooks.reached(s0);
    return true;
}

// Segment j met by the expanded segment s at `at`, s entered at `entry`
// with cost c0: j takes the cost through s when it is lower than its own
// (settled segments too). True when j was updated.
bool relax(MapData& map, AutorouteState& state, int s, WorldPoint entry, int32_t c0, int j, WorldPoint at,
           AutorouteHooks& hooks) {
    const int32_t c = add_costs(c0, travel_cost(segmentAt(map, s), point_distance(entry.x, entry.y, at.x, at.y), state.weights));
    int32_t& best = state.bestCost[static_cast<size_t>(j)];
    if (!(best > c || best < 0)) return false;
    state.entryX[static_cast<size_t>(j)] = at.x;
    state.entryY[static_cast<size_t>(j)] = at.y;
    state.predecessor[static_cast<size_t>(j)] = static_cast<int16_t>(s);
    best = c;
    hooks.reached(j);
    return true;
}

WorldPoint entryOf(const AutorouteState& state, int s) {
    return {state.entryX[static_cast<size_t>(s)], state.entryY[static_cast<size_t>(s)]};
}

// After each expansion of the loop: the countdown every tenth one, then the
// keyboard. True on ESC.
bool afterExpansion(const AutorouteState& state, int iterations, AutorouteHooks& hooks) {
    const int remaining = state.segmentsEvaluated - iterations;
    if (remaining % 10 == 0) hooks.countdown(remaining);
    return hooks.escape();
}

SearchResult finish(const AutorouteState& state, int s1) {
    return state.predecessor[static_cast<size_t>(s1)] == -1 ? SearchResult::Unreached : SearchResult::Reached;
}

// --- The reference search ------------------------------------------------

void expandEveryCandidate(MapData& map, AutorouteState& state, int s, AutorouteHooks& hooks) {
    const WorldPoint entry = entryOf(state, s);
    const int32_t c0 = state.bestCost[static_cast<size_t>(s)];
    const WorldLine line = lineOf(segmentAt(map, s));
    for (int k = 0; k < state.candidateCount; ++k) {
        const int j = state.candidates[static_cast<size_t>(k)];
        WorldPoint at;
        if (j != s && segments_meet(line, lineOf(segmentAt(map, j)), at)) relax(map, state, s, entry, c0, j, at, hooks);
    }
    segmentAt(map, s).setNameMatchMark(true);
}

// --- The fast search -------------------------------------------------------

// Cells a box may cover before its segment is kept in the list of wide ones
// that every query looks at.
constexpr int kWideCells = 64;

void buildGrid(const MapData& map, AutorouteState& state) {
    FastSearchScratch& g = state.fast;
    g.cellItems.clear();
    g.wideItems.clear();
    const int n = state.candidateCount;
    if (n == 0) {
        g.columns = g.rows = 0;
        return;
    }
    int32_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = INT32_MIN, y2 = INT32_MIN;
    for (int k = 0; k < n; ++k) {
        const Box b = boxOf(map.segments[static_cast<size_t>(state.candidates[static_cast<size_t>(k)])]);
        x1 = std::min(x1, b.x1 - 1);
        y1 = std::min(y1, b.y1 - 1);
        x2 = std::max(x2, b.x2 + 1);
        y2 = std::max(y2, b.y2 + 1);
    }
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(n))), 1, 128);
    g.columns = g.rows = side;
    g.originX = x1;
    g.originY = y1;
    g.cellWidth = (x2 - x1) / side + 1;
    g.cellHeight = (y2 - y1) / side + 1;

    // Counting pass, offsets, then the filling pass in index order.
    g.cellStart.assign(static_cast<size_t>(side * side + 1), 0);
    auto forCells = [&](const Box& b, auto&& visit) {
        const int cx1 = (b.x1 - 1 - g.originX) / g.cellWidth, cx2 = (b.x2 + 1 - g.originX) / g.cellWidth;
        const int cy1 = (b.y1 - 1 - g.originY) / g.cellHeight, cy2 = (b.y2 + 1 - g.originY) / g.cellHeight;
        if ((cx2 - cx1 + 1) * (cy2 - cy1 + 1) > kWideCells) return false;
        for (int cy = cy1; cy <= cy2; ++cy)
            for (int cx = cx1; cx <= cx2; ++cx) visit(cy * side + cx);
        return true;
    };
    for (int k = 0; k < n; ++k) {
        const Box b = boxOf(map.segments[static_cast<size_t>(state.candidates[static_cast<size_t>(k)])]);
        forCells(b, [&](int cell) { ++g.cellStart[static_cast<size_t>(cell + 1)]; });
    }
    for (size_t c = 1; c < g.cellStart.size(); ++c) g.cellStart[c] += g.cellStart[c - 1];
    g.cellItems.resize(static_cast<size_t>(g.cellStart.back()));
    std::vector<int32_t>& fill = g.cellStart;  // advanced while filling, then moved back
    for (int k = 0; k < n; ++k) {
        const int16_t j = state.candidates[static_cast<size_t>(k)];
        const Box b = boxOf(map.segments[static_cast<size_t>(j)]);
        if (!forCells(b, [&](int cell) { g.cellItems[static_cast<size_t>(fill[static_cast<size_t>(cell)]++)] = j; }))
            g.wideItems.push_back(j);
    }
    for (size_t c = g.cellStart.size() - 1; c > 0; --c) g.cellStart[c] = g.cellStart[c - 1];
    g.cellStart[0] = 0;
}

// The candidates other than s whose boxes come close to s's, in index order.
void listNeighbours(const MapData& map, AutorouteState& state, int s) {
    FastSearchScratch& g = state.fast;
    g.neighbours.clear();
    if (g.columns == 0) return;
    if (++g.query == 0) {
        std::fill(g.seen.begin(), g.seen.end(), 0);
        g.query = 1;
    }
    const Box sb = boxOf(map.segments[static_cast<size_t>(s)]);
    auto consider = [&](int16_t j) {
        uint32_t& mark = g.seen[static_cast<size_t>(j)];
        if (mark == g.query) return;
        mark = g.query;
        if (j != s && boxesClose(sb, boxOf(map.segments[static_cast<size_t>(j)]))) g.neighbours.push_back(j);
    };
    const int cx1 = std::max(0, (sb.x1 - 1 - g.originX) / g.cellWidth);
    const int cy1 = std::max(0, (sb.y1 - 1 - g.originY) / g.cellHeight);
    const int cx2 = std::min(g.columns - 1, (sb.x2 + 1 - g.originX) / g.cellWidth);
    const int cy2 = std::min(g.rows - 1, (sb.y2 + 1 - g.originY) / g.cellHeight);
    if (sb.x2 + 1 >= g.originX && sb.y2 + 1 >= g.originY) {
        for (int cy = cy1; cy <= cy2; ++cy)
            for (int cx = cx1; cx <= cx2; ++cx) {
                const size_t cell = static_cast<size_t>(cy * g.columns + cx);
                for (int32_t i = g.cellStart[cell]; i < g.cellStart[cell + 1]; ++i) consider(g.cellItems[static_cast<size_t>(i)]);
            }
    }
    for (const int16_t j : g.wideItems) consider(j);
    std::sort(g.neighbours.begin(), g.neighbours.end());
}

void pushReached(FastSearchScratch& g, int32_t cost, int j) {
    g.heap.push_back(static_cast<uint64_t>(cost) << kIndexBits | static_cast<uint64_t>(j));
    std::push_heap(g.heap.begin(), g.heap.end(), std::greater<>());
}

void expandNeighbours(MapData& map, AutorouteState& state, int s, AutorouteHooks& hooks) {
    const WorldPoint entry = entryOf(state, s);
    const int32_t c0 = state.bestCost[static_cast<size_t>(s)];
    const WorldLine line = lineOf(segmentAt(map, s));
    listNeighbours(map, state, s);
    for (const int16_t j : state.fast.neighbours) {
        WorldPoint at;
        if (segments_meet(line, lineOf(segmentAt(map, j)), at) && relax(map, state, s, entry, c0, j, at, hooks))
            pushReached(state.fast, state.bestCost[static_cast<size_t>(j)], j);
    }
    segmentAt(map, s).setNameMatchMark(true);
}

// The unsettled reached segment with the lowest cost, the lowest index on a
// tie (the heap's order); stale entries are dropped on the way. -1: none.
int nextFromHeap(const MapData& map, AutorouteState& state) {
    FastSearchScratch& g = state.fast;
    while (!g.heap.empty()) {
        const uint64_t top = g.heap.front();
        std::pop_heap(g.heap.begin(), g.heap.end(), std::greater<>());
        g.heap.pop_back();
        const int j = static_cast<int>(top & ((1u << kIndexBits) - 1));
        const int32_t cost = static_cast<int32_t>(top >> kIndexBits);
        if (!map.segments[static_cast<size_t>(j)].nameMatchMark() && state.bestCost[static_cast<size_t>(j)] == cost &&
            cost < kChoosable)
            return j;
    }
    return -1;
}

}  // namespace

SearchResult reference_search(MapData& map, AutorouteState& state, WorldPoint start, int s0, int s1,
                              AutorouteHooks& hooks) {
    if (!startSearch(map, state, start, s0, hooks)) return SearchResult::NoStreets;
    expandEveryCandidate(map, state, s0, hooks);
    int iterations = 1;
    for (;;) {
        // The linear scan over the segments inside the rectangle: the
        // first of the lowest cost wins.
        int next = -1;
        int32_t lowest = kChoosable;
        for (int i = 0; i < map.segmentCount; ++i) {
            const StreetSegment& s = segmentAt(map, i);
            if (!s.shown() || !s.connectedMark() || s.nameMatchMark()) continue;
            if (state.predecessor[static_cast<size_t>(i)] == -1) continue;
            if (state.bestCost[static_cast<size_t>(i)] < lowest) {
                lowest = state.bestCost[static_cast<size_t>(i)];
                next = i;
            }
        }
        if (next == -1) break;
        expandEveryCandidate(map, state, next, hooks);
        ++iterations;
        if (afterExpansion(state, iterations, hooks)) return SearchResult::Stopped;
    }
    return finish(state, s1);
}

SearchResult autoroute_search(MapData& map, AutorouteState& state, WorldPoint start, int s0, int s1,
                              AutorouteHooks& hooks) {
    if (!startSearch(map, state, start, s0, hooks)) return SearchResult::NoStreets;
    buildGrid(map, state);
    state.fast.heap.clear();
    expandNeighbours(map, state, s0, hooks);
    int iterations = 1;
    for (int next; (next = nextFromHeap(map, state)) != -1;) {
        expandNeighbours(map, state, next, hooks);
        ++iterations;
        if (afterExpansion(state, iterations, hooks)) return SearchResult::Stopped;
    }
    return finish(state, s1);
}

}  // namespace tolvane
