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

// Every node kept, so that the tests below see each piece of the town.
const char* const kTownOptions = "--lines --whole --straighten 0";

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
    // Split at every node: Mill Lane runs straight in three pieces (split
    // further where its house numbers bend). Distances are true: Ringway
    // runs 700 m, High Street 1000 m.
    int straightPieces = 0;
    const tolvane::StreetSegment* previous = nullptr;
    for (int i : r.segmentsNamed("Mill Lane")) {
        const auto& s = r.map->segments[i];
        const bool onALine =
            previous && previous->x2 == s.x1 && previous->y2 == s.y1 &&
            std::abs((previous->x2 - previous->x1) * (s.y2 - s.y1) - (previous->y2 - previous->y1) * (s.x2 - s.x1)) <=
                std::hypot(previous->x2 - previous->x1, previous->y2 - previous->y1) +
                    std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        straightPieces += !onALine;
        previous = &s;
    }
    EXPECT_EQ(straightPieces, 3);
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

    // The numbers at the streets' ends are those of their last houses
    // (beyond them a street may go on as another way with numbers of its
    // own): Mill Lane from 1 at High Street up to 22 (22b) at its north
    // end; Church Road from 2 to 28 along its interpolation; Base Line
    // Road W 20 through 0 to E 10.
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
    EXPECT_EQ(millSouth.number, 1);
    EXPECT_EQ(millNorth.number, 22);
    EXPECT_EQ(millNorth.direction, ".");
    const auto [churchNorth, churchSouth] = endsOf("Church Road");
    EXPECT_EQ(churchNorth.number, 2);
    EXPECT_EQ(churchSouth.number, 28);
    const auto [baseWest, baseEast] = endsOf("Base Line Road");
    EXPECT_EQ(baseWest.number, 20);
    EXPECT_EQ(baseWest.direction, "W");
    EXPECT_EQ(baseEast.number, 10);
    EXPECT_EQ(baseEast.direction, "E");
    // Zero where the numbers turn from W to E: at the way's middle node,
    // halfway between W 10 and E 10.
    const std::vector<int> base = r.segmentsNamed("Base Line Road");
    const auto& west = r.map->segments[base.front()];
    const auto& east = r.map->segments[base.back()];
    const double middle = west.x1 + (east.x2 - west.x1) * (9.9974563 - 9.9942768) / (9.9993641 - 9.9942768);
    int zeros = 0;
    for (int i : base) {
        if (r.addresses[i].addressB != 0) continue;
        ++zeros;
        EXPECT_NEAR(r.map->segments[i].x2, middle, 2);
    }
    EXPECT_EQ(zeros, 1);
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
    for (const char* line :
         {"street names cut to 29 characters: 1\n  \"Avenue of the Very Long Street Names\" -> "
          "\"Avenue of the Very Long Stree\"",
          "place names cut to 29 characters: 1", "left out (not for cars): 1 footway ways",
          "not drawn: 1 railway ways or relations (--railways draws them dotted)",
          "streets: 23 segments (of 4001), 7 names (of 1501); places: 7 (of 1000)",
          "segments split where the house numbers bend: 9", "straightened within 2 m: 21 segments joined into 14",
          "cut to the extract's bounds 9.99364,44.99658,10.00610,45.00324 (--whole keeps "
          "everything)"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_TRUE(readBack(dir, "town").segmentsNamed("Main Line").empty()) << "lines only when asked for";
}

TEST(OsmImport, EveryFormatGivesTheSameFiles) {
    const TempDir temp("osm");
    const fs::path& dir = temp.path;
    for (const char* ending : {".osm.bz2", ".osm.pbf"}) {
        const fs::path extract = dir / (std::string("town") + ending);
        convertExtract(kTownExtract, extract);
        const ToolRun run = runImport(extract, dir, "town", std::string(kTownOptions) + " --overwrite");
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
    EXPECT_NE(run.out.find("left out (outside the area): 3 streets or lines, 5 places"), std::string::npos) << run.out;
}

// Existing maps are kept unless --overwrite is given; a map name may end in
// .ST or .PL; a failed import leaves the old files as they were.
TEST(OsmImportFiles, KeptUnlessOverwrittenAndReplacedOnlyTogether) {
    const TempDir temp("osm");
    const fs::path& dir = temp.path;
    ASSERT_EQ(runImport(kTownExtract, dir, "t").exitCode, 0);
    const std::string street = readText(dir / "t.ST"), place = readText(dir / "t.PL");

    const ToolRun kept = runImport(kTownExtract, dir, "t", "--whole");
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.errLines(), std::vector<std::string>{"osm_import: " + (dir / "t").string() +
                                                        ".ST is there already; --overwrite "
                                                        "replaces it"});
    EXPECT_EQ(readText(dir / "t.ST"), street);

    const ToolRun replaced = runImport(kTownExtract, dir, "t.ST", "--whole --overwrite");
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_FALSE(fs::exists(dir / "t.ST.ST"));
    EXPECT_NE(readText(dir / "t.ST"), street) << "the whole town is more than its bounds";
    EXPECT_NE(readText(dir / "t.PL"), place);

    // The place file cannot be written: a folder is in its way.
    const std::string old = readText(dir / "t.ST");
    fs::remove(dir / "t.PL");
    fs::create_directory(dir / "t.PL");
    const ToolRun failed = runImport(kTownExtract, dir, "t.pl", "--overwrite");
    EXPECT_EQ(failed.exitCode, 1);
    ASSERT_EQ(failed.errLines().size(), 1u) << failed.err;
    EXPECT_NE(failed.err.find("a folder of that name is in the way"), std::string::npos) << failed.err;
    EXPECT_EQ(readText(dir / "t.ST"), old) << "the old street file as it was";
    EXPECT_TRUE(fs::is_directory(dir / "t.PL"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"stderr.txt", "stdout.txt", "t.PL", "t.ST"})) << "nothing left over";

    // No temporary folder is needed.
    const ToolRun noTemp = runImport(kTownExtract, dir, "n", "", "TMPDIR=/nonexistent");
    EXPECT_EQ(noTemp.exitCode, 0) << noTemp.err;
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
// it is the README's picture (looked at: 7th, 8th, Chase, Goss, Wood and
// Campbell Streets named along the streets, the mile scale 0.07); with
// every node kept (the README's picture before), Wood Street has no name.
TEST(OsmImport, ARealTownThroughTheToolAndTheProgram) {
    const fs::path extract = "/usr/share/doc/python-osmnx-doc/examples/tests/input_data/West-Oakland.osm.bz2";
    ASSERT_TRUE(fs::exists(extract)) << "tools/install-deps.sh installs python-osmnx-doc";
    const TempDir temp("osm");
    const ToolRun everyNode = runImport(extract, temp.path, "nodes", "--lines --straighten 0");
    ASSERT_EQ(everyNode.exitCode, 0) << everyNode.err;
    const ToolRun run = runImport(extract, temp.path, "oakland", "--lines");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("straightened within 2 m: 67 segments joined into 49"), std::string::npos) << run.out;
    const ReadBack r = readBack(temp.path, "oakland");
    ASSERT_TRUE(r.ok);
    for (const char* street : {"7th Street", "8th Street", "Chase Street", "Campbell Street"})
        EXPECT_FALSE(r.segmentsNamed(street).empty()) << street;
    EXPECT_NE(r.place("Bertha Port Park"), nullptr);
    EXPECT_EQ(r.map->MapTitle.str(), "West-Oakland") << "cut to the extract's own bounds";
    bool zip = false;
    for (const auto& a : r.addresses) zip = zip || a.zip == "94607";
    EXPECT_TRUE(zip) << "the zip codes of its streets";

    for (const auto& [name, golden] :
         {std::pair{"oakland", "osm_west_oakland_ega"}, std::pair{"nodes", "osm_west_oakland_every_node_ega"}}) {
        scenario::Scenario s;
        s.streetFile = readText(temp.path / (std::string(name) + ".ST"));
        s.placeFile = readText(temp.path / (std::string(name) + ".PL"));
        s.readAllAtStartUp("tv-demo");
        s.writeDemoFiles();
        const scenario::RunResult shown =
            s.run({"--steps", std::to_string(s.steps()), "--snap", s.snap(s.steps() + 1, "map.png")});
        EXPECT_TRUE(golden::matches(golden, shown.snapshot("map.png"))) << name;
    }
}

}  // namespace
}  // namespace osmtest
