// The automatic route search: the least-time search over the street
// segments inside a search rectangle, from the street nearest the route's
// last node to the street nearest the cursor, and the route nodes traced
// back through its search tree.
//
// The graph is implicit: every highway and side street that is shown and
// crosses the search rectangle is a vertex, and two of them are joined where
// segments_meet finds that they meet. A segment is reached at a point (its
// entry) with a cost in travel-time units of the slowest street type; it is
// expanded from that point to every segment it meets.
//
// Two searches give the same result in every respect: referenceSearch
// scans for the next segment and tests every candidate against it (about n
// squared meeting tests for n candidates); autorouteSearch takes the
// neighbours from the meeting graph of the map's segments, built once and
// kept while the segments' ends stay the same, and the next segment from a
// binary heap, with the same costs, predecessors, entry points, countdown
// and keyboard polls. The program runs the second. The two traces of the
// path likewise: referenceTrace tests every candidate at each step,
// tracePath takes the segments meeting the step's one from the same graph.
// Snapping, the first search square's count and the rectangle's marks
// look at every segment without the graph, and with it only at those
// whose boxes (kept with the graph) reach the square, with the same
// results.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mapdata/int_math.h"
#include "mapdata/map_data.h"
#include "route/meeting_graph.h"

namespace tolvane {

// One entry for every segment the map may hold, and one to spare.
inline constexpr int kAutorouteSlots = kMaxSegments + 1;
// The cost of a segment not reached.
inline constexpr int32_t kUnreachedCost = 2000000000;
// The largest cost a reached segment can have: a cost beyond the 32-bit
// range is held here.
inline constexpr int32_t kLargestReachedCost = 1999999999;

struct SearchArea {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const SearchArea&, const SearchArea&) = default;
};

// The cost factors of a highway (w0) and a side street (w1): the speed of
// the slowest type over their own.
struct TypeWeights {
    double w0 = 1.0;
    double w1 = 1.0;
};

// The reached segments waiting to be expanded, the one of lowest cost
// first and of lowest index on a tie: a binary heap of (cost, segment)
// keys, each segment held once, where its key stands kept by segment.
class SearchQueue {
public:
    SearchQueue();
    void clear();
    // The segment held with this cost: added, or its key lowered to it (a
    // segment held is only ever pushed again more cheaply).
    void push(int32_t cost, int segment);
    // False when empty; else the first key, taken out.
    bool pop(int32_t& cost, int& segment);

private:
    void place(size_t at, uint64_t key);
    std::vector<uint64_t> heap_;  // (cost << 13 | segment), smallest first
    std::vector<int16_t> at_;     // each segment's place in heap_, -1 when not held
};

// The working store of autorouteSearch and tracePath, allocated once: the
// meeting graph of the map's segments (kept between runs while the
// segments' ends stay the same); for the search the best cost of each
// candidate with -1 for every other segment, and the queue of reached
// segments; for the trace the candidates as flags by segment.
struct FastSearchScratch {
    FastSearchScratch();
    MeetingGraph graph;
    std::vector<int32_t> reach;
    SearchQueue queue;
    std::vector<uint8_t> candidate;
};

struct AutorouteState {
    AutorouteState();

    // The search tree of the last run, indexed by segment.
    std::array<int32_t, kAutorouteSlots> bestCost;
    std::array<int16_t, kAutorouteSlots> predecessor;
    std::array<int16_t, kAutorouteSlots> entryX{};
    std::array<int16_t, kAutorouteSlots> entryY{};

    // The segments inside the search rectangle, in index order.
    std::array<int16_t, kAutorouteSlots> candidates{};
    int candidateCount = 0;
    // The traced path: the destination's segment first, the start's last,
    // then -1. Kept apart from the candidates, which Alter traces again.
    std::array<int16_t, kAutorouteSlots + 2> path{};
    int pathLength = 0;

    SearchArea searchArea;
    int segmentsEvaluated = 0;
    // The route's node count right after the snapped start was appended;
    // below 1: no run yet.
    int routeCountAtRun = -1;
    WorldPoint startMark{-1, -1};
    int freewaysOnly = 0;
    TypeWeights weights;

    FastSearchScratch fast;
};

// What the searches report on the way and ask the keyboard. The program
// draws and polls; tests record.
class AutorouteHooks {
public:
    virtual ~AutorouteHooks() = default;
    // A segment reached (or reached more cheaply): drawn as the search spreads.
    virtual void reached(int /*segment*/) {}
    // Every tenth expansion: the number of candidates left to expand.
    virtual void countdown(int /*remaining*/) {}
    // The keyboard polled without waiting: true for ESC.
    virtual bool escape() { return false; }
    // A piece of the traced path, drawn as tracing goes.
    virtual void piece(WorldPoint /*from*/, WorldPoint /*to*/) {}
    // A route node built from the path.
    virtual void node(int16_t /*x*/, int16_t /*y*/, int16_t /*segment*/) {}
};

// Every segment unsettled and unreached (settled bit cleared, cost
// unreached, no predecessor): at start-up, on reading a street file and at
// the start of each search.
void resetAutorouteSegments(MapData& map, AutorouteState& state);
// No run yet: no segments evaluated, no route count at run, no start mark.
void resetAutorouteRun(AutorouteState& state);

// w0 and w1 from the route settings, with each speed held at 1.0 or more.
TypeWeights typeWeights(const MapParameters& parameters);
// Map units from one point to the other: |dx| or |dy| along an axis, else
// the whole part of the straight distance.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
inline int32_t point_distance(int x1, int y1, int x2, int y2) {
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    const int64_t dy = static_cast<int64_t>(y2) - y1;
    if (dy == 0) return static_cast<int32_t>(dx < 0 ? -dx : dx);
    if (dx == 0) return static_cast<int32_t>(dy < 0 ? -dy : dy);
    // A root is never negative nor NaN: only the top of the range to hold.
    const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    return d < 2147483647.0 ? static_cast<int32_t>(d) : INT32_MAX;
}
// The cost of travelling along one segment, its factors taken once for
// costing many distances on it: by its type's weight, then by 1 + 0.05 x
// its letter class (highways and side streets; other types cost the
// distance), each product truncated, and held at kLargestReachedCost when
// it leaves the 32-bit range.
struct TravelRate {
    bool weighted = false;
    double weight = 1.0;
    double letter = 1.0;
    int32_t cost(int32_t distance) const { return weighted ? scaled(scaled(distance, weight), letter) : distance; }
    static int32_t scaled(int32_t c, double factor) {
        const double product = static_cast<double>(c) * factor;
        if (!(product < 2147483648.0)) return kLargestReachedCost;  // NaN too
        return product > -2147483648.0 ? static_cast<int32_t>(product) : INT32_MIN;
    }
};
inline TravelRate travelRate(const StreetSegment& segment, const TypeWeights& weights) {
    const int type = segment.typeNumber();
    if (type > 1) return {};
    return {true, type == 0 ? weights.w0 : weights.w1, 1 + 0.05 * segment.letterClass()};
}
// The cost of travelling `distance` map units along the segment.
int32_t travelCost(const StreetSegment& segment, int32_t distance, const TypeWeights& weights);
// a + b, held at kLargestReachedCost when the sum leaves the 32-bit range.
inline int32_t addCosts(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return sum > INT32_MAX ? kLargestReachedCost : static_cast<int32_t>(sum);
}

// The scans below look at every segment that may cross their square: with
// `graph` (brought up to date first) only those whose boxes reach the
// square, without it every segment (the yardstick); the results are the
// same.
//
// The number of shown highways and side streets crossing the square
// x +- e, y +- e (edges held to 0..32000).
int countStreetsInSquare(const MapData& map, int x, int y, int e, MeetingGraph* graph = nullptr);
// The search rectangle offered first: the square around the start and the
// destination, its half side 1.2 times half their larger distance along an
// axis, doubled when fewer than 20 streets cross it.
struct SearchSquare {
    int cx = 0, cy = 0, half = 0;
    SearchArea area() const;  // its edges held to 0..32000
};
SearchSquare firstSearchSquare(const MapData& map, WorldPoint start, WorldPoint destination,
                               MeetingGraph* graph = nullptr);
// Clears the rectangle mark (connectedMark) of every segment and sets it on
// every shown highway and side street crossing the area; their number.
int markSearchArea(MapData& map, const SearchArea& area, MeetingGraph* graph = nullptr);

// The street nearest (x, y) among the shown highways and side streets near
// it: squares from `tolerance` halved while more than ten streets cross
// them; none found: a square of 1.5 and then 2 times the last size. The
// index (the first on a tie) and its nearest point, or -1 (none, or ESC).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int snap_to_street(MapData& map, int16_t x, int16_t y, int tolerance, WorldPoint& nearest, AutorouteHooks& hooks,
                   MeetingGraph* graph = nullptr);

enum class SearchResult {
    Reached,    // the destination segment has a predecessor
    Unreached,  // the search ended without reaching it
    Stopped,    // ESC
    NoStreets,  // the map holds no segment
};

// The search from the point (sx, sy) on segment s0 to segment s1 over the
// segments marked inside the search rectangle: fills the candidate list,
// resets every segment and spreads from s0 until no reached candidate is
// left to expand: the next segment by a scan over all of them, every
// candidate tested against it. Kept as the yardstick.
SearchResult referenceSearch(MapData& map, AutorouteState& state, WorldPoint start, int s0, int s1,
                             AutorouteHooks& hooks);
// The same search, fast: the same arrays, settled bits, hook calls and
// result as referenceSearch. The neighbours come from the meeting graph
// (brought up to date first), the next segment from a heap.
SearchResult autorouteSearch(MapData& map, AutorouteState& state, WorldPoint start, int s0, int s1,
                             AutorouteHooks& hooks);

// Traces the kept search tree back from segment d, entered at its point
// nearest the map cursor (`cursor` moves there), to the start; the path
// into state.path. False when d is unreached, on ESC, or when the chain
// runs longer than the candidates could make it. Each step tests every
// candidate against the segment it stands on. Kept as the yardstick.
bool referenceTrace(MapData& map, AutorouteState& state, WorldPoint& cursor, int d, AutorouteHooks& hooks);
// The same trace, fast: the same path, cursor, hook calls and result as
// referenceTrace, each step's candidates taken from the segments the
// meeting graph (brought up to date first) lists as meeting it.
bool tracePath(MapData& map, AutorouteState& state, WorldPoint& cursor, int d, AutorouteHooks& hooks);
// The route nodes of the traced path through hooks.node: one where each
// segment meets the next, then one at `cursor` on the destination's
// segment. False (and no cursor node) when two segments of the path do not
// meet or on ESC.
bool buildRouteNodes(const MapData& map, const AutorouteState& state, WorldPoint cursor, AutorouteHooks& hooks);

}  // namespace tolvane
