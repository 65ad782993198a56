// The whole autoroute query as the program answers it (bench/route_query.h)
// on the random town at capacity (4001 segments), over 32 random pairs of
// points that find their way.
//
//   BM_AutorouteQueryAgainstAStar: against an A* search of Boost.Graph on
//     the point graph of the same streets, built beforehand: a vertex at
//     every end of a highway or side street and at every point where two of
//     them meet, an edge each way between neighbouring points along a
//     segment weighted with the segment's cost of that stretch; the
//     straight-line distance times the cheapest cost factor as heuristic;
//     from the point nearest the snapped start to the point nearest the
//     snapped destination (both chosen beforehand), stopped there. Counters
//     query_us and astar_us (per pair) and ratio = query / A*; beside them
//     astar_unstopped_us and ratio_unstopped for A* run on over the whole
//     graph, as astar_search runs without a visitor that stops it (our
//     search, too, spreads over its whole rectangle: the tree it leaves is
//     shown and traced again to other destinations).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "point_network.h"
#include "route/autoroute.h"
#include "route/autoroute_trips.h"
#include "route_query.h"

namespace {

using namespace tolvane;

constexpr size_t kPairs = 32;

// The nearest points of the point graph to a pair's snapped ends.
struct Ends {
    size_t source = 0, goal = 0;
};

using PointGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, int32_t>>;

// The point graph of the shown highways and side streets, an edge each way.
struct Points {
    test::PointNetwork network;
    PointGraph graph;
    std::vector<WorldPoint>& at = network.points;
    double cheapest = 1.0;  // the lowest cost factor of a map unit

    Points(const MapData& map, const MeetingGraph& meetings, const TypeWeights& weights)
        : network(map, meetings, weights), graph(network.points.size()) {
        cheapest = std::min({1.0, weights.w0, weights.w1});
        for (const test::PointNetwork::Stretch& e : network.stretches) {
            boost::add_edge(e.a, e.b, e.cost, graph);
            boost::add_edge(e.b, e.a, e.cost, graph);
        }
    }
    size_t nearest(WorldPoint p) const { return network.nearest(p); }
};

struct GoalReached {};

class StopAtGoal : public boost::default_astar_visitor {
public:
    explicit StopAtGoal(size_t goal) : goal_(goal) {}
    void examine_vertex(size_t v, const PointGraph&) const {
        if (v == goal_) throw GoalReached{};
    }

private:
    size_t goal_;
};

class StraightLine : public boost::astar_heuristic<PointGraph, double> {
public:
    StraightLine(const Points& points, size_t goal) : points_(points), goal_(points.at[goal]) {}
    double operator()(size_t v) const {
        const WorldPoint p = points_.at[v];
        return points_.cheapest * std::hypot(double(p.x - goal_.x), double(p.y - goal_.y));
    }

private:
    const Points& points_;
    WorldPoint goal_;
};

// A* from source to goal: stopped when the goal is taken from the queue,
// or run on over the whole graph as astar_search does by itself.
struct AStar {
    std::vector<size_t> predecessor;
    std::vector<double> distance, rank;
    explicit AStar(size_t n) : predecessor(n), distance(n), rank(n) {}
    template <class Visitor>
    void operator()(const Points& points, size_t source, size_t goal, Visitor visitor) {
        try {
            boost::astar_search(
                points.graph, source, StraightLine(points, goal),
                boost::predecessor_map(&predecessor[0]).distance_map(&distance[0]).rank_map(&rank[0]).visitor(visitor));
        } catch (const GoalReached&) {
        }
        benchmark::DoNotOptimize(distance[goal]);
    }
};

double microsecondsOf(auto&& run) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void BM_AutorouteQueryAgainstAStar(benchmark::State& state) {
    test::QueryTown town(kPairs);
    const Points points(*town.map, town.state->fast.graph, town.state->weights);
    AutorouteHooks quiet;
    std::vector<Ends> ends;
    for (const auto& pair : town.pairs) {
        WorldPoint snapped[2];
        test::wholeQuery(*town.map, *town.state, pair.from, pair.to, quiet, snapped);
        ends.push_back({points.nearest(snapped[0]), points.nearest(snapped[1])});
    }
    AStar astar(points.at.size());
    double ours = 0, theirs = 0, unstopped = 0;
    for (auto _ : state)
        for (size_t k = 0; k < kPairs; ++k) {
            const auto& pair = town.pairs[k];
            ours += microsecondsOf(
                [&] { benchmark::DoNotOptimize(test::wholeQuery(*town.map, *town.state, pair.from, pair.to, quiet)); });
            theirs += microsecondsOf([&] { astar(points, ends[k].source, ends[k].goal, StopAtGoal(ends[k].goal)); });
            unstopped +=
                microsecondsOf([&] { astar(points, ends[k].source, ends[k].goal, boost::default_astar_visitor()); });
        }
    const double n = static_cast<double>(state.iterations() * kPairs);
    state.counters["points"] = static_cast<double>(points.at.size());
    state.counters["query_us"] = ours / n;
    state.counters["astar_us"] = theirs / n;
    state.counters["ratio"] = ours / theirs;
    state.counters["astar_unstopped_us"] = unstopped / n;
    state.counters["ratio_unstopped"] = ours / unstopped;
}
BENCHMARK(BM_AutorouteQueryAgainstAStar)->Unit(benchmark::kMillisecond);

}  // namespace
