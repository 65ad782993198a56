// The route's per-node work on a map filled to capacity (4001 segments):
//
//   BM_LegSegment: the street a leg of one block runs along, as every
//     manual insert asks it (candidate marking over all segments, then
//     the street under the cursor at the samples).
//   BM_TravelReport: the directions of a route of 299 nodes along the
//     grid, in either mode (argument 0 every leg, 1 by street).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "display/map_view.h"
#include "mapdata/map_data.h"
#include "route/route.h"
#include "route/travel_report.h"

namespace {

using namespace tolvane;

constexpr int kBlock = 200;
constexpr int kLines = 50;  // streets each way: 50 x 40 blocks + 50 x 40 blocks = 4000 segments

// A grid of side streets in one-block segments with a highway every tenth
// line, 4001 segments in all, each line one name.
std::unique_ptr<MapData> gridTown() {
    auto map = std::make_unique<MapData>();
    for (int i = 0; i < 2 * kLines; ++i) map->names[static_cast<size_t>(i)].assign("Street " + std::to_string(i));
    map->nameCount = 2 * kLines;
    auto add = [&](int x1, int y1, int x2, int y2, int line) {
        StreetSegment& s = map->segments[static_cast<size_t>(map->segmentCount++)];
        s = StreetSegment{static_cast<int16_t>(x1), static_cast<int16_t>(x2),   static_cast<int16_t>(y1),
                          static_cast<int16_t>(y2), static_cast<int16_t>(line), 0};
        s.setTypeNumber(line % 10 == 0 ? 0 : 1);
    };
    for (int line = 0; line < kLines; ++line)
        for (int b = 0; b < 40; ++b) {
            add(1000 + b * kBlock, 1000 + line * kBlock, 1000 + (b + 1) * kBlock, 1000 + line * kBlock, line);
            add(1000 + line * kBlock, 1000 + b * kBlock, 1000 + line * kBlock, 1000 + (b + 1) * kBlock, kLines + line);
        }
    add(1000, 1000, 9000, 9000, 0);
    applyTypeFilter(*map);
    return map;
}

void BM_LegSegment(benchmark::State& state) {
    auto map = gridTown();
    const MapView view{0, 0, 12000, 8000};
    int found = 0;
    for (auto _ : state) {
        found = leg_segment(*map, view, 3000, 3000, 3000 + kBlock, 3000);
        benchmark::DoNotOptimize(found);
    }
    if (found < 0) state.SkipWithError("no street found along the leg");
}
BENCHMARK(BM_LegSegment);

void BM_TravelReport(benchmark::State& state) {
    auto map = gridTown();
    // East along one street for 40 blocks, then zigzags down the grid.
    Route& route = map->route;
    int x = 1000, y = 1200;
    route.slots[0] = RouteNode{static_cast<int16_t>(x), static_cast<int16_t>(y), -1, {}};
    route.count = 1;
    for (int i = 1; i < kRouteNodeLimit; ++i) {
        const int x0 = x, y0 = y;
        if (i % 20 == 0)
            y += kBlock;
        else
            x += (i / 20) % 2 ? -kBlock : kBlock;
        // The segment of the block just driven: the grid adds each line's
        // blocks in pairs, the east-west one first.
        const int segment = y == y0 ? (((y - 1000) / kBlock) * 40 + (std::min(x, x0) - 1000) / kBlock) * 2
                                    : (((x - 1000) / kBlock) * 40 + (std::min(y, y0) - 1000) / kBlock) * 2 + 1;
        route.slots[static_cast<size_t>(i)] =
            RouteNode{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(segment), {}};
        ++route.count;
    }
    const TravelReportInput input{" 3-07-89", "", ""};
    size_t lines = 0;
    for (auto _ : state) {
        const TravelReport report = travelReportLines(*map, state.range(0) != 0, input);
        lines = report.lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_TravelReport)->Arg(0)->Arg(1);

}  // namespace
