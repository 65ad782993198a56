// The importer at the map's limits and on broken extracts: more streets,
// names or places than the tables hold are refused with advice or fitted
// as asked, never written beyond 4001 / 1501 / 1000; a broken extract gives
// a one-line message, exit code 1 and no file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "osm_tool.h"

namespace osmtest {
namespace {

// An extract written as XML: nodes at positions in metres from 45 N 10 E.
class ExtractText {
public:
    int64_t node(double xMetres, double yMetres, const std::string& tags = "") {
        const double metresPerDegree = 6371008.8 * M_PI / 180;
        char line[200];
        std::snprintf(line, sizeof line, "  <node id=\"%lld\" version=\"1\" lat=\"%.7f\" lon=\"%.7f\">",
                      static_cast<long long>(++nodeId_), 45.0 + yMetres / metresPerDegree,
                      10.0 + xMetres / (metresPerDegree * std::cos(45.0 * M_PI / 180)));
        nodes_ += std::string(line) + tags + "</node>\n";
        return nodeId_;
    }
    void way(const std::vector<int64_t>& nodes, const std::string& tags) {
        ways_ += "  <way id=\"" + std::to_string(++wayId_) + "\" version=\"1\">";
        for (int64_t n : nodes) ways_ += "<nd ref=\"" + std::to_string(n) + "\"/>";
        ways_ += tags + "</way>\n";
    }
    // A street along x from x0, `segments` long, its nodes 25 m apart and
    // 0.2 m off the line by turns.
    void street(const std::string& name, double y, int segments, double x0 = 0) {
        std::vector<int64_t> nodes;
        for (int i = 0; i <= segments; ++i) nodes.push_back(node(x0 + 25.0 * i, y + (i % 2 ? 0.2 : -0.2)));
        way(nodes, tag("highway", "residential") + tag("name", name));
    }
    static std::string tag(const std::string& k, const std::string& v) {
        return "<tag k=\"" + k + "\" v=\"" + v + "\"/>";
    }
    std::string text() const {
        return "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"test\">\n" + nodes_ + ways_ +
               "</osm>\n";
    }
    void write(const fs::path& file) const { std::ofstream(file, std::ios::binary) << text(); }

private:
    std::string nodes_, ways_;
    int64_t nodeId_ = 0, wayId_ = 0;
};

// 60 nearly straight streets of 80 segments each: 4800 segments.
ExtractText sixtyLongStreets() {
    ExtractText e;
    for (int i = 0; i < 60; ++i) e.street("Street " + std::to_string(i + 1), 50.0 * i, 80);
    return e;
}

struct Limits {
    int segments, names, places;
};

struct CapacityCase {
    const char* what;
    std::function<ExtractText()> extract;
    const char* options;
    int exitCode;
    std::vector<const char*> said;  // on stdout when written, on stderr when refused
    Limits expected;                // read back when written
};

// Market Street with 1001 named stalls beside it, cafes and bakeries in turn.
ExtractText marketOf1001Stalls() {
    ExtractText e;
    e.street("Market Street", 0, 4);
    for (int i = 0; i < 1001; ++i)
        e.node(i % 40 * 60.0, i / 40 * 60.0,
               ExtractText::tag(i % 2 ? "shop" : "amenity", i % 2 ? "bakery" : "cafe") +
                   ExtractText::tag("name", "Stall " + std::to_string(i)));
    return e;
}

TEST(OsmImportCapacity, RefusedWithAdviceOrFittedAsAsked) {
    const std::vector<CapacityCase> cases = {
        {"exactly 4001 segments",
         [] {
             ExtractText e;
             e.street("Long Street", 0, 4001);
             return e;
         },
         "",
         0,
         {"streets: 4001 segments (of 4001)"},
         {4001, 1, 0}},
        {"4002 segments",
         [] {
             ExtractText e;
             e.street("Long Street", 0, 4002);
             return e;
         },
         "",
         1,
         {"the streets need 4002 segments; the street table holds 4001", "--bbox", "--simplify fit"},
         {}},
        {"4800 segments refused",
         sixtyLongStreets,
         "",
         1,
         {"the streets need 4800 segments; the street table holds 4001.",
          "--simplify fit joins nearly straight segments (within 0.5 m here)"},
         {}},
        {"4800 segments simplified to fit",
         sixtyLongStreets,
         "--simplify fit",
         0,
         {"simplified: 4800 segments joined into 60, within 0.5 m"},
         {60, 60, 0}},
        {"a tolerance too small",
         sixtyLongStreets,
         "--simplify 0.1",
         1,
         {"the streets need 4800 segments; the street table holds 4001 even simplified within 0.1 m."},
         {}},
        {"a tolerance of one's own",
         sixtyLongStreets,
         "--simplify 3",
         0,
         {"streets: 60 segments", "simplified: 4800 segments joined into 60, within 3 m"},
         {60, 60, 0}},
        {"cut to an area",
         sixtyLongStreets,
         "--bbox 9.9,44.9,10.1,45.0133",
         0,
         {"streets: 2400 segments", "left out (outside the area): 30 streets or lines, 0 places"},
         {2400, 30, 0}},
        {"1600 names",
         [] {
             ExtractText e;
             for (int i = 0; i < 1600; ++i) e.street("Court " + std::to_string(i), 10.0 * (i / 40), 1, 60.0 * (i % 40));
             return e;
         },
         "",
         1,
         {"the streets have 1600 names; the name table holds 1501.", "--bbox"},
         {}},
        {"1001 places",
         marketOf1001Stalls,
         "",
         1,
         {"the extract has 1001 places; the place table holds 1000.", "--place-types"},
         {}},
        {"1001 places, the shops kept",
         marketOf1001Stalls,
         "--place-types shop",
         0,
         {"left out (other place types): 501 places"},
         {4, 1, 500}},
    };
    for (const CapacityCase& c : cases) {
        const TempDir temp("osm");
        const fs::path& dir = temp.path;
        c.extract().write(dir / "big.osm");
        const ToolRun run = runImport(dir / "big.osm", dir, "big", c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.err;
        const std::string& said = c.exitCode == 0 ? run.out : run.err;
        for (const char* text : c.said)
            EXPECT_NE(said.find(text), std::string::npos) << c.what << ": " << text << "\n" << said;
        if (c.exitCode != 0) {
            EXPECT_FALSE(fs::exists(dir / "big.ST") || fs::exists(dir / "big.PL")) << c.what << ": no file written";
            continue;
        }
        const ReadBack r = readBack(dir, "big");
        ASSERT_TRUE(r.ok) << c.what;
        EXPECT_EQ(r.map->segmentCount, c.expected.segments) << c.what;
        EXPECT_EQ(r.map->nameCount, c.expected.names) << c.what;
        EXPECT_EQ(r.map->placeCount, c.expected.places) << c.what;
    }
}

TEST(OsmImportBadInput, OneLineExitCodeOneAndNoFile) {
    const TempDir temp("osm");
    const fs::path& dir = temp.path;
    convertExtract(kTownExtract, dir / "town.osm.pbf");
    const std::string pbf = readText(dir / "town.osm.pbf");
    std::ofstream(dir / "truncated.osm.pbf", std::ios::binary) << pbf.substr(0, pbf.size() * 6 / 10);
    std::ofstream(dir / "empty.osm")
        << "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"test\">\n</osm>\n";
    ExtractText holes;
    const int64_t a = holes.node(0, 0);
    holes.node(100, 0);
    holes.way({a, 999}, ExtractText::tag("highway", "residential") + ExtractText::tag("name", "Gap Street"));
    holes.write(dir / "holes.osm");
    std::ofstream(dir / "notxml.osm") << "this is not an extract\n";
    std::ofstream(dir / "town.txt") << readText(kTownExtract);

    const std::pair<const char*, const char*> cases[] = {
        {"missing.osm", "cannot open"},
        {"truncated.osm.pbf", "cannot read"},
        {"empty.osm", "holds no streets or places"},
        {"holes.osm", "way 1 refers to node 999, which the extract does not hold"},
        {"notxml.osm", "cannot read"},
        {"town.txt", "not an extract by its name"},
    };
    for (const auto& [file, message] : cases) {
        const ToolRun run = runImport(dir / file, dir, "out");
        EXPECT_EQ(run.exitCode, 1) << file;
        const std::vector<std::string> lines = run.errLines();
        ASSERT_EQ(lines.size(), 1u) << file << ":\n" << run.err;
        EXPECT_EQ(lines[0].rfind("osm_import: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(message), std::string::npos) << file << ": " << lines[0];
        EXPECT_FALSE(fs::exists(dir / "out.ST") || fs::exists(dir / "out.PL")) << file << ": no file written";
    }
}

}  // namespace
}  // namespace osmtest
