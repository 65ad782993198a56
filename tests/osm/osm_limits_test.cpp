// The importer at the map's limits and on broken extracts: more streets,
// names or places than the tables hold are refused with advice or fitted
// as asked, never written beyond 4001 / 1501 / 1000; a broken extract gives
// a one-line message, exit code 1 and no file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "osm_tool.h"
#include "pc/png.h"

namespace osmtest {
namespace {

// An extract written as XML: nodes at positions in metres from 45 N 10 E.
class ExtractText {
public:
    // Ids count up from 1 and are returned for use in way(). Metres become degrees on a sphere of
    // 111195 m per degree, longitude by the cosine of 45 degrees for every node: node(100, 0) is
    // written as lat 45.0000000, lon 10.0012718. `tags` is finished XML, as tag() makes it.
    int64_t node(double xMetres, double yMetres, const std::string& tags = "") {
        const double metresPerDegree = 6371008.8 * M_PI / 180;
        char line[200];
        // Seven decimals keep positions to about a centimetre, finer than the 0.2 m offsets in
        // street(). The tags are appended outside the fixed buffer, so their length cannot cut the
        // line.
        std::snprintf(line, sizeof line, "  <node id=\"%lld\" version=\"1\" lat=\"%.7f\" lon=\"%.7f\">",
                      static_cast<long long>(++nodeId_), 45.0 + yMetres / metresPerDegree,
                      10.0 + xMetres / (metresPerDegree * std::cos(45.0 * M_PI / 180)));
        nodes_ += std::string(line) + tags + "</node>\n";
        return nodeId_;
    }
    // A node written as given, with its own lat and lon texts.
    int64_t rawNode(const std::string& lat, const std::string& lon, const std::string& tags = "") {
        // The texts go in unchecked, so a test can write a latitude that no number in node() would
        // give. Each node takes one line of the file, which the line numbers in the expected
        // messages count on.
        nodes_ += "  <node id=\"" + std::to_string(++nodeId_) + "\" version=\"1\" lat=\"" + lat + "\" lon=\"" + lon +
                  "\">" + tags + "</node>\n";
        return nodeId_;
    }
    // References are not checked against the nodes written: tests pass ids that do not exist, and
    // an empty list gives a way without any nd element.
    void way(const std::vector<int64_t>& nodes, const std::string& tags) {
        ways_ += "  <way id=\"" + std::to_string(++wayId_) + "\" version=\"1\">";
        for (int64_t n : nodes) ways_ += "<nd ref=\"" + std::to_string(n) + "\"/>";
        ways_ += tags + "</way>\n";
    }
    // The nodes written so far go after the ways.
    void nodesAfterWays() { late_ = true; }
    // A street along x from x0, `segments` long, its nodes 25 m apart and
    // 0.2 m off the line by turns.
    void street(const std::string& name, double y, int segments, double x0 = 0) {
        std::vector<int64_t> nodes;
        // One node more than segments. With an even count both ends lie at -0.2 m, so the odd
        // nodes are 0.4 m off the straight line between them: within a tolerance of 0.5 m, but not
        // of 0.1 m.
        for (int i = 0; i <= segments; ++i) nodes.push_back(node(x0 + 25.0 * i, y + (i % 2 ? 0.2 : -0.2)));
        way(nodes, tag("highway", "residential") + tag("name", name));
    }
    // Nothing is escaped, so keys and values must be free of quotes, ampersands and angle
    // brackets.
    static std::string tag(const std::string& k, const std::string& v) {
        return "<tag k=\"" + k + "\" v=\"" + v + "\"/>";
    }
    // The order of nodes and ways is settled only here, so nodesAfterWays() may be called before
    // or after the nodes are added.
    std::string text() const {
        return "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"test\">\n" +
               (late_ ? ways_ + nodes_ : nodes_ + ways_) + "</osm>\n";
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the tool is started on it.
    void write(const fs::path& file) const { std::ofstream(file, std::ios::binary) << text(); }

private:
    // Kept apart so that tests can add nodes and ways by turns and still get a file with all nodes
    // before the first way.
    std::string nodes_, ways_;
    // Raised before use, so the first id is 1 and no node ever gets id 0; the zero.osm case below
    // relies on that.
    int64_t nodeId_ = 0, wayId_ = 0;
    bool late_ = false;
};

// 60 nearly straight streets of 80 segments each: 4800 segments.
ExtractText sixtyLongStreets() {
    ExtractText e;
    // Each street is 2000 m long and has its own name and nodes; they lie 50 m apart, from y = 0
    // to y = 2950.
    for (int i = 0; i < 60; ++i) e.street("Street " + std::to_string(i + 1), 50.0 * i, 80);
    return e;
}

// What the map read back must hold, compared exactly. Refused cases leave it at {}, and it is not
// looked at.
struct Limits {
    int segments, names, places;
};

// Filled by position in the table below, so a new field has to keep the order of the existing
// rows. The extract is a function, built only when its case runs.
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
    // Four nearly straight segments, which the default straightening joins into the one segment
    // expected when the shops are kept.
    e.street("Market Street", 0, 4);
    // Stalls stand 60 m apart in rows of 40: number 41 is at x = 60, y = 60. Even numbers are
    // cafes and odd ones bakeries, so 0 to 1000 gives 501 cafes and 500 bakeries.
    for (int i = 0; i < 1001; ++i)
        e.node(i % 40 * 60.0, i / 40 * 60.0,
               ExtractText::tag(i % 2 ? "shop" : "amenity", i % 2 ? "bakery" : "cafe") +
                   ExtractText::tag("name", "Stall " + std::to_string(i)));
    return e;
}

TEST(OsmImportCapacity, RefusedWithAdviceOrFittedAsAsked) {
    // Cases with --straighten 0 keep every node, so the segment count is the one written. In the
    // area case the north edge, 45.0133, lies about 1479 m up: the 30 streets from y = 0 to 1450
    // stay, 30 x 80 = 2400 segments, and those from 1500 on are left out.
    const std::vector<CapacityCase> cases = {
        {"exactly 4001 segments",
         [] {
             ExtractText e;
             e.street("Long Street", 0, 4001);
             return e;
         },
         "--straighten 0",
         0,
         {"streets: 4001 segments (of 4001)"},
         {4001, 1, 0}},
        {"4002 segments",
         [] {
             ExtractText e;
             // One segment past the table's size, the smallest count that must be refused.
             e.street("Long Street", 0, 4002);
             return e;
         },
         "--straighten 0",
         1,
         {"the streets need 4002 segments; the street table holds 4001", "--bbox", "--simplify fit"},
         {}},
        {"4800 segments straightened by default",
         sixtyLongStreets,
         "",
         0,
         {"straightened within 2 m: 4800 segments joined into 60"},
         {60, 60, 0}},
        {"4800 segments refused",
         sixtyLongStreets,
         "--straighten 0",
         1,
         {"the streets need 4800 segments; the street table holds 4001.",
          "--simplify fit joins nearly straight segments (within 0.5 m here)"},
         {}},
        {"4800 segments simplified to fit",
         sixtyLongStreets,
         "--simplify fit --straighten 0",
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
         "--bbox 9.9,44.9,10.1,45.0133 --straighten 0",
         0,
         {"streets: 2400 segments", "left out (outside the area): 30 streets or lines, 0 places"},
         {2400, 30, 0}},
        {"1600 names",
         [] {
             ExtractText e;
             // Forty streets to a row, each 25 m long and starting 60 m after the last, so none
             // touch. Their 1600 segments fit the street table, which leaves the names as the only
             // thing over a limit.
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
         {1, 1, 500}},
    };
    for (const CapacityCase& c : cases) {
        // A new folder for each case, so no file of an earlier case can block the import or be
        // taken for this one's output.
        const TempDir temp("osm");
        const fs::path& dir = temp.path;
        c.extract().write(dir / "big.osm");
        const ToolRun run = runImport(dir / "big.osm", dir, "big", c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.err;
        const std::string& said = c.exitCode == 0 ? run.out : run.err;
        for (const char* text : c.said)
            EXPECT_NE(said.find(text), std::string::npos) << c.what << ": " << text << "\n" << said;
        // A refusal must leave neither file of the pair, and there is then nothing to read back.
        if (c.exitCode != 0) {
            EXPECT_FALSE(fs::exists(dir / "big.ST") || fs::exists(dir / "big.PL")) << c.what << ": no file written";
            continue;
        }
        const ReadBack r = readBack(dir, "big");
        // Stops the whole test, later cases included, because the map is used right after.
        ASSERT_TRUE(r.ok) << c.what;
        EXPECT_EQ(r.map->segmentCount, c.expected.segments) << c.what;
        EXPECT_EQ(r.map->nameCount, c.expected.names) << c.what;
        EXPECT_EQ(r.map->placeCount, c.expected.places) << c.what;
    }
}

// All the broken files are made first, then run through one table of file and expected message.
// The order of making them matters where one file is converted from another.
TEST(OsmImportBadInput, OneLineExitCodeOneAndNoFile) {
    const TempDir temp("osm");
    const fs::path& dir = temp.path;
    convertExtract(kTownExtract, dir / "town.osm.pbf");
    const std::string pbf = readText(dir / "town.osm.pbf");
    // Cut at six tenths of its bytes, so the beginning is still genuine PBF and the fault shows
    // only while reading on.
    std::ofstream(dir / "truncated.osm.pbf", std::ios::binary) << pbf.substr(0, pbf.size() * 6 / 10);
    std::ofstream(dir / "empty.osm")
        << "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"test\">\n</osm>\n";
    ExtractText holes;
    const int64_t a = holes.node(0, 0);
    holes.node(100, 0);
    // The way names node 999 while the extract holds only nodes 1 and 2.
    holes.way({a, 999}, ExtractText::tag("highway", "residential") + ExtractText::tag("name", "Gap Street"));
    holes.write(dir / "holes.osm");
    std::ofstream(dir / "notxml.osm") << "this is not an extract\n";
    // From here the town's own text is stored under names that promise something else: an unknown
    // ending, PBF and bzip2.
    std::ofstream(dir / "town.txt") << readText(kTownExtract);
    std::ofstream(dir / "notpbf.osm.pbf") << readText(kTownExtract);
    std::ofstream(dir / "notbzip2.osm.bz2") << readText(kTownExtract);
    const auto street = ExtractText::tag("highway", "residential") + ExtractText::tag("name", "Odd Street");
    // Starts a fresh extract each time, so its ids begin at 1 again and the messages can name way
    // 1 and node 2.
    const auto extract = [&](const char* name, const std::function<void(ExtractText&)>& make) {
        ExtractText e;
        make(e);
        e.write(dir / name);
    };
    // Node 0 is a node id like any other: a way may refer to it.
    extract("zero.osm", [&](ExtractText& e) { e.way({e.node(0, 0), 0}, street); });
    extract("exponent.osm", [&](ExtractText& e) { e.way({e.node(0, 0), e.rawNode("1e400", "10")}, street); });
    // A readable number, but past the 90 degrees a latitude can have.
    extract("pole.osm", [&](ExtractText& e) { e.way({e.node(0, 0), e.rawNode("95", "10")}, street); });
    extract("unsorted.osm", [&](ExtractText& e) {
        e.way({e.node(0, 0), e.node(100, 0)}, street);
        e.nodesAfterWays();
    });
    // Needs pole.osm from above. PBF has no text lines, so the message expected for this file
    // names the way and the node instead.
    convertExtract(dir / "pole.osm", dir / "pole.osm.pbf");  // libosmium writes what it reads
    convertExtract(kTownExtract, dir / "town.osm.bz2");
    const std::string bzip2 = readText(dir / "town.osm.bz2");
    std::ofstream(dir / "truncated.osm.bz2", std::ios::binary) << bzip2.substr(0, bzip2.size() / 2);
    std::string damaged = bzip2;
    // The four bytes before the block, which mark the file as bzip2, stay whole, so this is
    // reported as damage and not as a wrong format.
    damaged[5] ^= 0x55;  // in the first block's header
    std::ofstream(dir / "damaged.osm.bz2", std::ios::binary) << damaged;

    const std::pair<const char*, const char*> cases[] = {
        {"missing.osm", "cannot open"},
        {"truncated.osm.pbf", "it is not an extract in the PBF format, or it is damaged or cut short"},
        {"notpbf.osm.pbf", "it is not an extract in the PBF format, or it is damaged or cut short"},
        {"empty.osm", "holds no streets or places"},
        {"holes.osm", "way 1 refers to node 999, which the extract does not hold"},
        {"zero.osm", "way 1 refers to node 0, which the extract does not hold"},
        {"exponent.osm", "line 4: lat=\"1e400\" is not a latitude (-90 to 90 degrees)"},
        {"pole.osm", "line 4: lat=\"95\" is not a latitude"},
        {"pole.osm.pbf", "way 1 uses node 2, whose position is off the globe"},
        {"unsorted.osm", "the extract is not sorted (node 1 comes after a way)"},
        {"notxml.osm", "cannot read"},
        {"truncated.osm.bz2", "the compressed file ends too early (it was cut short)"},
        {"damaged.osm.bz2", "the compressed data is damaged"},
        {"notbzip2.osm.bz2", "the file is not bzip2-compressed, as its name says"},
        {"town.txt", "not an extract by its name"},
    };
    for (const auto& [file, message] : cases) {
        // Every case uses the same output name without --overwrite. That works because none may
        // write a file; one left behind would fail the check at the end of the loop.
        const ToolRun run = runImport(dir / file, dir, "out");
        EXPECT_EQ(run.exitCode, 1) << file;
        const std::vector<std::string> lines = run.errLines();
        // Must hold before lines[0] is read below.
        ASSERT_EQ(lines.size(), 1u) << file << ":\n" << run.err;
        // rfind from position 0 finds the text only at the very start, so this tests for a prefix.
        EXPECT_EQ(lines[0].rfind("osm_import: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(message), std::string::npos) << file << ": " << lines[0];
        for (const char* words : {"bzip2 error", "PBF error", "BlobHeader", "read failed"})
            EXPECT_EQ(lines[0].find(words), std::string::npos) << "a library's own words: " << lines[0];
        EXPECT_FALSE(fs::exists(dir / "out.ST") || fs::exists(dir / "out.PL")) << file << ": no file written";
    }
}

// A town too big for one map becomes a grid of sheets that each fit and
// read back, overlapping so that a street at an edge is on both sheets.
TEST(OsmImportSheets, ATownTooBigForOneMapBecomesSheets) {
    const TempDir temp("osm");
    const fs::path& dir = temp.path;
    sixtyLongStreets().write(dir / "big.osm");
    // Without straightening the 4800 segments exceed the 4001 of one map, so a single map could
    // not hold them.
    const ToolRun run = runImport(dir / "big.osm", dir, "bigtown", "--sheets --straighten 0");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("6 sheets in a grid of 2 x 3; index BIGT.TXT, picture BIGT.PNG"), std::string::npos)
        << run.out;
    const std::string index = readText(dir / "BIGT.TXT");
    // The four corners of the grid: letters run from west to east, numbers from north to south.
    for (const char* sheet : {"BIGT_A1", "BIGT_B1", "BIGT_A3", "BIGT_B3"}) {
        EXPECT_NE(index.find(sheet), std::string::npos) << sheet << "\n" << index;
        const ReadBack r = readBack(dir, sheet);
        ASSERT_TRUE(r.ok) << sheet;
        EXPECT_GT(r.map->segmentCount, 0) << sheet;
        EXPECT_LE(r.map->segmentCount, 4001) << sheet;
    }
    // A corner sheet has neighbours on two sides only, here B1 to the east and A2 to the south.
    EXPECT_EQ(readBack(dir, "BIGT_A1").map->MapTitle.str(), "BIGT A1 (E B1 S A2)");
    // Street 60, the northernmost, crosses from sheet A1 into B1.
    EXPECT_FALSE(readBack(dir, "BIGT_A1").segmentsNamed("Street 60").empty());
    EXPECT_FALSE(readBack(dir, "BIGT_B1").segmentsNamed("Street 60").empty());
    const auto picture = pc::readPng(dir / "BIGT.PNG");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 800);
    // The same command again, without --overwrite, has to be refused.
    EXPECT_EQ(runImport(dir / "big.osm", dir, "bigtown", "--sheets --straighten 0").exitCode, 1)
        << "the sheets are there already";
    // A folder in the way of the picture: a failure, told.
    fs::remove(dir / "BIGT.PNG");
    fs::create_directory(dir / "BIGT.PNG");
    // --overwrite lets the run get past the sheets already there, so that the folder is what stops
    // it.
    const ToolRun blocked = runImport(dir / "big.osm", dir, "bigtown", "--sheets --straighten 0 --overwrite");
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.err.find("cannot write " + (dir / "BIGT.PNG").string()), std::string::npos) << blocked.err;
}

// Roads a car may not use are left out unless asked for; a more
// particular tag allowing cars wins.
TEST(OsmImportAccess, RoadsClosedToCarsLeftOutUnlessAsked) {
    const TempDir temp("osm");
    const fs::path& dir = temp.path;
    const auto tag = ExtractText::tag;
    ExtractText e;
    // Four of the six are closed to cars. Open Road has no access tag, and Residents Way is
    // private but has motorcar=yes, so these two remain.
    const std::pair<const char*, std::string> roads[] = {
        {"Open Road", ""},
        {"Private Drive", tag("access", "private")},
        {"Closed Lane", tag("access", "no")},
        {"Farm Track", tag("motor_vehicle", "no")},
        {"Bus Gate", tag("motorcar", "no")},
        {"Residents Way", tag("access", "private") + tag("motorcar", "yes")},
    };
    double y = 0;
    for (const auto& [name, access] : roads) {
        // Each road has two nodes of its own and so is one segment, which makes the segment count
        // the number of roads kept.
        e.way({e.node(0, y), e.node(100, y)}, tag("highway", "residential") + tag("name", name) + access);
        y += 30;
    }
    e.write(dir / "access.osm");
    const ToolRun run = runImport(dir / "access.osm", dir, "cars");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("left out (closed to cars, access=private or no): 4 ways (--private keeps them)"),
              std::string::npos)
        << run.out;
    const ReadBack cars = readBack(dir, "cars");
    EXPECT_EQ(cars.map->segmentCount, 2);
    EXPECT_EQ(cars.segmentsNamed("Residents Way").size(), 1u);
    // A second map name in the same folder, so the first map is not in the way.
    EXPECT_EQ(runImport(dir / "access.osm", dir, "all", "--private").exitCode, 0);
    EXPECT_EQ(readBack(dir, "all").map->segmentCount, 6);
}

// Odd but usable extracts are imported with what can be used, and the
// summary says what was left out or changed.
TEST(OsmImportOddInput, ImportedWithWhatCanBeUsed) {
    const TempDir temp("osm");
    const fs::path& dir = temp.path;
    const auto tag = ExtractText::tag;
    const auto street = tag("highway", "residential") + tag("name", "Odd Street");

    ExtractText noNodes;  // a named street with no node references at all
    noNodes.way({noNodes.node(0, 0), noNodes.node(100, 0)}, street);
    // Only this way is dropped; the street before it still gives the one segment expected.
    noNodes.way({}, tag("highway", "residential") + tag("name", "Empty Street"));
    noNodes.write(dir / "nonodes.osm");
    {
        const ToolRun run = runImport(dir / "nonodes.osm", dir, "nonodes");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("left out: 1 ways with fewer than two nodes"), std::string::npos) << run.out;
        EXPECT_EQ(readBack(dir, "nonodes").map->segmentCount, 1);
    }

    ExtractText dateLine;  // 111 m along the equator across the 180th meridian
    // Raw positions, since node() measures from 10 E. The ends are 0.001 degrees apart across the
    // meridian, 111.2 m; the difference of the plain numbers would be nearly 360 degrees.
    dateLine.way({dateLine.rawNode("0", "179.9995"), dateLine.rawNode("0", "-179.9995")}, street);
    dateLine.write(dir / "dateline.osm");
    {
        const ToolRun run = runImport(dir / "dateline.osm", dir, "dateline");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const ReadBack r = readBack(dir, "dateline");
        ASSERT_EQ(r.map->segmentCount, 1);
        const auto& s = r.map->segments[0];
        // Map units to metres: milesPer1000 / 1000 miles per unit, times 1609.344 metres per mile.
        const double metres = std::hypot(s.x2 - s.x1, s.y2 - s.y1) * r.map->parameters.milesPer1000 * 1.609344;
        EXPECT_NEAR(metres, 111.2, 1);
    }

    // A house number that reads as the line between two places.
    ExtractText separator;
    separator.street("Mill Lane", 0, 2);
    // In the place file a line of *--- ends one place and begins the next. Written unchanged, this
    // address line would split the bakery's text in two.
    separator.node(10, 10,
                   tag("shop", "bakery") + tag("name", "Odd Bakery") + tag("addr:housenumber", "*---") +
                       tag("addr:street", "Mill Lane"));
    // The place after the odd one, whose name and position would suffer if the reader lost its
    // place in the file.
    separator.node(40, 10, tag("amenity", "cafe") + tag("name", "Next Cafe"));
    separator.write(dir / "separator.osm");
    {
        const ToolRun run = runImport(dir / "separator.osm", dir, "separator");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("place text lines beginning with *--- moved one space right: 1"), std::string::npos)
            << run.out;
        const ReadBack r = readBack(dir, "separator");
        ASSERT_EQ(r.map->placeCount, 2);
        const tolvane::Place* cafe = r.place("Next Cafe");
        ASSERT_NE(cafe, nullptr) << "the next place keeps its name";
        EXPECT_GT(cafe->x, 0);
        // The space before *--- is what keeps the line part of the bakery's text.
        EXPECT_NE(readText(dir / "separator.PL").find("\r\n *--- Mill Lane\r\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace osmtest
