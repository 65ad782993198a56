// The autoroute search on a random town at capacity: 4001 segments, every
// highway and side street a candidate (the search rectangle is the whole
// world), from one corner of the town to the other.
//
//   BM_AutorouteReferenceAgainstFast: both searches in one run, each timed,
//     the results compared (costs, predecessors, entry points, settled bits,
//     drawing, countdown and polls); counters reference_ms, fast_ms and
//     their ratio.
//   BM_AutorouteReference / BM_AutorouteFast: each search alone.
//   BM_AutorouteTripsAtCapacity: 20 random trips (random rectangles, all
//     streets or the highways only, tracing and Alter) compared as the
//     equivalence test does, at capacity.
//   BM_BoostDijkstra: a plain Dijkstra of Boost.Graph over the same segment
//     graph (the segments that meet, each edge weighted with the cost from
//     the segment's first end to the meeting point), the graph built
//     beforehand: the yardstick.
//   BM_BoostDijkstraWithGraph: the same, with the graph built in the run
//     from the meeting tests (the segments sorted by their boxes' left edge,
//     neighbours swept).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "display/geometry.h"
#include "route/autoroute.h"
#include "route/autoroute_trips.h"

namespace {

using namespace tolvane;

constexpr unsigned kSeed = 4001;

struct CapacityTown {
    CapacityTown() {
        test::makeRandomTown(*twins.map[0], kMaxSegments, kSeed);
        test::makeRandomTown(*twins.map[1], kMaxSegments, kSeed);
    }
    // Every street shown and inside the rectangle, the ends snapped.
    void prepare() {
        for (int k = 0; k < 2; ++k) {
            MapData& map = *twins.map[k];
            AutorouteState& state = *twins.state[k];
            map.showType = {true, true, true};
            applyTypeFilter(map);
            state.weights = type_weights(map.parameters);
            test::RecordingHooks quiet;
            s0 = snap_to_street(map, 1500, 1500, 2000, start, quiet);
            s1 = snap_to_street(map, 30500, 30500, 2000, end, quiet);
            state.segmentsEvaluated = mark_search_area(map, {0, 0, 32000, 32000});
        }
    }
    MapData& map(int k) { return *twins.map[k]; }
    AutorouteState& state(int k) { return *twins.state[k]; }
    test::TwinTowns twins;
    int s0 = -1, s1 = -1;
    WorldPoint start, end;
};

CapacityTown& town() {
    static CapacityTown t;
    t.prepare();
    return t;
}

double millisecondsOf(auto&& run) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_AutorouteReferenceAgainstFast(benchmark::State& state) {
    CapacityTown& t = town();
    double reference = 0, fast = 0;
    for (auto _ : state) {
        test::RecordingHooks hooks[2];
        SearchResult result[2];
        reference += millisecondsOf([&] { result[0] = reference_search(t.map(0), t.state(0), t.start, t.s0, t.s1, hooks[0]); });
        fast += millisecondsOf([&] { result[1] = autoroute_search(t.map(1), t.state(1), t.start, t.s0, t.s1, hooks[1]); });
        if (result[0] != result[1] || result[0] != SearchResult::Reached || t.state(0).bestCost != t.state(1).bestCost ||
            t.state(0).predecessor != t.state(1).predecessor || t.state(0).entryX != t.state(1).entryX ||
            t.state(0).entryY != t.state(1).entryY || hooks[0].log.str() != hooks[1].log.str()) {
            state.SkipWithError("the searches differ");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["candidates"] = t.state(1).candidateCount;
    state.counters["reference_ms"] = reference / n;
    state.counters["fast_ms"] = fast / n;
    state.counters["ratio"] = reference / fast;
}
BENCHMARK(BM_AutorouteReferenceAgainstFast)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutorouteReference(benchmark::State& state) {
    CapacityTown& t = town();
    AutorouteHooks quiet;
    for (auto _ : state) benchmark::DoNotOptimize(reference_search(t.map(0), t.state(0), t.start, t.s0, t.s1, quiet));
}
BENCHMARK(BM_AutorouteReference)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutorouteFast(benchmark::State& state) {
    CapacityTown& t = town();
    AutorouteHooks quiet;
    for (auto _ : state) benchmark::DoNotOptimize(autoroute_search(t.map(1), t.state(1), t.start, t.s0, t.s1, quiet));
    state.counters["candidates"] = t.state(1).candidateCount;
}
BENCHMARK(BM_AutorouteFast)->Unit(benchmark::kMicrosecond);

void BM_AutorouteTripsAtCapacity(benchmark::State& state) {
    CapacityTown& t = town();
    for (auto _ : state) {
        std::mt19937 rng(kSeed);
        for (int trip = 0; trip < 20; ++trip) {
            std::mt19937 alterRng(static_cast<unsigned>(trip));
            if (!test::compareTrip(t.twins, test::randomTrip(rng), alterRng).empty()) {
                state.SkipWithError("a trip differs");
                return;
            }
        }
    }
}
BENCHMARK(BM_AutorouteTripsAtCapacity)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- The yardstick -----------------------------------------------------------

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int32_t>>;

struct Edge {
    int from, to;
    int32_t weight;
};

// Every ordered pair of candidates that meet, found by sweeping the
// candidates sorted by their boxes' left edges.
void meetingEdges(const MapData& map, const AutorouteState& s, std::vector<Edge>& edges) {
    edges.clear();
    std::vector<int> order(s.candidates.begin(), s.candidates.begin() + s.candidateCount);
    auto left = [&](int i) { return std::min(map.segments[static_cast<size_t>(i)].x1, map.segments[static_cast<size_t>(i)].x2); };
    auto right = [&](int i) { return std::max(map.segments[static_cast<size_t>(i)].x1, map.segments[static_cast<size_t>(i)].x2); };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return left(a) < left(b); });
    auto add = [&](int a, int b) {
        WorldPoint at;
        const StreetSegment& sa = map.segments[static_cast<size_t>(a)];
        if (segments_meet(lineOf(sa), lineOf(map.segments[static_cast<size_t>(b)]), at))
            edges.push_back({a, b, travel_cost(sa, point_distance(sa.x1, sa.y1, at.x, at.y), s.weights)});
    };
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t k = i + 1; k < order.size() && left(order[k]) <= right(order[i]) + 2; ++k) {
            add(order[i], order[k]);
            add(order[k], order[i]);
        }
}

Graph graphOf(const std::vector<Edge>& edges) {
    Graph g(kAutorouteSlots);
    for (const Edge& e : edges) boost::add_edge(static_cast<size_t>(e.from), static_cast<size_t>(e.to), e.weight, g);
    return g;
}

void dijkstra(const Graph& g, int source, std::vector<int32_t>& distance, std::vector<size_t>& predecessor) {
    boost::dijkstra_shortest_paths(
        g, static_cast<size_t>(source),
        boost::predecessor_map(boost::make_iterator_property_map(predecessor.begin(), boost::get(boost::vertex_index, g)))
            .distance_map(boost::make_iterator_property_map(distance.begin(), boost::get(boost::vertex_index, g))));
}

void BM_BoostDijkstra(benchmark::State& state) {
    CapacityTown& t = town();
    AutorouteHooks quiet;
    autoroute_search(t.map(1), t.state(1), t.start, t.s0, t.s1, quiet);  // the candidate list
    std::vector<Edge> edges;
    meetingEdges(t.map(1), t.state(1), edges);
    const Graph g = graphOf(edges);
    std::vector<int32_t> distance(kAutorouteSlots);
    std::vector<size_t> predecessor(kAutorouteSlots);
    for (auto _ : state) {
        dijkstra(g, t.s0, distance, predecessor);
        benchmark::DoNotOptimize(distance.data());
    }
    state.counters["edges"] = static_cast<double>(edges.size());
}
BENCHMARK(BM_BoostDijkstra)->Unit(benchmark::kMicrosecond);

void BM_BoostDijkstraWithGraph(benchmark::State& state) {
    CapacityTown& t = town();
    AutorouteHooks quiet;
    autoroute_search(t.map(1), t.state(1), t.start, t.s0, t.s1, quiet);  // the candidate list
    std::vector<Edge> edges;
    std::vector<int32_t> distance(kAutorouteSlots);
    std::vector<size_t> predecessor(kAutorouteSlots);
    for (auto _ : state) {
        meetingEdges(t.map(1), t.state(1), edges);
        const Graph g = graphOf(edges);
        dijkstra(g, t.s0, distance, predecessor);
        benchmark::DoNotOptimize(distance.data());
    }
}
BENCHMARK(BM_BoostDijkstraWithGraph)->Unit(benchmark::kMicrosecond);

}  // namespace
