// Importing a town-sized OpenStreetMap extract: a grid town of 3280 street
// ways (one block each), 520 numbered buildings, 6400 numbered nodes and
// 300 shops, read from XML and from PBF, turned into the map and written as
// a street file and a place file. Reported: the time of one import and the
// process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <osmium/io/any_input.hpp>
#include <osmium/io/any_output.hpp>
#include <string>

#include "lib/town_files.h"
#include "osm/import.h"
#include "osm/osm_extract.h"
#include "support/temp_dir.h"

namespace {

constexpr int kBlocks = 40;     // blocks each way
constexpr double kBlock = 120;  // metres

// The grid town as XML: node ids by grid corner, then house numbers, shops,
// buildings; then a way per block side.
std::string gridTown(long& ways) {
    const double metresPerDegree = 6371008.8 * M_PI / 180;
    std::string xml = "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"bench\">\n";
    long id = 0;
    char line[256];
    const auto node = [&](double x, double y, const std::string& tags) {
        std::snprintf(line, sizeof line, "<node id=\"%ld\" version=\"1\" lat=\"%.7f\" lon=\"%.7f\">", ++id,
                      51.0 + y / metresPerDegree, 7.0 + x / (metresPerDegree * std::cos(51.0 * M_PI / 180)));
        xml += std::string(line) + tags + "</node>\n";
        return id;
    };
    const auto tag = [](const std::string& k, const std::string& v) {
        return "<tag k=\"" + k + "\" v=\"" + v + "\"/>";
    };
    const auto corner = [&](int i, int j) { return 1L + j * (kBlocks + 1) + i; };
    for (int j = 0; j <= kBlocks; ++j)
        for (int i = 0; i <= kBlocks; ++i) node(i * kBlock, j * kBlock, "");
    std::vector<std::pair<std::vector<long>, std::string>> buildings;
    for (int j = 0; j < kBlocks; ++j)
        for (int i = 0; i < kBlocks; ++i) {
            const std::string street = "Avenue " + std::to_string(j);
            for (int k = 0; k < 4; ++k)
                node(i * kBlock + 15 + 30 * k, j * kBlock + (k % 2 ? 10 : -10),
                     tag("addr:housenumber", std::to_string(i * 100 + 2 * k + 1 + k % 2)) + tag("addr:street", street));
            if ((i + j) % 3 == 0 && buildings.size() < 520) {
                std::vector<long> ring;
                for (auto [dx, dy] : {std::pair{40, 20}, {80, 20}, {80, 50}, {40, 50}})
                    ring.push_back(node(i * kBlock + dx, j * kBlock + dy, ""));
                ring.push_back(ring.front());
                buildings.push_back(
                    {ring, tag("building", "yes") + tag("addr:housenumber", std::to_string(i * 100 + 50)) +
                               tag("addr:street", street) + tag("addr:postcode", std::to_string(10000 + j))});
            }
            if ((i * 7 + j) % 16 == 0)
                node(i * kBlock + 60, j * kBlock + 60,
                     tag("shop", "bakery") + tag("name", "Bakery " + std::to_string(i) + "-" + std::to_string(j)) +
                         tag("opening_hours", "Mo-Sa 07:00-18:00"));
        }
    long wayId = 0;
    const auto way = [&](const std::vector<long>& nodes, const std::string& tags) {
        xml += "<way id=\"" + std::to_string(++wayId) + "\" version=\"1\">";
        for (long n : nodes) xml += "<nd ref=\"" + std::to_string(n) + "\"/>";
        xml += tags + "</way>\n";
    };
    for (int j = 0; j <= kBlocks; ++j)
        for (int i = 0; i < kBlocks; ++i)
            way({corner(i, j), corner(i + 1, j)},
                tag("highway", j % 10 ? "residential" : "primary") + tag("name", "Avenue " + std::to_string(j)));
    for (int i = 0; i <= kBlocks; ++i)
        for (int j = 0; j < kBlocks; ++j)
            way({corner(i, j), corner(i, j + 1)},
                tag("highway", "residential") + tag("name", "Street " + std::to_string(i)));
    for (const auto& [ring, tags] : buildings) way(ring, tags);
    ways = wayId;
    return xml + "</osm>\n";
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Argument 0 reads the XML extract, 1 the PBF one.
void BM_ImportTownExtract(benchmark::State& state) {
    const tolvane::test::TempDir dir("osm-bench");
    long ways = 0;
    std::ofstream(dir / "grid.osm") << gridTown(ways);
    {
        osmium::io::Reader reader{(dir / "grid.osm").string()};
        osmium::io::Writer writer{(dir / "grid.osm.pbf").string(), reader.header()};
        while (osmium::memory::Buffer buffer = reader.read()) writer(std::move(buffer));
        writer.close();
        reader.close();
    }
    const std::string extract = (dir / (state.range(0) ? "grid.osm.pbf" : "grid.osm")).string();
    osmimport::ImportOptions options;
    options.extractName = "grid";
    size_t segments = 0;
    for (auto _ : state) {
        const osmimport::ImportResult result = osmimport::importExtract(osmimport::readExtract(extract), options);
        std::string error;
        if (!demodata::writeMapFiles(result.map, dir.path, "GRID.ST", "GRID.PL", error))
            state.SkipWithError(error.c_str());
        segments = result.map.segments.size();
    }
    state.counters["ways"] = static_cast<double>(ways);
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["peak_rss_MiB"] = static_cast<double>(peakResidentKiB()) / 1024;
}
BENCHMARK(BM_ImportTownExtract)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
