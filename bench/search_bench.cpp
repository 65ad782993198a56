// The searches at the map's capacity: 4001 segments, 1000 places, an
// address file of 4001 records.
//
//   BM_IntersectionAtCapacity: two streets of 2000 segments each, laid as
//     a grid of 40 rows and 40 columns (about 4 million pairs), marked and
//     scanned to the end as the intersection search does.
//   BM_SegmentsMeetEveryPair: the same 4 million pairs through
//     segments_meet alone, without the box pre-filter (the yardstick).
//   BM_ZipScan / BM_AddressScan: the address file read through one handle,
//     every record matched (zip pattern "606**"; 250 on a matching street).
//   BM_Identify: the place and the street under the cursor, the street's
//     address record and its line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "mapdata/address_reader.h"
#include "search/address_search.h"
#include "search/identify.h"
#include "search/street_search.h"
#include "support/program_fixture.h"

namespace {

using namespace tolvane;

constexpr int kLines = 40, kPieces = 50, kStep = 600;

// Segments 0..1999: 40 rows of Main St in 50 pieces each; 2000..3999: 40
// columns of Oak Ave; segment 4000 a short Elm St. Every record has
// numbers and a zip.
struct CapacityMap {
    CapacityMap() {
        MapData& map = f.map;
        const int16_t main = f.name("Main St"), oak = f.name("Oak Ave"), elm = f.name("Elm St");
        auto add = [&](int x1, int y1, int x2, int y2, int16_t name) {
            StreetSegment& s = map.segments[static_cast<size_t>(map.segmentCount++)];
            s = StreetSegment{static_cast<int16_t>(x1),
                              static_cast<int16_t>(x2),
                              static_cast<int16_t>(y1),
                              static_cast<int16_t>(y2),
                              name,
                              0};
            s.setTypeNumber(1);
        };
        for (int r = 0; r < kLines; ++r)
            for (int p = 0; p < kPieces; ++p)
                add(500 + p * kStep, 500 + r * 750, 500 + (p + 1) * kStep, 500 + r * 750, main);
        for (int c = 0; c < kLines; ++c)
            for (int p = 0; p < kPieces; ++p)
                add(500 + c * 750, 500 + p * kStep, 500 + c * 750, 500 + (p + 1) * kStep, oak);
        add(100, 100, 200, 200, elm);
        applyTypeFilter(map);
        for (int i = 0; i < map.segmentCount; ++i) {
            map.segments[static_cast<size_t>(i)].setOnScreen(true);
            AddressRecord record;
            record.addressA = 100 * (i % kPieces);
            record.addressB = 100 * (i % kPieces) + 98;
            record.zip.assign(i % 3 ? "60601" : "61601");
            if (!storeAddressRecord(f.files, f.dos, i, record))
                throw std::runtime_error("cannot write the address file");
        }
        for (int i = 0; i < kMaxPlaces; ++i) {
            f.place(500 + (i % 40) * 750 + 7, 500 + (i / 40) * 750 + 11, "shop", "Corner Shop");
            map.places[static_cast<size_t>(i)].notDrawn = 0;
        }
        f.window(0, 0, 32000, 32000);
    }
    test::ProgramFixture f;
};

CapacityMap& capacity() {
    static CapacityMap* map = new CapacityMap;  // built once for every benchmark
    return *map;
}

void BM_IntersectionAtCapacity(benchmark::State& state) {
    MapData& map = capacity().f.map;
    int meetings = 0;
    for (auto _ : state) {
        markIntersectionStreets(map, "main", "oak", {});
        IntersectionScan scan(map);
        meetings = 0;
        while (scan.next()) ++meetings;
        benchmark::DoNotOptimize(meetings);
    }
    state.counters["meetings"] = meetings;
    state.counters["pairs"] = 2000.0 * 2000.0;
}
BENCHMARK(BM_IntersectionAtCapacity)->Unit(benchmark::kMillisecond);

void BM_SegmentsMeetEveryPair(benchmark::State& state) {
    const MapData& map = capacity().f.map;
    for (auto _ : state) {
        int meetings = 0;
        for (int a = 0; a < 2000; ++a)
            for (int b = 2000; b < 4000; ++b) {
                WorldPoint at;
                meetings += segments_meet(lineOf(map.segments[static_cast<size_t>(a)]),
                                          lineOf(map.segments[static_cast<size_t>(b)]), at);
            }
        benchmark::DoNotOptimize(meetings);
    }
}
BENCHMARK(BM_SegmentsMeetEveryPair)->Unit(benchmark::kMillisecond);

void BM_ZipScan(benchmark::State& state) {
    CapacityMap& c = capacity();
    const std::string pattern = zipPattern("606**");
    for (auto _ : state) {
        AddressFileReader reader(c.f.dos, c.f.files.addressFile);
        int found = 0;
        AddressRecord record;
        for (int i = 0; i < c.f.map.segmentCount; ++i) {
            if (reader.read(i, record) == AddressFileReader::Result::Failed) break;
            found += zipMatches(record.zip.view(), pattern);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ZipScan)->Unit(benchmark::kMillisecond);

void BM_AddressScan(benchmark::State& state) {
    CapacityMap& c = capacity();
    const MapData& map = c.f.map;
    for (auto _ : state) {
        AddressFileReader reader(c.f.dos, c.f.files.addressFile);
        int found = 0;
        AddressRecord record;
        for (int i = 0; i < map.segmentCount; ++i) {
            const StreetSegment& s = map.segments[static_cast<size_t>(i)];
            if (!name_matches(streetNameOf(map, s), "main st")) continue;
            if (reader.read(i, record) == AddressFileReader::Result::Failed) break;
            found += addressLocation(s, record, 250, ".").has_value();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_AddressScan)->Unit(benchmark::kMillisecond);

void BM_Identify(benchmark::State& state) {
    CapacityMap& c = capacity();
    MapData& map = c.f.map;
    MapView& view = c.f.program.view;
    view = {15000, 15000, 17000, 16300, 0, 0};
    view.cursor = {15500 + 7, 15500 + 11};
    for (auto _ : state) {
        const int place = place_under_cursor(map, view);
        const int street = street_on_screen_under_cursor(map, view);
        const auto record = street >= 0 ? loadAddressRecord(c.f.files, c.f.dos, street) : std::nullopt;
        if (record) benchmark::DoNotOptimize(streetIdentityLine(map, street, *record, view.cursor));
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(BM_Identify)->Unit(benchmark::kMicrosecond);

}  // namespace
