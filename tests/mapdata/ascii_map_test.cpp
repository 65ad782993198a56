// The ASCII map builder of the tests: nodes where the drawing puts them,
// streets and address records as the tables give them, and files the
// program's own readers take back unchanged.
#include "support/ascii_map.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "fixture.h"
#include "mapdata/file_dialogue.h"
#include "mapdata/place_file.h"
#include "mapdata/street_file.h"

namespace tolvane {
namespace {

using test::AsciiMap;

// The grid line gives the origin and the step of one character: d, four columns and two rows from
// a, lies at 1000 + 4 * 100, 2000 + 2 * 200. The street abc makes two segments, so there are four
// in all. The slash splits a place's text into lines.
constexpr const char* kTown = R"(
title Small Town
grid 1000 2000 100 200
map
    a---b---c
        |
        d   P
streets
    nodes | name    | type | from | from_dir | to  | to_dir | zip
    abc   | Main St | 1c   | 100  | E        | 300 | E      | 12345
    bd    | Route 9 | 0    |      |          |     |        |
    cd    |         | 2    |      |          |     |        |
places
    node | type | name      | text
    P    | res  | Elm Court | 12 Elm St / Open daily
)";

TEST_F(MapDataTest, AsciiMapTextAndCallsGiveTheSameTown) {
    const AsciiMap parsed = AsciiMap::parse(kTown);
    const AsciiMap built = AsciiMap(R"(
        a---b---c
            |
            d   P
    )",
                                    {1000, 2000, 100, 200})
                               .title("Small Town")
                               .street("abc", "Main St", "1c")
                               .numbers(100, "E", 300, "E")
                               .zip("12345")
                               .street("bd", "Route 9", "0")
                               .street("cd", "", "2")
                               .place('P', "res", "Elm Court", {"12 Elm St", "Open daily"});

    for (const AsciiMap* m : {&parsed, &built}) {
        EXPECT_EQ(m->at('a'), (WorldPoint{1000, 2000}));
        EXPECT_EQ(m->at('d'), (WorldPoint{1400, 2400}));
        EXPECT_EQ(m->at('P'), (WorldPoint{1800, 2400}));
        EXPECT_EQ(m->segment("cb"), 1);
        EXPECT_EQ(m->segment("bd"), 2);
        m->load(*this);
        ASSERT_EQ(map.segmentCount, 4);
        EXPECT_EQ(map.segments[1], (StreetSegment{1400, 1800, 2000, 2000, 0, map.segments[1].flags}));
        EXPECT_EQ(map.segments[1].typeNumber(), 1);
        EXPECT_EQ(map.segments[1].letterClass(), 3);
        EXPECT_EQ(streetNameOf(map, map.segments[2]), "Route 9");
        EXPECT_EQ(map.segments[3].typeNumber(), 2);
        EXPECT_EQ(map.MapTitle, "Small Town");
        const std::optional<AddressRecord> record = loadAddressRecord(files, dos, 1);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->addressA, 200);
        EXPECT_EQ(record->addressB, 300);
        EXPECT_EQ(record->zip, "12345");
        EXPECT_EQ(loadAddressRecord(files, dos, 2), AddressRecord{});
        ASSERT_EQ(map.placeCount, 1);
        EXPECT_EQ(map.places[0].name, "Elm Court");
    }
}

TEST_F(MapDataTest, AsciiMapFilesReadBackThroughTheProgramsReaders) {
    const AsciiMap town = AsciiMap::parse(kTown);
    town.writeFiles(dir.path, "small");
    CollectingLineWriter lines;
    files.StreetFileName = "small.st";
    ASSERT_TRUE(readStreetFile(map, files, dos, dos.open("small.st", pc::OpenMode::Read), lines));
    MapData expected;
    MapFiles expectedFiles;
    town.load(expected, expectedFiles, dos);
    EXPECT_EQ(map.segmentCount, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(map.segments[i].x1, expected.segments[i].x1) << i;
    EXPECT_EQ(map.MapTitle, "Small Town");
    ScriptedDialogue ui;
    files.PlaceFileName = "small.pl";
    ASSERT_TRUE(readPlaceFile(map, files, dos, dos.open("small.pl", pc::OpenMode::Read), ui));
    ASSERT_EQ(map.placeCount, 1);
    EXPECT_EQ(map.places[0].x, 1800);
    EXPECT_EQ(dir.read("small.pl"), "*---\r\n 1800  2400 res Elm Court\r\n12 Elm St\r\nOpen daily\r\n");
}

TEST(AsciiMap, FaultsAreNamed) {
    // Each text has one fault, and the message need only appear somewhere in the exception's text.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"map\n  a-a\n", "node 'a' drawn twice"},
        {"map\n  a-b\nstreets\n  nodes\n  ax\n", "no node 'x'"},
        {"map\n  a-b\nstreets\n  nodes | colour\n", "no column \"colour\""},
        {"map\n  a-b\nstreets\n  nodes | from\n  ab | ten\n", "from is not a number"},
        {"map\n  a-b\nstreets\n  nodes | name\n  ab\n", "has 1 cells, its header 2"},
        {"roads\n", "unknown line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AsciiMap::parse(c.text);
            // Reached when parse accepts the text; an exception of another type leaves the loop
            // and fails the test.
            ADD_FAILURE() << "no fault found";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tolvane
