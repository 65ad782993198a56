// Insert and Delete in the real program: the script draws a street, adds a
// place, deletes a segment and a place, and the files written afterwards
// with Files, Write, All hold exactly the changed map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenario.h"

namespace scenario {
namespace {

namespace ScriptKey {
inline constexpr uint8_t Ins = 0xCE;
}

void putI16(std::string& bytes, int v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void putI32(std::string& bytes, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((uint32_t(v) >> (8 * i)) & 0xFF));
}
std::string block(const std::string& text, size_t size) {
    std::string b = text;
    b.resize(size, '\0');
    return b;
}

struct Segment {
    int x1, y1, x2, y2, name, flags;
};

// A street file image: header, segments, names, title, parameters and the
// address records of the segments (A, B and the zip; no directions).
struct StreetFile {
    std::vector<Segment> segments;
    std::vector<std::string> names;
    struct Record {
        int32_t a, b;
        std::string zip;
    };
    std::vector<Record> records;

    std::string bytes() const {
        std::string f = block("Street File Version 2.0", 100);
        putI16(f, int(segments.size()) - 1);
        for (const Segment& s : segments) {
            for (const int v : {s.x1, s.x2, s.y1, s.y2, s.name, s.flags}) putI16(f, v);
        }
        putI16(f, int(names.size()) - 1);
        for (const std::string& n : names) f += block(n, 30);
        f += block("Scenario town", 100);
        f += block("1.000000 16000 16000 0.250000 20.000000 50.000000 30.000000 10.000000 \r\n", 100);
        for (const Record& r : records) {
            putI32(f, r.a);
            f += block(".", 3);
            putI32(f, r.b);
            f += block(".", 3);
            f += block(r.zip, 6);
        }
        return f;
    }
};

// Main St along y 10000 in two pieces, Oak Ave across it; each piece with
// its numbers and zip. Read, every segment is shown (bit 7) and, once the
// main map is drawn, on the screen (bit 12): the flags are written as they
// stand.
constexpr int kSideStreet = 1, kDrawn = 0x1081;
StreetFile town(int flags) {
    return {{{9000, 10000, 11000, 10000, 0, flags},
             {11000, 10000, 12000, 10000, 0, flags},
             {10000, 9000, 10000, 11000, 1, flags}},
            {"Main St", "Oak Ave"},
            {{100, 198, "93001"}, {200, 298, "93001"}, {1, 99, "93002"}}};
}

const char* const kTownPlaces =
    "*---\r\n 9500 10000 shop Corner Shop\r\nOpen daily.\r\n*---\r\n10500 10500 park Oak Park\r\n";

// The contents of the file in `dir` whose name is `name` in any letter
// case (as DOS names it).
std::string fileText(const fs::path& dir, const std::string& name) {
    auto upper = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return t;
    };
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (upper(entry.path().filename().string()) != name) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    return "(no " + name + ")";
}

// Equal files, or where they first differ.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    auto byte = [](const std::string& b, size_t i) { return i < b.size() ? std::to_string(uint8_t(b[i])) : "end"; };
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at byte " << at << ": " << byte(actual, at)
                                         << " instead of " << byte(expected, at);
}

// The town read at start-up; the case's keys; then Files, Write, All to OUT.
RunResult runOnTown(Scenario& s, const std::function<void(Scenario&)>& keys) {
    s.streetFile = town(kSideStreet).bytes();
    s.placeFile = kTownPlaces;
    s.readAllAtStartUp("tv-demo");
    keys(s);
    s.keys("fwa").keys("out").key(Key::Enter).key(Key::Esc).key(Key::Esc);
    s.writeDemoFiles();
    return s.run({"--steps", std::to_string(s.steps() + 2)});
}

TEST(EditScenario, InsertedStreetAndPlaceAreWrittenWithTheMap) {
    Scenario s;
    const RunResult run = runOnTown(s, [](Scenario& c) {
        c.record('0', 10500, 9500).key('s').key('1').key(Key::Enter).keys("Pine St").key(Key::Enter);
        c.keys("93062").key(Key::Enter);
        c.record(ScriptKey::Ins, 11500, 9500).record(ScriptKey::Ins, 11500, 10500).key('s');
        c.key('0').key('p').keys("cafe").key(Key::Enter).keys("Blue Cup").key(Key::Enter);
        c.record('s', 10200, 9800);
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.traced("Enter the street's zip code: "));
    StreetFile expected = town(kDrawn);
    expected.segments.push_back({10500, 9500, 11500, 9500, 2, kDrawn});
    expected.segments.push_back({11500, 9500, 11500, 10500, 2, kDrawn});
    expected.names.push_back("Pine St");
    expected.records.push_back({0, 0, "93062"});
    expected.records.push_back({0, 0, "93062"});
    EXPECT_TRUE(sameBytes(fileText(s.dir(), "OUT.ST"), expected.bytes()));
    EXPECT_EQ(fileText(s.dir(), "OUT.PL"), std::string(kTownPlaces) + "*---\r\n10200  9800 cafe Blue Cup\r\n");
}

TEST(EditScenario, DeletedSegmentAndPlaceLeaveTheFiles) {
    Scenario s;
    const RunResult run = runOnTown(s, [](Scenario& c) {
        // The west piece of Main St, nearer to the cursor than Oak Ave, which
        // lies under the cursor too and keeps the search's work mark.
        c.record('.', 9985, 10010).key('s').key('y');
        c.record('.', 9505, 10005).key('p').key('y').key('n');  // the Corner Shop, with its text
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.traced(" Do you want to delete Main St? "));
    EXPECT_TRUE(run.traced(" Do you want to delete Corner Shop? "));
    StreetFile expected = town(kDrawn);
    expected.segments.erase(expected.segments.begin());
    expected.segments[1].flags |= 0x2000;              // written as it stands
    expected.records.erase(expected.records.begin());  // and none left at the old last index
    EXPECT_TRUE(sameBytes(fileText(s.dir(), "OUT.ST"), expected.bytes()));
    EXPECT_EQ(fileText(s.dir(), "OUT.PL"), "*---\r\n10500 10500 park Oak Park\r\n");
}

// Edit, then Files, Update: the files read at start-up are rewritten with
// the renamed street, the moved node, the new address range and the place
// relocated and renamed.
TEST(EditScenario, EditedStreetsAndPlacesAreWrittenByUpdate) {
    Scenario s;
    s.streetFile = town(kSideStreet).bytes();
    s.placeFile = kTownPlaces;
    s.readAllAtStartUp("tv-demo");
    // Main St renamed along both its pieces.
    s.record('e', 10500, 10000).key('s').key('n').key('c').keys("Mill Rd").key(Key::Enter).key('y');
    // The node where the two pieces meet moved down by 200.
    s.record('s', 11000, 10000).key('e').record('s', 11000, 10200);
    // Oak Ave numbered from 100 near its north end to 400 further down: the
    // picked points are the nearest points of the street, (10000, 9199) and
    // (10000, 9799); half a number a unit gives 0 and 1000 at its ends.
    s.record('s', 10000, 9500).key('a');
    s.record('a', 10000, 9200).keys("100").key(Key::Enter).key(Key::Enter);
    s.record('b', 10000, 9800).keys("400").key(Key::Enter).key(Key::Enter);
    s.key('s').key(Key::Enter).key('y');
    // Oak Park moved and renamed.
    s.record('s', 10500, 10500).key('r').record('s', 10600, 10400);
    s.key('s').key('n').key('c').keys("Oak Green").key(Key::Enter).key(Key::Esc);
    s.keys("fu").key(Key::Esc).key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 2)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.traced("Do you want ALL connected/matching street names updated?"));
    EXPECT_TRUE(run.traced("SAVE this street address area? "));
    StreetFile expected = town(kDrawn);
    expected.names.push_back("Mill Rd");
    expected.segments[0] = {9000, 10000, 11000, 10200, 2, kDrawn};
    expected.segments[1] = {11000, 10200, 12000, 10000, 2, kDrawn};
    // Oak Ave keeps the street marks of the address editor, written as they stand.
    expected.segments[2].flags |= 0xC000;
    expected.records[2] = {0, 1000, "93002"};
    EXPECT_TRUE(sameBytes(fileText(s.dir(), "TV-DEMO.ST"), expected.bytes()));
    EXPECT_EQ(fileText(s.dir(), "TV-DEMO.PL"),
              "*---\r\n 9500 10000 shop Corner Shop\r\nOpen daily.\r\n*---\r\n10600 10400 park Oak Green\r\n");
}

// The node loop with a street half drawn: one highway leg in its style,
// the rubber band from the last node to the cursor and the cursor cross.
TEST(EditScenario, NodeLoopWithAStreetHalfDrawn) {
    for (const auto& [keys, golden] : {std::pair{"0:1", "insert_street_cga"}, std::pair{"0:2", "insert_street_ega"}}) {
        Scenario s;
        s.realKeys = keys;
        s.streetFile = town(kSideStreet).bytes();
        s.placeFile = kTownPlaces;
        s.readAllAtStartUp("tv-demo");
        s.record('0', 10500, 9500).key('s').key('0').key(Key::Enter).keys("Pine St").key(Key::Enter).key(Key::Enter);
        s.record(ScriptKey::Ins, 11500, 9500).record(Key::None, 11800, 10400).key(Key::None);
        s.writeDemoFiles();
        const RunResult run = s.run({"--steps", std::to_string(s.steps()), "--snap", s.snap(s.steps(), "loop.png")});
        EXPECT_TRUE(run.traced("Insert Street: ")) << golden;
        EXPECT_TRUE(golden::matches(golden, run.snapshot("loop.png")));
    }
}

}  // namespace
}  // namespace scenario
