// The connected street on a full street map: one street of 4001 segments
// joined end to end, stored in reverse order along the street, so that
// each pass over the table adds only one segment (the most passes).
//
//   BM_MarkStreetChain: the whole street marked from its last segment.
//   BM_ChainDistance: the distance along all of it, end to end.
//   BM_LayAddressRanges: both picked points on the first segment, every
//     segment offered and saved (the numbers computed, nothing stored).
#include <benchmark/benchmark.h>

#include "edit/address_ranges.h"
#include "edit/street_edit.h"
#include "support/program_fixture.h"

namespace {

using namespace tolvane;

// Segment i runs from x = 7 * (4000 - i) to the next node east of it.
void fillStreet(test::ProgramFixture& f) {
    for (int i = 0; i < kMaxSegments; ++i) {
        const int x = 7 * (kMaxSegments - 1 - i);
        f.segment(x, 10000, x + 7, 10000, 1, "Long Rd");
    }
    applyTypeFilter(f.map);
}

void BM_MarkStreetChain(benchmark::State& state) {
    test::ProgramFixture f;
    fillStreet(f);
    for (auto _ : state) markStreetChain(f.map, kMaxSegments - 1);
}
BENCHMARK(BM_MarkStreetChain)->Unit(benchmark::kMillisecond);

void BM_ChainDistance(benchmark::State& state) {
    test::ProgramFixture f;
    fillStreet(f);
    markStreetChain(f.map, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(chainDistance(f.map, {3, 10000}, kMaxSegments - 1, {28003, 10000}, 0));
}
BENCHMARK(BM_ChainDistance)->Unit(benchmark::kMillisecond);

void BM_LayAddressRanges(benchmark::State& state) {
    test::ProgramFixture f;
    fillStreet(f);
    markStreetChain(f.map, 0);
    RangeDialogue d;
    d.askOpposite = [] { return std::string("."); };
    d.offer = [](int, double pA, double pB, const RangeRule& rule) {
        benchmark::DoNotOptimize(addressEnds(rule, pA, pB));
        return true;
    };
    const PickedPoint a{{28001, 10000}, 0, 100, ".", true}, b{{28006, 10000}, 0, 105, ".", true};
    for (auto _ : state) benchmark::DoNotOptimize(layAddressRanges(f.map, a, b, d));
}
BENCHMARK(BM_LayAddressRanges)->Unit(benchmark::kMillisecond);

}  // namespace
