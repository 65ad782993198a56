// The importer as a user runs it: build/bin/osm_import on the small
// synthetic town in tests/osm/data/, on extracts too big for the tables and
// on broken ones; what it wrote is read back by the map program's readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "osm_tool.h"
#include "scenario/scenario.h"
#include "support/golden_compare.h"

namespace osmtest {
namespace {

const char* const kTownOptions = "--lines";

// The synthetic town as the tool writes it, once for all the tests below.
const fs::path& importedTown() {
    static const TempDir dir("osm-town");
    static const bool imported = [] {
        const ToolRun run = runImport(kTownExtract, dir.path, "town", kTownOptions);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return true;
    }();
    (void)imported;
    return dir.path;
}

double segmentMiles(const ReadBack& r, int i) {
    const auto& s = r.map->segments[i];
    return std::hypot(s.x2 - s.x1, s.y2 - s.y1) * r.map->parameters.milesPer1000 / 1000;
}

// The expected files are the tool's output, looked at once; with
// TOLVANE_UPDATE_GOLDENS=1 they are written again.
TEST(OsmImport, SyntheticTownGivesTheExpectedFiles) {
    const char* update = std::getenv("TOLVANE_UPDATE_GOLDENS");
    for (const char* name : {"town.ST", "town.PL"}) {
        const fs::path expected = kSource / "tests/osm/expected" / name;
        if (update && std::string(update) == "1")
            fs::copy_file(importedTown() / name, expected, fs::copy_options::overwrite_existing);
        EXPECT_EQ(readText(importedTown() / name), readText(expected)) << name;
    }
}

TEST(OsmImport, SyntheticTownReadsBackWithItsStreets) {
    const ReadBack r = readBack(importedTown(), "town");
    ASSERT_TRUE(r.ok);
    // Highways, roads for cars and the dotted lines; the footway is left out.
    const std::pair<const char*, int> types[] = {
        {"High Street", 0}, {"Ringway", 0},        {"Mill Lane", 1},
        {"Church Road", 1}, {"Base Line Road", 1}, {"", 1},
        {"Main Line", 2},   {"Mill Brook", 2},     {"Avenue of the Very Long Stree", 1}};
    std::set<std::string> names;
    for (int i = 0; i < r.map->nameCount; ++i) names.insert(r.map->names[i].str());
    EXPECT_EQ(names.size(), std::size(types));
    for (const auto& [name, type] : types) {
        const std::vector<int> found = r.segmentsNamed(name);
        ASSERT_FALSE(found.empty()) << name;
        for (int i : found) EXPECT_EQ(r.map->segments[i].typeNumber(), type) << name;
    }
    EXPECT_TRUE(r.segmentsNamed("Park Walk").empty());
    for (int i = 0; i < r.map->segmentCount; ++i) {
        const auto& s = r.map->segments[i];
        for (int v : {s.x1, s.y1, s.x2, s.y2}) EXPECT_TRUE(v >= 1000 && v <= 31000) << i;
        EXPECT_FALSE(s.x1 == s.x2 && s.y1 == s.y2) << "segment " << i << " has length";
    }
    // Split at every node: Mill Lane has three pieces. Distances are true:
    // Ringway runs 700 m, High Street 1000 m.
    EXPECT_EQ(r.segmentsNamed("Mill Lane").size(), 3u);
    for (const auto& [name, metres] : {std::pair{"Ringway", 700.0}, std::pair{"High Street", 1000.0}}) {
        double miles = 0;
        for (int i : r.segmentsNamed(name)) miles += segmentMiles(r, i);
        EXPECT_NEAR(miles * 1609.344, metres, metres * 0.005) << name;
    }
    EXPECT_EQ(r.map->MapTitle.str(), "town");
}

TEST(OsmImport, SyntheticTownZipCodesAndAddressRanges) {
    const ReadBack r = readBack(importedTown(), "town");
    ASSERT_TRUE(r.ok);
    const auto zipsOf = [&](const char* name) {
        std::set<std::string> zips;
        for (int i : r.segmentsNamed(name)) zips.insert(r.addresses[i].zip.str());
        return zips;
    };
    using Zips = std::set<std::string>;
    EXPECT_EQ(zipsOf("High Street"), Zips{"54321"}) << "the way's own postcode, also inside the area";
    EXPECT_EQ(zipsOf("Mill Lane"), Zips{"12345"}) << "the postcode area it lies in";
    EXPECT_EQ(zipsOf("Church Road"), Zips{"67890"}) << "the postcode of its house numbers";
    EXPECT_EQ(zipsOf("Base Line Road"), (Zips{"12345", "."})) << "one segment in the area, one outside";
    EXPECT_EQ(zipsOf("Main Line"), Zips{"."});

    // The numbers at the streets' ends: Mill Lane from about 0 at High
    // Street up to 26 at its north end; Church Road from
    // 0 to 30 along its interpolation; Base Line Road W 25 through 0 to E 15.
    struct End {
        int32_t number;
        std::string direction;
    };
    // A street's segments run in its ways' order: end A of the first, end
    // B of the last.
    const auto endsOf = [&](const char* name) {
        const std::vector<int> segs = r.segmentsNamed(name);
        const auto& first = r.addresses[segs.front()];
        const auto& last = r.addresses[segs.back()];
        return std::pair{End{first.addressA, first.directionA.str()}, End{last.addressB, last.directionB.str()}};
    };
    const auto [millSouth, millNorth] = endsOf("Mill Lane");
    EXPECT_NEAR(millSouth.number, 0, 2);
    EXPECT_NEAR(millNorth.number, 26, 2);
    EXPECT_EQ(millNorth.direction, ".");
    const auto [churchNorth, churchSouth] = endsOf("Church Road");
    EXPECT_NEAR(churchNorth.number, 0, 1);
    EXPECT_NEAR(churchSouth.number, 30, 1);
    const auto [baseWest, baseEast] = endsOf("Base Line Road");
    EXPECT_NEAR(baseWest.number, 25, 1);
    EXPECT_EQ(baseWest.direction, "W");
    EXPECT_NEAR(baseEast.number, 15, 1);
    EXPECT_EQ(baseEast.direction, "E");
    EXPECT_NEAR(r.addresses[r.segmentsNamed("Base Line Road")[0]].addressB, 0, 1) << "zero where it turns";
}

TEST(OsmImport, SyntheticTownPlacesWithTheirText) {
    const ReadBack r = readBack(importedTown(), "town");
    ASSERT_TRUE(r.ok);
    const std::pair<const char*, const char*> places[] = {
        {"Mill School", "schl"},      {"Cafe Creme", "shop"},     {"Museum of Local History and I", "muse"},
        {"St Luke Hospital", "hosp"}, {"Fire Station 1", "fire"}, {"Green Park", "park"},
        {"North Meadow", "park"}};
    ASSERT_EQ(r.map->placeCount, static_cast<int>(std::size(places))) << "the bench is no place, the hospital one";
    for (const auto& [name, type] : places) {
        const tolvane::Place* p = r.place(name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->type.str(), type) << name;
    }
    // The park's place is the middle of its area.
    const tolvane::Place* park = r.place("Green Park");
    const tolvane::Place* school = r.place("Mill School");
    EXPECT_GT(park->x, school->x);
    const std::string text = readText(importedTown() / "town.PL");
    for (const char* line : {" schl Mill School\r\n10 Mill Lane, 12345 Testville\r\nOpen Mo-Fr 08:00-16:00\r\n",
                             " shop Cafe Creme\r\nOpen Tu-Su 07:00-18:00\r\n", " park Green Park\r\n*---"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(OsmImport, ReportSaysWhatWasCutAndLeftOut) {
    const TempDir temp("osm");
    const fs::path& dir = temp.path;
    const ToolRun run = runImport(kTownExtract, dir, "town");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* line : {"street names cut to 29 characters: 1\n  \"Avenue of the Very Long Street Names\" -> "
                             "\"Avenue of the Very Long Stree\"",
                             "place names cut to 29 characters: 1", "left out (not for cars): 1 footway ways",
                             "not drawn: 1 railway ways or relations (--railways draws them dotted)",
                             "streets: 21 segments (of 4001), 7 names (of 1501); places: 7 (of 1000)"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_TRUE(readBack(dir, "town").segmentsNamed("Main Line").empty()) << "lines only when asked for";
}

TEST(OsmImport, EveryFormatGivesTheSameFiles) {
    const TempDir temp("osm");
    const fs::path& dir = temp.path;
    for (const char* ending : {".osm.bz2", ".osm.pbf"}) {
        const fs::path extract = dir / (std::string("town") + ending);
        convertExtract(kTownExtract, extract);
        const ToolRun run = runImport(extract, dir, "town", kTownOptions);
        ASSERT_EQ(run.exitCode, 0) << ending << ": " << run.err;
        for (const char* name : {"town.ST", "town.PL"})
            EXPECT_EQ(readText(dir / name), readText(importedTown() / name)) << ending << " " << name;
    }
}

TEST(OsmImport, BboxCutsStreetsAtItsEdges) {
    const TempDir temp("osm");
    const fs::path& dir = temp.path;
    // The western half of the town: High Street is cut at 10.0 E.
    const ToolRun run = runImport(kTownExtract, dir, "west", "--bbox 9.99,44.99,10.0,45.01");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const ReadBack r = readBack(dir, "west");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.segmentsNamed("Ringway").empty());
    EXPECT_EQ(r.place("Green Park"), nullptr);
    EXPECT_NE(r.place("Mill School"), nullptr);
    EXPECT_EQ(r.map->MapTitle.str(), "town, area 9.99000,44.99000,10.00000,45.01000");
    // The area's east edge, 0.005 degrees of longitude east of its centre,
    // at the map's scale.
    const double edgeMetres = 0.005 * std::cos(45.0 * M_PI / 180) * 6371008.8 * M_PI / 180;
    const double edge = 16000 + edgeMetres / (r.map->parameters.milesPer1000 * 1609.344 / 1000);
    int16_t east = 0;
    for (int i : r.segmentsNamed("High Street")) east = std::max({east, r.map->segments[i].x1, r.map->segments[i].x2});
    EXPECT_NEAR(east, edge, 1) << "High Street cut at the area's edge";
    EXPECT_NE(run.out.find("left out (outside the area): 2 streets or lines, 4 places"), std::string::npos) << run.out;
}

// The map program draws the imported town: its main map after start-up has
// read the two files (looked at: the two highways white, the side
// streets grey, railway and river dotted, the seven places with names).
TEST(OsmImport, TheProgramDrawsTheImportedTown) {
    scenario::Scenario s;
    s.streetFile = readText(importedTown() / "town.ST");
    s.placeFile = readText(importedTown() / "town.PL");
    s.readAllAtStartUp("tv-demo");
    s.writeDemoFiles();
    const scenario::RunResult run =
        s.run({"--steps", std::to_string(s.steps()), "--snap", s.snap(s.steps() + 1, "map.png")});
    EXPECT_TRUE(run.traced("Reading complete."));
    EXPECT_TRUE(run.traced("  Total number of places read: 7"));
    EXPECT_TRUE(golden::matches("osm_town_ega", run.snapshot("map.png")));
}

// A real town: West Oakland, California, as a Debian package ships it
// (python-osmnx-doc), cut to its bounds. Its main map as the program draws
// it is the README's picture (looked at: 7th, 8th, Chase, Goss and Campbell
// Streets named along the streets, Bertha Port Park, the mile scale 0.07).
TEST(OsmImport, ARealTownThroughTheToolAndTheProgram) {
    const fs::path extract = "/usr/share/doc/python-osmnx-doc/examples/tests/input_data/West-Oakland.osm.bz2";
    ASSERT_TRUE(fs::exists(extract)) << "tools/install-deps.sh installs python-osmnx-doc";
    const TempDir temp("osm");
    const ToolRun run =
        runImport(extract, temp.path, "oakland", "--lines --bbox -122.30258,37.80615,-122.29825,37.80914");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const ReadBack r = readBack(temp.path, "oakland");
    ASSERT_TRUE(r.ok);
    for (const char* street : {"7th Street", "8th Street", "Chase Street", "Campbell Street"})
        EXPECT_FALSE(r.segmentsNamed(street).empty()) << street;
    EXPECT_NE(r.place("Bertha Port Park"), nullptr);
    bool zip = false;
    for (const auto& a : r.addresses) zip = zip || a.zip == "94607";
    EXPECT_TRUE(zip) << "the zip codes of its streets";

    scenario::Scenario s;
    s.streetFile = readText(temp.path / "oakland.ST");
    s.placeFile = readText(temp.path / "oakland.PL");
    s.readAllAtStartUp("tv-demo");
    s.writeDemoFiles();
    const scenario::RunResult shown =
        s.run({"--steps", std::to_string(s.steps()), "--snap", s.snap(s.steps() + 1, "map.png")});
    EXPECT_TRUE(golden::matches("osm_west_oakland_ega", shown.snapshot("map.png")));
}

}  // namespace
}  // namespace osmtest
