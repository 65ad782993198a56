// The random town at capacity as an OpenStreetMap extract, and the whole
// autoroute query timed on random pairs of points in it, for comparing
// with routers outside the program (bench/routino_compare.sh): the town
// and the 32 pairs of the whole query's benchmark.
//
//   route_pairs DIR
//
// writes DIR/town.osm (a node at every point of the town's point network,
// a way for each shown highway (highway=primary) and side street
// (highway=residential) through the points along it, one map unit a
// metre), and prints a line for each pair: the pair's
// number, the snapped start and destination as latitude and longitude, the
// query's time in microseconds (the best of 20 runs) and the route's length
// in metres (from the start through every route node to the destination).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "point_network.h"
#include "route/autoroute.h"
#include "route_query.h"

namespace {

using namespace tolvane;

constexpr double kMetresPerDegree = 6371008.8 * M_PI / 180;
constexpr double kLatitude = 51.0, kLongitude = 7.0;

double latitudeOf(WorldPoint p) { return kLatitude - p.y / kMetresPerDegree; }
double longitudeOf(WorldPoint p) { return kLongitude + p.x / (kMetresPerDegree * std::cos(kLatitude * M_PI / 180)); }

class NodeHooks : public AutorouteHooks {
public:
    void node(int16_t x, int16_t y, int16_t) override { nodes.push_back({x, y}); }
    std::vector<WorldPoint> nodes;
};

bool writeExtract(const std::string& file, const MapData& map, const test::PointNetwork& network) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"route_pairs\">\n");
    for (size_t v = 0; v < network.points.size(); ++v)
        std::fprintf(f, "<node id=\"%zu\" version=\"1\" lat=\"%.7f\" lon=\"%.7f\"/>\n", v + 1,
                     latitudeOf(network.points[v]), longitudeOf(network.points[v]));
    long way = 0;
    for (size_t k = 0; k < network.stretches.size();) {
        const int segment = network.stretches[k].segment;
        const StreetSegment& s = map.segments[static_cast<size_t>(segment)];
        std::fprintf(f, "<way id=\"%ld\" version=\"1\">\n<nd ref=\"%zu\"/>\n", ++way, network.stretches[k].a + 1);
        for (; k < network.stretches.size() && network.stretches[k].segment == segment; ++k)
            std::fprintf(f, "<nd ref=\"%zu\"/>\n", network.stretches[k].b + 1);
        std::fprintf(f, "<tag k=\"highway\" v=\"%s\"/>\n<tag k=\"name\" v=\"%s\"/>\n</way>\n",
                     s.typeNumber() == 0 ? "primary" : "residential",
                     map.names[static_cast<size_t>(s.nameIndex)].c_str());
    }
    std::fprintf(f, "</osm>\n");
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: route_pairs DIR\n");
        return 2;
    }
    test::QueryTown town(32);
    MapData& map = *town.map;
    AutorouteState& state = *town.state;
    const test::PointNetwork network(map, state.fast.graph, state.weights);
    if (!writeExtract(std::string(argv[1]) + "/town.osm", map, network)) {
        std::fprintf(stderr, "route_pairs: cannot write %s/town.osm\n", argv[1]);
        return 1;
    }
    std::printf("# speeds: highway %g, side street %g\n", map.parameters.speedType0, map.parameters.speedType1);

    for (size_t pair = 0; pair < town.pairs.size(); ++pair) {
        const auto [from, to] = town.pairs[pair];
        double best = 1e30;
        bool found = false;
        WorldPoint ends[2];
        NodeHooks hooks;
        for (int run = 0; run < 20; ++run) {
            hooks.nodes.clear();
            const auto t0 = std::chrono::steady_clock::now();
            found = test::wholeQuery(map, state, from, to, hooks, ends);
            best = std::min(best,
                            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        if (!found) continue;
        double length = 0;
        WorldPoint at = ends[0];
        for (const WorldPoint n : hooks.nodes) {
            length += std::hypot(double(n.x - at.x), double(n.y - at.y));
            at = n;
        }
        std::printf("%zu %.7f %.7f %.7f %.7f %.1f %.0f\n", pair + 1, latitudeOf(ends[0]), longitudeOf(ends[0]),
                    latitudeOf(ends[1]), longitudeOf(ends[1]), best, length);
    }
    return 0;
}
