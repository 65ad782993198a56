// Deleting a street segment from a full street map: the segments after it
// move down and the address file is rebuilt so that each record stays with
// its segment.
//
//   BM_DeleteFirstSegment: segment 0 of 4001, every segment with its address
//     record (the most records to move); the segment is put back at the end
//     outside the timing.
//   BM_DeleteLastSegment: the last of 4001: no segment moves, the address
//     file is only cut back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "edit/map_changes.h"
#include "mapdata/records.h"
#include "support/program_fixture.h"

namespace {

using namespace tolvane;

// 4001 segments in a row with an address file of 4001 records.
void fillMap(test::ProgramFixture& f) {
    std::string records;
    for (int i = 0; i < kMaxSegments; ++i) {
        f.segment(i % 100 * 100, i / 100 * 100, i % 100 * 100 + 90, i / 100 * 100, 1, "Main St");
        AddressRecord r;
        r.addressA = i;
        r.zip.assign("93062");
        uint8_t image[kImageSize<AddressRecord>];
        putRecord(image, r);
        records.append(reinterpret_cast<const char*>(image), sizeof image);
    }
    f.dir.write("tv001.tmp", records);
}

void refill(test::ProgramFixture& f) {
    MapData& map = f.map;
    map.segments[size_t(map.segmentCount)] = map.segments[0];
    ++map.segmentCount;
    if (!storeAddressRecord(f.files, f.dos, map.segmentCount - 1, AddressRecord{}))
        std::abort();  // the benchmark would measure nothing
}

void BM_DeleteFirstSegment(benchmark::State& state) {
    test::ProgramFixture f;
    fillMap(f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(deleteSegment(f.map, f.files, f.dos, 0));
        state.PauseTiming();
        refill(f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteFirstSegment)->Unit(benchmark::kMillisecond);

void BM_DeleteLastSegment(benchmark::State& state) {
    test::ProgramFixture f;
    fillMap(f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(deleteSegment(f.map, f.files, f.dos, kMaxSegments - 1));
        state.PauseTiming();
        refill(f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteLastSegment)->Unit(benchmark::kMillisecond);

}  // namespace
