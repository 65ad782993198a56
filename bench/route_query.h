// The whole autoroute query as the program answers it, from one point to
// another: both ends snapped to their streets (within 2000 map units), the
// search rectangle first offered around the two points marked, the
// search, the trace back from the destination and the route nodes.
#pragma once
#include <memory>
#include <random>
#include <vector>

#include "route/autoroute.h"
#include "route/autoroute_trips.h"

namespace tolvane::test {

// True when it found its way; the snapped ends into `ends` when given.
inline bool wholeQuery(MapData& map, AutorouteState& state, WorldPoint from, WorldPoint to, AutorouteHooks& hooks,
                       WorldPoint* ends = nullptr) {
    constexpr int kTolerance = 2000;
    WorldPoint start, destination;
    MeetingGraph* const graph = &state.fast.graph;
    const int s0 = snap_to_street(map, from.x, from.y, kTolerance, start, hooks, graph);
    const int s1 = snap_to_street(map, to.x, to.y, kTolerance, destination, hooks, graph);
    if (s0 < 0 || s1 < 0) return false;
    if (ends) ends[0] = start, ends[1] = destination;
    state.segmentsEvaluated = markSearchArea(map, firstSearchSquare(map, from, to, graph).area(), graph);
    if (autorouteSearch(map, state, start, s0, s1, hooks) != SearchResult::Reached) return false;
    WorldPoint cursor = destination;
    return tracePath(map, state, cursor, s1, hooks) && buildRouteNodes(map, state, cursor, hooks);
}

// The random town at capacity (4001 segments), every street shown, the
// meeting graph built, and random pairs of points in it that find their way.
struct QueryTown {
    struct Pair {
        WorldPoint from, to;
    };
    std::unique_ptr<MapData> map = std::make_unique<MapData>();
    std::unique_ptr<AutorouteState> state = std::make_unique<AutorouteState>();
    std::vector<Pair> pairs;

    explicit QueryTown(size_t pairCount) {
        makeRandomTown(*map, kMaxSegments, 4001);
        map->showType = {true, true, true};
        applyTypeFilter(*map);
        state->weights = typeWeights(map->parameters);
        state->fast.graph.update(*map);
        std::mt19937 rng(34);
        auto coordinate = [&] { return static_cast<int16_t>(std::uniform_int_distribution<int>(1000, 31000)(rng)); };
        AutorouteHooks quiet;
        while (pairs.size() < pairCount) {
            const Pair pair{{coordinate(), coordinate()}, {coordinate(), coordinate()}};
            if (wholeQuery(*map, *state, pair.from, pair.to, quiet)) pairs.push_back(pair);
        }
    }
};

}  // namespace tolvane::test
