// Importing a town-sized OpenStreetMap extract: a grid town of 3280 street
// ways (one block each), 520 numbered buildings, 6400 numbered nodes and
// 300 shops, read from XML and from PBF, turned into the map and written as
// a street file and a place file. Reported: the time of one import and the
// process's peak resident memory. Below it, the importer at extract scale
// against a bare libosmium read, and a real city cut into map sheets.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <osmium/builder/attr.hpp>
#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/index/map/flex_mem.hpp>
#include <osmium/io/any_input.hpp>
#include <osmium/io/any_output.hpp>
#include <osmium/visitor.hpp>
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
    // In KiB on Linux. This is the highest value since the process began, so it includes building
    // the extract and any benchmark run earlier in the same process.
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

// ---- The importer against a bare libosmium read, at extract scale ----
//
// A real town (West Oakland, as a Debian package ships it) tiled 36 x 36
// with offset ids, each tile's streets renamed, written as PBF (its size
// as XML is measured: the counter xml_MB). The importer cuts it to one tile with --bbox and writes
// the map; the yardstick reads the same file with libosmium, node
// locations resolved for the ways in the same index the importer uses,
// and nothing more. Each runs in a child process of its own, so that its
// peak memory is its own; both decode the PBF blocks in the parsing thread.
// Counters: ratio (importer time / bare read time), the peak memory of
// each and their ratio; and the whole extract cut into sheets by the tool
// once, its time and peak memory (sheets_s, sheets_peak_MiB).

namespace {

constexpr int kTiles = 36;
const char* const kRealTown = "/usr/share/doc/python-osmnx-doc/examples/tests/input_data/West-Oakland.osm.bz2";

struct TiledExtract {
    std::string file;
    osmimport::Box tile;  // the middle tile's area
    double xmlMegabytes = 0, pbfMegabytes = 0;
};

TiledExtract makeTiledExtract(const std::filesystem::path& dir) {
    using namespace osmium::builder::attr;  // NOLINT(google-build-using-namespace)
    osmium::io::Reader reader{kRealTown};
    const osmium::io::Header header = reader.header();
    const osmium::Box bounds = header.box();
    osmium::memory::Buffer source{1 << 20, osmium::memory::Buffer::auto_grow::yes};
    while (osmium::memory::Buffer b = reader.read()) source.add_buffer(b), source.commit();
    reader.close();
    const double width = bounds.top_right().lon() - bounds.bottom_left().lon();
    const double height = bounds.top_right().lat() - bounds.bottom_left().lat();

    TiledExtract t;
    t.file = (dir / "tiled.osm.pbf").string();
    osmium::io::Header outHeader;
    outHeader.set("generator", "bench");
    osmium::io::Writer writer{t.file, outHeader, osmium::io::overwrite::allow};
    osmium::memory::Buffer out{1 << 24, osmium::memory::Buffer::auto_grow::yes};
    const auto flush = [&](bool always) {
        if (!always && out.committed() < (1 << 23)) return;
        writer(std::move(out));
        out = osmium::memory::Buffer{1 << 24, osmium::memory::Buffer::auto_grow::yes};
    };
    constexpr int64_t kIdStep = 100000000000;  // ids of tile k: the source's plus k times this
    for (const osmium::item_type type : {osmium::item_type::node, osmium::item_type::way, osmium::item_type::relation})
        for (int k = 0; k < kTiles * kTiles; ++k) {
            const double dLon = width * (k % kTiles), dLat = height * (k / kTiles);
            const int64_t offset = kIdStep * k;
            const std::string suffix = " " + std::to_string(k);
            for (const osmium::OSMObject& object : source.select<osmium::OSMObject>()) {
                if (object.type() != type) continue;
                std::vector<std::pair<std::string, std::string>> tags;
                for (const osmium::Tag& tag : object.tags())
                    tags.emplace_back(
                        tag.key(),
                        std::string(tag.value()) +
                            (type == osmium::item_type::way && std::strcmp(tag.key(), "name") == 0 ? suffix : ""));
                const std::string user = object.user();
                if (type == osmium::item_type::node) {
                    const auto& n = static_cast<const osmium::Node&>(object);
                    osmium::builder::add_node(
                        out, _id(n.id() + offset), _version(n.version()), _timestamp(n.timestamp()),
                        _cid(n.changeset()), _uid(n.uid()), _user(user),
                        _location(osmium::Location{n.location().lon() + dLon, n.location().lat() + dLat}), _tags(tags));
                } else if (type == osmium::item_type::way) {
                    const auto& w = static_cast<const osmium::Way&>(object);
                    std::vector<osmium::object_id_type> nodes;
                    for (const osmium::NodeRef& r : w.nodes()) nodes.push_back(r.ref() + offset);
                    osmium::builder::add_way(out, _id(w.id() + offset), _version(w.version()),
                                             _timestamp(w.timestamp()), _cid(w.changeset()), _uid(w.uid()), _user(user),
                                             _nodes(nodes), _tags(tags));
                } else {
                    const auto& r = static_cast<const osmium::Relation&>(object);
                    std::vector<member_type> members;
                    for (const osmium::RelationMember& m : r.members())
                        members.emplace_back(m.type(), m.ref() + offset, m.role());
                    osmium::builder::add_relation(out, _id(r.id() + offset), _version(r.version()),
                                                  _timestamp(r.timestamp()), _cid(r.changeset()), _uid(r.uid()),
                                                  _user(user), _members(members), _tags(tags));
                }
                flush(false);
            }
        }
    flush(true);
    writer.close();
    const int middle = kTiles / 2;
    t.tile = {{bounds.bottom_left().lon() + width * middle, bounds.bottom_left().lat() + height * middle},
              {bounds.top_right().lon() + width * middle, bounds.top_right().lat() + height * middle}};
    t.pbfMegabytes = static_cast<double>(std::filesystem::file_size(t.file)) / 1e6;
    // Its size as XML: written once and measured.
    const std::string xml = (dir / "tiled.osm").string();
    {
        osmium::io::Reader pbf{t.file};
        osmium::io::Writer asXml{xml, pbf.header(), osmium::io::overwrite::allow};
        while (osmium::memory::Buffer b = pbf.read()) asXml(std::move(b));
        asXml.close();
        pbf.close();
    }
    t.xmlMegabytes = static_cast<double>(std::filesystem::file_size(xml)) / 1e6;
    std::filesystem::remove(xml);
    return t;
}

struct ChildRun {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs `work` in a child process: its wall time and peak resident memory.
ChildRun inChild(const std::function<bool()>& work) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("OSMIUM_USE_POOL_THREADS_FOR_PBF_PARSING", "off", 1);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ChildRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Runs build/bin/osm_import EXTRACT DIR/OUTNAME --sheets as a user does, in
// a child process. Its peak is the tool's own where that is above what
// this process holds when it starts the child (a child's peak counts
// what it was before it became the tool).
ChildRun sheetsTool(const std::string& extract, const std::filesystem::path& dir, const std::string& outName) {
    return inChild([&] {
        if (!std::freopen("/dev/null", "w", stdout)) return false;
        const std::string tool = std::string(TOLVANE_BINARY_DIR) + "/bin/osm_import", out = (dir / outName).string();
        execl(tool.c_str(), tool.c_str(), extract.c_str(), out.c_str(), "--sheets", static_cast<char*>(nullptr));
        return false;
    });
}

// The yardstick: every object read, node locations kept and set on the
// ways' node references.
struct WayCounter : osmium::handler::Handler {
    long ways = 0;
    void way(const osmium::Way& w) { ways += w.nodes().front().location().valid(); }
};

void BM_ImportAgainstLibosmiumRead(benchmark::State& state) {
    const tolvane::test::TempDir dir("osm-tiled");
    const TiledExtract tiled = makeTiledExtract(dir.path);
    double ours = 0, theirs = 0, oursPeak = 0, theirsPeak = 0;
    for (auto _ : state) {
        const ChildRun importer = inChild([&] {
            osmimport::ImportOptions options;
            options.area = tiled.tile;
            options.extractName = "tiled";
            const osmimport::ImportResult result = osmimport::importFile(tiled.file, options);
            std::string error;
            return demodata::writeMapFiles(result.map, dir.path, "TILE.ST", "TILE.PL", error);
        });
        const ChildRun bare = inChild([&] {
            using Index = osmium::index::map::FlexMem<osmium::unsigned_object_id_type, osmium::Location>;
            Index index;
            osmium::handler::NodeLocationsForWays<Index> locations{index};
            WayCounter counter;
            osmium::io::Reader reader{tiled.file};
            osmium::apply(reader, locations, counter);
            reader.close();
            return counter.ways > 0;
        });
        if (!importer.ok || !bare.ok) state.SkipWithError("a child run failed");
        state.SetIterationTime(importer.seconds);
        ours += importer.seconds, theirs += bare.seconds;
        oursPeak = std::max(oursPeak, importer.peakMiB), theirsPeak = std::max(theirsPeak, bare.peakMiB);
    }
    // The whole tiled extract cut into sheets (it declares no bounds: its
    // full extent), once.
    const tolvane::test::TempDir sheetsDir("osm-sheets");
    const ChildRun sheets = sheetsTool(tiled.file, sheetsDir.path, "tiled");
    if (!sheets.ok) state.SkipWithError("the sheets' child run failed");
    state.counters["sheets_s"] = sheets.seconds;
    state.counters["sheets_peak_MiB"] = sheets.peakMiB;
    state.counters["ratio"] = ours / theirs;
    state.counters["bare_read_ms"] = theirs / static_cast<double>(state.iterations()) * 1000;
    state.counters["peak_MiB"] = oursPeak;
    state.counters["bare_peak_MiB"] = theirsPeak;
    state.counters["memory_ratio"] = oursPeak / theirsPeak;
    state.counters["xml_MB"] = tiled.xmlMegabytes;
    state.counters["pbf_MB"] = tiled.pbfMegabytes;
}
BENCHMARK(BM_ImportAgainstLibosmiumRead)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A real city too large for one map (Neubrandenburg, tests/osm/data/) as
// osm_import --sheets makes it: read, cut into its 25 sheets, written with
// the index and the picture.
void BM_SheetsOfARealCity(benchmark::State& state) {
    const std::string city = std::string(TOLVANE_SOURCE_DIR) + "/tests/osm/data/neubrandenburg.osm.bz2";
    double peak = 0;
    for (auto _ : state) {
        const tolvane::test::TempDir out("osm-sheets");
        const ChildRun run = sheetsTool(city, out.path, "nb");
        if (!run.ok) state.SkipWithError("the child run failed");
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_SheetsOfARealCity)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
