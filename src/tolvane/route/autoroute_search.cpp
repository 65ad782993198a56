// The two searches of route/autoroute.h. Both share the start (candidate
// list, reset, the start segment expanded), the relaxation of one meeting
// and the countdown; they differ in how the neighbours of a segment and the
// next segment to expand are found.
#include <algorithm>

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

// Step 2 and 3 of both searches: the candidate list, every segment reset,
// the start segment entered at the start point with cost 0.
bool startSearch(MapData& map, AutorouteState& state, WorldPoint start, int s0, AutorouteHooks& hooks) {
    state.candidateCount = 0;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = segmentAt(map, i);
        if (s.shown() && s.connectedMark())
            state.candidates[static_cast<size_t>(state.candidateCount++)] = static_cast<int16_t>(i);
    }
    if (map.segmentCount == 0) return false;
    resetAutorouteSegments(map, state);
    state.entryX[static_cast<size_t>(s0)] = start.x;
    state.entryY[static_cast<size_t>(s0)] = start.y;
    state.predecessor[static_cast<size_t>(s0)] = -1;
    state.bestCost[static_cast<size_t>(s0)] = 0;
    hooks.reached(s0);
    return true;
}

// Segment j met by the expanded segment s at `at`, s entered at `entry`
// with cost c0 and costed by `rate`: j takes the cost through s when it is
// lower than its own (settled segments too). True when j was updated.
bool relax(AutorouteState& state, const TravelRate& rate, int s, WorldPoint entry, int32_t c0, int j, WorldPoint at,
           AutorouteHooks& hooks) {
    const int32_t c = addCosts(c0, rate.cost(point_distance(entry.x, entry.y, at.x, at.y)));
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
    const TravelRate rate = travelRate(segmentAt(map, s), state.weights);
    const WorldLine line = lineOf(segmentAt(map, s));
    for (int k = 0; k < state.candidateCount; ++k) {
        const int j = state.candidates[static_cast<size_t>(k)];
        WorldPoint at;
        if (j != s && segments_meet(line, lineOf(segmentAt(map, j)), at))
            relax(state, rate, s, entry, c0, j, at, hooks);
    }
    segmentAt(map, s).setNameMatchMark(true);
}

// --- The fast search -------------------------------------------------------

// The heap of reached unsettled segments: four children to a node, keyed
// on (cost, segment index), each segment held once at the place
// heapPosition tells (-1: not held), its key lowered where it lies.
int heldSegment(uint64_t key) { return static_cast<int>(key & ((1u << kIndexBits) - 1)); }

void placeInHeap(FastSearchScratch& g, size_t i, uint64_t key) {
    g.heap[i] = key;
    g.heapPosition[static_cast<size_t>(heldSegment(key))] = static_cast<int32_t>(i);
}

void siftUp(FastSearchScratch& g, size_t i) {
    const uint64_t key = g.heap[i];
    while (i > 0) {
        const size_t parent = (i - 1) / 4;
        if (g.heap[parent] <= key) break;
        placeInHeap(g, i, g.heap[parent]);
        i = parent;
    }
    placeInHeap(g, i, key);
}

void siftDown(FastSearchScratch& g, size_t i) {
    const uint64_t key = g.heap[i];
    const size_t n = g.heap.size();
    for (;;) {
        const size_t first = 4 * i + 1;
        if (first >= n) break;
        size_t least = first;
        for (size_t c = first + 1; c < std::min(first + 4, n); ++c)
            if (g.heap[c] < g.heap[least]) least = c;
        if (g.heap[least] >= key) break;
        placeInHeap(g, i, g.heap[least]);
        i = least;
    }
    placeInHeap(g, i, key);
}

// Segment j, not settled, now reached at `cost`: held, or its key lowered.
void holdReached(FastSearchScratch& g, int32_t cost, int j) {
    const uint64_t key = static_cast<uint64_t>(cost) << kIndexBits | static_cast<uint64_t>(j);
    int32_t& at = g.heapPosition[static_cast<size_t>(j)];
    if (at < 0) {
        g.heap.push_back(key);
        siftUp(g, g.heap.size() - 1);
        return;
    }
    const auto i = static_cast<size_t>(at);
    const uint64_t old = g.heap[i];
    g.heap[i] = key;
    if (key < old)
        siftUp(g, i);
    else
        siftDown(g, i);
}

// The candidates s meets, in index order: those of its meetings that are
// flagged as candidates of the run.
void expandNeighbours(MapData& map, AutorouteState& state, int s, AutorouteHooks& hooks) {
    FastSearchScratch& fast = state.fast;
    const WorldPoint entry = entryOf(state, s);
    const int32_t c0 = state.bestCost[static_cast<size_t>(s)];
    const TravelRate rate = travelRate(segmentAt(map, s), state.weights);
    // Distances and factors are never negative, so a cost through s is
    // never below s's own (unless the sum is held below it): a candidate
    // already as cheap as s keeps its cost, and need not be costed.
    const bool neverBelow = c0 >= 0 && c0 <= kLargestReachedCost && rate.weight >= 0 && rate.letter >= 0;
    for (const Meeting& m : fast.graph.of(s)) {
        const int j = m.segment;
        if (!fast.candidate[static_cast<size_t>(j)]) continue;
        const int32_t best = state.bestCost[static_cast<size_t>(j)];
        if (neverBelow && best >= 0 && best <= c0) continue;
        // A settled segment takes a lower cost too, but is not expanded again.
        if (relax(state, rate, s, entry, c0, j, m.at, hooks) && !segmentAt(map, j).nameMatchMark())
            holdReached(fast, state.bestCost[static_cast<size_t>(j)], j);
    }
    segmentAt(map, s).setNameMatchMark(true);
}

// The unsettled reached segment with the lowest cost, the lowest index on a
// tie (the heap's order), taken out of the heap; -1 when none is left with
// a cost that can be chosen.
int nextFromHeap(FastSearchScratch& g) {
    if (g.heap.empty() || static_cast<int32_t>(g.heap.front() >> kIndexBits) >= kChoosable) return -1;
    const int j = heldSegment(g.heap.front());
    g.heapPosition[static_cast<size_t>(j)] = -1;
    const uint64_t last = g.heap.back();
    g.heap.pop_back();
    if (!g.heap.empty()) {
        g.heap[0] = last;
        siftDown(g, 0);
    }
    return j;
}

}  // namespace

SearchResult referenceSearch(MapData& map, AutorouteState& state, WorldPoint start, int s0, int s1,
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

SearchResult autorouteSearch(MapData& map, AutorouteState& state, WorldPoint start, int s0, int s1,
                             AutorouteHooks& hooks) {
    if (!startSearch(map, state, start, s0, hooks)) return SearchResult::NoStreets;
    FastSearchScratch& fast = state.fast;
    fast.graph.update(map);
    std::fill(fast.candidate.begin(), fast.candidate.end(), 0);
    for (int k = 0; k < state.candidateCount; ++k)
        fast.candidate[static_cast<size_t>(state.candidates[static_cast<size_t>(k)])] = 1;
    fast.heap.clear();
    std::fill(fast.heapPosition.begin(), fast.heapPosition.end(), -1);
    expandNeighbours(map, state, s0, hooks);
    int iterations = 1;
    for (int next; (next = nextFromHeap(fast)) != -1;) {
        expandNeighbours(map, state, next, hooks);
        ++iterations;
        if (afterExpansion(state, iterations, hooks)) return SearchResult::Stopped;
    }
    return finish(state, s1);
}

}  // namespace tolvane
