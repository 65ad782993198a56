// The two searches of route/autoroute.h. Both share the start (candidate
// list, reset, the start segment expanded), the relaxation of one meeting
// and the countdown; they differ in how the neighbours of a segment and the
// next segment to expand are found.
#include <algorithm>
#include <cmath>
#include <span>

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
// the start segment entered at the start point with cost 0. In the same
// pass over the segments the fast search (kFast) brings the meeting graph
// up to date and sets `reach`: the cost of an unreached segment for each
// candidate, -1 for every other segment.
template <bool kFast>
bool startSearch(MapData& map, AutorouteState& state, WorldPoint start, int s0, AutorouteHooks& hooks) {
    constexpr uint16_t kCandidate = StreetSegment::kShown | StreetSegment::kConnectedMark;
    state.candidateCount = 0;
    if (map.segmentCount == 0) return false;
    // Each segment is written at the list's end and kept there when it is
    // a candidate: no branch on the flags (the entry past the list's end
    // is overwritten or left unread).
    int16_t* const candidates = state.candidates.data();
    int32_t* const reach = state.fast.reach.data();
    int i = 0, count = 0;
    auto visit = [&](StreetSegment& s) {
        const bool candidate = (s.flags & kCandidate) == kCandidate;
        candidates[count] = static_cast<int16_t>(i);
        count += candidate;
        if constexpr (kFast) reach[i] = candidate ? kUnreachedCost : -1;
        s.setNameMatchMark(false);
        ++i;
    };
    if constexpr (kFast)
        state.fast.graph.update(map, visit);
    else
        for (int k = 0; k < map.segmentCount; ++k) visit(segmentAt(map, k));
    state.candidateCount = count;
    state.bestCost.fill(kUnreachedCost);
    state.predecessor.fill(-1);
    state.entryX[static_cast<size_t>(s0)] = start.x;
    state.entryY[static_cast<size_t>(s0)] = start.y;
    state.predecessor[static_cast<size_t>(s0)] = -1;
    state.bestCost[static_cast<size_t>(s0)] = 0;
    hooks.reached(s0);
    return true;
}

// Segment j takes cost c, entered at `at` from s, and is drawn.
void take(AutorouteState& state, int s, int j, WorldPoint at, int32_t c, AutorouteHooks& hooks) {
    state.entryX[static_cast<size_t>(j)] = at.x;
    state.entryY[static_cast<size_t>(j)] = at.y;
    state.predecessor[static_cast<size_t>(j)] = static_cast<int16_t>(s);
    state.bestCost[static_cast<size_t>(j)] = c;
    hooks.reached(j);
}

// Segment j met by the expanded segment s at `at`, s entered at `entry`
// with cost c0 and costed by `rate`: j takes the cost through s when it is
// lower than its own (settled segments too). True when j was updated.
bool relax(AutorouteState& state, const TravelRate& rate, int s, WorldPoint entry, int32_t c0, int j, WorldPoint at,
           AutorouteHooks& hooks) {
    const int32_t c = addCosts(c0, rate.cost(point_distance(entry.x, entry.y, at.x, at.y)));
    const int32_t best = state.bestCost[static_cast<size_t>(j)];
    if (!(best > c || best < 0)) return false;
    take(state, s, j, at, c, hooks);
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

// With no factor below zero a cost through a segment is never below the
// segment's own, so the segments come out of the search in the order of
// their costs, and one settled never takes a lower cost again: a heap of
// (cost, segment) keys gives the scan's choice, the first index on a tie.
// A segment reached more cheaply while held has its key lowered.
bool costsNeverFall(const TypeWeights& w) { return w.w0 >= 0 && w.w1 >= 0; }

constexpr uint64_t kIndexMask = (1u << kIndexBits) - 1;

}  // namespace

SearchQueue::SearchQueue() : at_(kAutorouteSlots, -1) {}

inline void SearchQueue::place(size_t at, uint64_t key) {
    heap_[at] = key;
    at_[key & kIndexMask] = static_cast<int16_t>(at);
}

inline void SearchQueue::clear() {
    for (const uint64_t key : heap_) at_[key & kIndexMask] = -1;
    heap_.clear();
}

inline void SearchQueue::push(int32_t cost, int segment) {
    const uint64_t key = static_cast<uint64_t>(cost) << kIndexBits | static_cast<uint64_t>(segment);
    const int16_t held = at_[static_cast<size_t>(segment)];
    size_t i = 0;
    if (held >= 0) {
        i = static_cast<size_t>(held);
    } else {
        i = heap_.size();
        heap_.push_back(key);
    }
    while (i > 0) {
        const size_t parent = (i - 1) / 2;
        const uint64_t p = heap_[parent];
        if (p <= key) break;
        place(i, p);
        i = parent;
    }
    place(i, key);
}

inline bool SearchQueue::pop(int32_t& cost, int& segment) {
    if (heap_.empty()) return false;
    const uint64_t top = heap_[0];
    at_[top & kIndexMask] = -1;
    const uint64_t last = heap_.back();
    heap_.pop_back();
    const size_t n = heap_.size();
    if (n > 0) {
        // The hole left at the top goes down to the bottom, each time in
        // place of the smaller child; the last key then rises from there
        // (seldom far: it is one of the largest).
        const uint64_t* const h = heap_.data();
        size_t i = 0;
        for (size_t child; (child = 2 * i + 1) < n; i = child) {
            if (child + 1 < n) child += h[child + 1] < h[child];
            place(i, h[child]);
        }
        while (i > 0) {
            const size_t parent = (i - 1) / 2;
            if (h[parent] <= last) break;
            place(i, h[parent]);
            i = parent;
        }
        place(i, last);
    }
    cost = static_cast<int32_t>(top >> kIndexBits);
    segment = static_cast<int>(top & kIndexMask);
    return true;
}

namespace {

// point_distance between two points of the map: the root of a square is
// exact, so along an axis the one formula gives the same whole units, and
// the sum of squares of 16-bit differences is exact in a double.
int32_t distanceOnMap(WorldPoint a, WorldPoint b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

// With factors not below zero every product is in 0 .. 2^31 or NaN (an
// infinite factor times 0), so only the top of the range is held: the
// cost of TravelRate::cost in fewer steps.
int32_t scaledNonNegative(int32_t c, double factor) {
    const double product = static_cast<double>(c) * factor;
    return product < 2147483648.0 ? static_cast<int32_t>(product) : kLargestReachedCost;
}

// The candidates s meets, in index order. `reach` holds the best cost of
// each candidate and -1 for every other segment, so one test passes over
// the segments that are not candidates, those settled (never above s's
// cost) and those already as cheap as s. A run of meetings at a time: the
// ones left after that test are listed without a branch, then costed
// (their roots and products overlap), then each taken that is cheaper.
void expandNeighbours(MapData& map, AutorouteState& state, int s, AutorouteHooks& hooks) {
    constexpr size_t kRun = 16;
    FastSearchScratch& fast = state.fast;
    const WorldPoint entry = entryOf(state, s);
    const int32_t c0 = state.bestCost[static_cast<size_t>(s)];
    const TravelRate rate = travelRate(segmentAt(map, s), state.weights);
    int32_t* const reach = fast.reach.data();
    const std::span<const Meeting> meetings = fast.graph.of(s);
    const Meeting* open[kRun];
    int32_t cost[kRun];
    for (size_t first = 0; first < meetings.size(); first += kRun) {
        const size_t end = std::min(first + kRun, meetings.size());
        size_t n = 0;
        for (size_t k = first; k < end; ++k) {
            open[n] = &meetings[k];
            n += reach[static_cast<size_t>(meetings[k].segment)] > c0;
        }
        for (size_t k = 0; k < n; ++k) {
            const int32_t d = distanceOnMap(entry, open[k]->at);
            cost[k] =
                addCosts(c0, rate.weighted ? scaledNonNegative(scaledNonNegative(d, rate.weight), rate.letter) : d);
        }
        for (size_t k = 0; k < n; ++k) {
            const Meeting& m = *open[k];
            const auto j = static_cast<size_t>(m.segment);
            const int32_t c = cost[k];
            if (c >= reach[j]) continue;
            reach[j] = c;
            take(state, s, m.segment, m.at, c, hooks);
            fast.queue.push(c, m.segment);
        }
    }
    segmentAt(map, s).setNameMatchMark(true);
}

// The unsettled reached segment with the lowest cost, the lowest index on a
// tie, taken out of the queue; -1 when none is left.
int nextFromQueue(FastSearchScratch& fast) {
    int32_t cost = 0;
    int j = -1;
    return fast.queue.pop(cost, j) ? j : -1;
}

}  // namespace

SearchResult referenceSearch(MapData& map, AutorouteState& state, WorldPoint start, int s0, int s1,
                             AutorouteHooks& hooks) {
    if (!startSearch<false>(map, state, start, s0, hooks)) return SearchResult::NoStreets;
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
    if (!costsNeverFall(state.weights)) return referenceSearch(map, state, start, s0, s1, hooks);
    FastSearchScratch& fast = state.fast;
    if (!startSearch<true>(map, state, start, s0, hooks)) return SearchResult::NoStreets;
    fast.reach[static_cast<size_t>(s0)] = std::min(fast.reach[static_cast<size_t>(s0)], 0);
    fast.queue.clear();
    expandNeighbours(map, state, s0, hooks);
    int iterations = 1;
    for (int next; (next = nextFromQueue(fast)) != -1;) {
        expandNeighbours(map, state, next, hooks);
        ++iterations;
        if (afterExpansion(state, iterations, hooks)) return SearchResult::Stopped;
    }
    return finish(state, s1);
}

}  // namespace tolvane
