// The autoroute search on a random town at capacity: 4001 segments, every
// highway and side street a candidate (the search rectangle is the whole
// world), from one corner of the town to the other. The searches run with
// hooks that do nothing unless a benchmark says it draws.
//
//   BM_AutorouteReferenceAgainstFast: both searches in one run, each timed,
//     the results compared (costs, predecessors, entry points, settled bits,
//     drawing, countdown and polls); counters reference_ms, fast_ms and
//     their ratio (the goal: 100 or more).
//   BM_AutorouteFastAgainstBoost: the fast search on the meeting graph kept
//     from an earlier run against a plain Dijkstra of Boost.Graph on the
//     same graph built beforehand (the candidates, the meetings between
//     them, each edge weighted with the cost from the segment's first end to
//     the meeting point), alternately in one run; counters fast_us,
//     boost_us and fast / boost (the goal: 2 or less).
//   BM_AutorouteWholeRunAgainstBoost: the same with each graph built in the
//     run from the segments' ends: the fast search with its meeting graph
//     forgotten, Boost with the meeting graph built by the same tests and
//     then its own graph; counters and ratio as above.
//   BM_AutorouteReference, BM_AutorouteFast, BM_BoostDijkstra: each alone.
//   BM_MeetingGraph: the meeting graph built from the segments' ends; and
//     the check that finds it still current.
//   BM_AutorouteFastDrawing: the fast search as the program runs it, each
//     reached segment drawn on an EGA screen and the countdown written (ESC
//     never pressed): the search's drawing, not part of the comparisons.
//   BM_AutorouteTripsAtCapacity: 20 random trips (random rectangles, all
//     streets or the highways only, tracing and Alter) compared as the
//     equivalence test does, at capacity.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "display/geometry.h"
#include "display/map_view.h"
#include "display/screen.h"
#include "display/video_layer.h"
#include "mapdata/format_text.h"
#include "pc/machine.h"
#include "route/autoroute.h"
#include "route/autoroute_trips.h"
#include "route/route_drawing.h"
#include "support/headless_pc.h"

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
            state.weights = typeWeights(map.parameters);
            test::RecordingHooks quiet;
            s0 = snap_to_street(map, 1500, 1500, 2000, start, quiet);
            s1 = snap_to_street(map, 30500, 30500, 2000, end, quiet);
            state.segmentsEvaluated = markSearchArea(map, {0, 0, 32000, 32000});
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
        reference +=
            millisecondsOf([&] { result[0] = referenceSearch(t.map(0), t.state(0), t.start, t.s0, t.s1, hooks[0]); });
        fast +=
            millisecondsOf([&] { result[1] = autorouteSearch(t.map(1), t.state(1), t.start, t.s0, t.s1, hooks[1]); });
        if (result[0] != result[1] || result[0] != SearchResult::Reached ||
            t.state(0).bestCost != t.state(1).bestCost || t.state(0).predecessor != t.state(1).predecessor ||
            t.state(0).entryX != t.state(1).entryX || t.state(0).entryY != t.state(1).entryY ||
            hooks[0].log.str() != hooks[1].log.str()) {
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
    for (auto _ : state) benchmark::DoNotOptimize(referenceSearch(t.map(0), t.state(0), t.start, t.s0, t.s1, quiet));
}
BENCHMARK(BM_AutorouteReference)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutorouteFast(benchmark::State& state) {
    CapacityTown& t = town();
    AutorouteHooks quiet;
    for (auto _ : state) benchmark::DoNotOptimize(autorouteSearch(t.map(1), t.state(1), t.start, t.s0, t.s1, quiet));
    state.counters["candidates"] = t.state(1).candidateCount;
}
BENCHMARK(BM_AutorouteFast)->Unit(benchmark::kMicrosecond);

void BM_MeetingGraph(benchmark::State& state) {
    CapacityTown& t = town();
    // A graph of its own each time to build it from nothing, else one kept.
    auto graph = std::make_unique<MeetingGraph>();
    const bool rebuild = state.range(0) != 0;
    for (auto _ : state) {
        if (rebuild) graph = std::make_unique<MeetingGraph>();
        benchmark::DoNotOptimize(graph->update(t.map(1)));
    }
    state.counters["meetings"] = static_cast<double>(graph->size());
}
BENCHMARK(BM_MeetingGraph)->Arg(1)->Arg(0)->ArgName("build")->Unit(benchmark::kMicrosecond);

// The search as the program draws it: each reached segment as a thin route
// line on an EGA screen showing the whole town, the countdown on the status
// row.
class DrawingHooks : public AutorouteHooks {
public:
    DrawingHooks() : machine_(test::headlessFast()), screen_(machine_, AdapterKind::Ega) {
        set_graphics_mode(screen_);
        view_ = {0, 0, 32000, 32000, 0, 0, {16000, 16000}};
        normalize_view(view_, AdapterKind::Ega);
    }
    void reached(int segment) override {
        const StreetSegment& s = map->segments[static_cast<size_t>(segment)];
        draw_leg(screen_, view_, s.x1, s.y1, s.x2, s.y2, kThinLegs);
    }
    void countdown(int remaining) override {
        set_text_cursor(screen_, 24, 65);
        write_text_attr(screen_, formatText("time:[%6d]", remaining), 7);
    }
    const MapData* map = nullptr;

private:
    pc::Machine machine_;
    Screen screen_;
    MapView view_;
};

void BM_AutorouteFastDrawing(benchmark::State& state) {
    CapacityTown& t = town();
    DrawingHooks hooks;
    hooks.map = &t.map(1);
    for (auto _ : state) benchmark::DoNotOptimize(autorouteSearch(t.map(1), t.state(1), t.start, t.s0, t.s1, hooks));
}
BENCHMARK(BM_AutorouteFastDrawing)->Unit(benchmark::kMicrosecond);

void BM_AutorouteTripsAtCapacity(benchmark::State& state) {
    // A town of its own: both copies start from the same search state (a
    // search leaves the entry points of the segments it did not reach as
    // they were).
    CapacityTown t;
    for (auto _ : state) {
        std::mt19937 rng(kSeed);
        for (int trip = 0; trip < 20; ++trip) {
            std::mt19937 alterRng(static_cast<unsigned>(trip));
            const std::string differs = test::compareTrip(t.twins, test::randomTrip(rng), alterRng);
            if (!differs.empty()) {
                state.SkipWithError(("trip " + std::to_string(trip) + " differs: " + differs).c_str());
                return;
            }
        }
    }
}
BENCHMARK(BM_AutorouteTripsAtCapacity)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- The yardstick -----------------------------------------------------------

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int32_t>>;

// The segment graph of the run's candidates: every meeting between two of
// them, weighted with the cost from the first segment's first end to the
// meeting point.
Graph graphOf(const MapData& map, const AutorouteState& s, const MeetingGraph& meetings) {
    Graph g(kAutorouteSlots);
    std::vector<bool> candidate(kAutorouteSlots);
    for (int k = 0; k < s.candidateCount; ++k)
        candidate[static_cast<size_t>(s.candidates[static_cast<size_t>(k)])] = true;
    for (int k = 0; k < s.candidateCount; ++k) {
        const int a = s.candidates[static_cast<size_t>(k)];
        const StreetSegment& sa = map.segments[static_cast<size_t>(a)];
        for (const Meeting& m : meetings.of(a))
            if (candidate[static_cast<size_t>(m.segment)])
                boost::add_edge(static_cast<size_t>(a), static_cast<size_t>(m.segment),
                                travelCost(sa, point_distance(sa.x1, sa.y1, m.at.x, m.at.y), s.weights), g);
    }
    return g;
}

struct Dijkstra {
    std::vector<int32_t> distance = std::vector<int32_t>(kAutorouteSlots);
    std::vector<size_t> predecessor = std::vector<size_t>(kAutorouteSlots);
    void operator()(const Graph& g, int source) {
        boost::dijkstra_shortest_paths(
            g, static_cast<size_t>(source),
            boost::predecessor_map(
                boost::make_iterator_property_map(predecessor.begin(), boost::get(boost::vertex_index, g)))
                .distance_map(boost::make_iterator_property_map(distance.begin(), boost::get(boost::vertex_index, g))));
        benchmark::DoNotOptimize(distance.data());
    }
};

// The town searched once: the candidates flagged and the meeting graph built.
CapacityTown& searchedTown() {
    CapacityTown& t = town();
    AutorouteHooks quiet;
    autorouteSearch(t.map(1), t.state(1), t.start, t.s0, t.s1, quiet);
    return t;
}

void BM_BoostDijkstra(benchmark::State& state) {
    CapacityTown& t = searchedTown();
    const Graph g = graphOf(t.map(1), t.state(1), t.state(1).fast.graph);
    Dijkstra dijkstra;
    for (auto _ : state) dijkstra(g, t.s0);
    state.counters["edges"] = static_cast<double>(boost::num_edges(g));
}
BENCHMARK(BM_BoostDijkstra)->Unit(benchmark::kMicrosecond);

void reportPair(benchmark::State& state, double fast, double boost) {
    const double n = static_cast<double>(state.iterations());
    state.counters["fast_us"] = fast / n;
    state.counters["boost_us"] = boost / n;
    state.counters["fast/boost"] = fast / boost;
}

double microsecondsOf(auto&& run) { return 1000 * millisecondsOf(run); }

void BM_AutorouteFastAgainstBoost(benchmark::State& state) {
    CapacityTown& t = searchedTown();
    const Graph g = graphOf(t.map(1), t.state(1), t.state(1).fast.graph);
    Dijkstra dijkstra;
    AutorouteHooks quiet;
    double fast = 0, boost = 0;
    for (auto _ : state) {
        fast += microsecondsOf(
            [&] { benchmark::DoNotOptimize(autorouteSearch(t.map(1), t.state(1), t.start, t.s0, t.s1, quiet)); });
        boost += microsecondsOf([&] { dijkstra(g, t.s0); });
    }
    reportPair(state, fast, boost);
}
BENCHMARK(BM_AutorouteFastAgainstBoost)->Unit(benchmark::kMicrosecond);

void BM_AutorouteWholeRunAgainstBoost(benchmark::State& state) {
    CapacityTown& t = searchedTown();
    MeetingGraph meetings;
    Dijkstra dijkstra;
    AutorouteHooks quiet;
    double fast = 0, boost = 0;
    for (auto _ : state) {
        t.state(1).fast.graph = MeetingGraph();
        fast += microsecondsOf(
            [&] { benchmark::DoNotOptimize(autorouteSearch(t.map(1), t.state(1), t.start, t.s0, t.s1, quiet)); });
        meetings = MeetingGraph();
        boost += microsecondsOf([&] {
            meetings.update(t.map(1));
            dijkstra(graphOf(t.map(1), t.state(1), meetings), t.s0);
        });
    }
    reportPair(state, fast, boost);
}
BENCHMARK(BM_AutorouteWholeRunAgainstBoost)->Unit(benchmark::kMicrosecond);

}  // namespace
