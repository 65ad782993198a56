// Random runs of the editing commands on a small town, played through their
// own dialogues: Insert (streets, places), Delete (streets, places), Edit
// (node moves, typed coordinates, types, names, zip codes, address ranges,
// place moves, types and names) and the place text editor. Then Write All,
// and Read All into a fresh program: the same segments, names, address
// records, places and place texts; and what the fresh program writes is
// the written files byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "display/redraw_ui.h"
#include "edit/delete_command.h"
#include "edit/edit_command.h"
#include "edit/insert_command.h"
#include "mapdata/file_commands.h"
#include "mapdata/format_text.h"
#include "search/identify.h"
#include "support/ascii_map.h"
#include "support/program_fixture.h"
#include "texteditor/place_block.h"

namespace tolvane {
namespace {

constexpr KeyCode F1 = Key::F1, F5 = Key::F1 + 4, F6 = Key::F1 + 5;

test::AsciiMap town() {
    test::AsciiMap m(R"(
        a-------b-------c
        |       |
        d-------e   P   f
                    Q
    )",
                     {10000, 10000, 100, 200});
    m.street("abc", "Main St").numbers(100, "E", 300, "E").zip("93001");
    m.street("ad", "Oak Ave", "0").zip("93002");
    m.street("debf", "Elm St", "2").numbers(1, "N", 99, "S");
    m.place('P', "shop", "Corner Shop", {"Open daily.", "", "Since 1950."});
    m.place('Q', "park", "Oak Park");
    return m;
}

using TextLines = std::vector<std::string>;

// The text lines of each place's block, as the editor reads them.
std::vector<TextLines> placeTexts(const MapData& map, const MapFiles& files, pc::Dos& dos) {
    std::vector<TextLines> all;
    for (int i = 0; i < map.placeCount; ++i) {
        EditBuffer buffer;
        EXPECT_EQ(readPlaceBlock(map, files, dos, i, buffer), BlockRead::Read) << "place " << i;
        TextLines lines;
        for (int line = 1; line <= lastVisibleLine(buffer); ++line) lines.emplace_back(buffer.lines[line].view());
        all.push_back(lines);
    }
    return all;
}

// One run: the program on the town as Read All reads it, the random
// choices, and the text each place should have.
class EditingRun {
public:
    explicit EditingRun(unsigned seed) : random_(seed) {
        town().writeFiles(f.dir.path, "town");
        f.plainPicture();
        f.keys("town").key(Key::Enter);
        EXPECT_TRUE(readAll(f.program));
        f.window(9600, 9600, 12000, 11000);
        redraw_map(f.program);
        texts_ = placeTexts(f.map, f.files, f.dos);
    }

    void step() {
        switch (pick(12)) {
            case 0: insertStreet(); break;
            case 1: insertPlace(); break;
            case 2: deleteStreet(); break;
            case 3: deletePlace(); break;
            case 4: moveNode(); break;
            case 5: editStreet(); break;
            case 6: addressRange(); break;
            case 7: editPlace(); break;
            default: editText(); break;
        }
        ASSERT_TRUE(f.scriptUsedUp()) << "the last action's keys were not all taken";
    }

    // Write All, Read All into a fresh program, compare, write again.
    void roundTrip() {
        // The name-match mark is a work mark that a write keeps as it stands
        // and a read clears; cleared here as a read would, so that the file
        // written again after the read can be compared byte for byte.
        for (int i = 0; i < f.map.segmentCount; ++i) f.map.segments[size_t(i)].setNameMatchMark(false);
        f.keys("OUT").key(Key::Enter);
        writeAll(f.program);
        ASSERT_TRUE(f.scriptUsedUp());
        test::ProgramFixture g;
        for (const char* name : {"OUT.ST", "OUT.PL"}) std::filesystem::copy_file(f.dir.path / name, g.dir.path / name);
        g.keys("OUT").key(Key::Enter);
        ASSERT_TRUE(readAll(g.program));

        const MapData &a = f.map, &b = g.map;
        ASSERT_EQ(b.segmentCount, a.segmentCount);
        ASSERT_EQ(b.nameCount, a.nameCount);
        for (int i = 0; i < a.nameCount; ++i) EXPECT_EQ(b.names[size_t(i)], a.names[size_t(i)]) << "name " << i;
        for (int i = 0; i < a.segmentCount; ++i) {
            const StreetSegment &s = a.segments[size_t(i)], &t = b.segments[size_t(i)];
            EXPECT_EQ((std::array<int, 7>{t.x1, t.y1, t.x2, t.y2, t.nameIndex, t.typeNumber(), t.letterClass()}),
                      (std::array<int, 7>{s.x1, s.y1, s.x2, s.y2, s.nameIndex, s.typeNumber(), s.letterClass()}))
                << "segment " << i;
            EXPECT_EQ(addressOf(g, i), addressOf(f, i)) << "address record " << i;
        }
        ASSERT_EQ(b.placeCount, a.placeCount);
        for (int i = 0; i < a.placeCount; ++i) {
            const Place &p = a.places[size_t(i)], &q = b.places[size_t(i)];
            EXPECT_EQ((std::array<int, 2>{q.x, q.y}), (std::array<int, 2>{p.x, p.y})) << "place " << i;
            EXPECT_EQ(q.type, p.type) << "place " << i;
            EXPECT_EQ(q.name, p.name) << "place " << i;
        }
        EXPECT_EQ(placeTexts(a, f.files, f.dos), texts_);
        EXPECT_EQ(placeTexts(b, g.files, g.dos), texts_);

        g.keys("AGAIN").key(Key::Enter);
        writeAll(g.program);
        EXPECT_EQ(g.dir.readBytes("AGAIN.ST"), f.dir.readBytes("OUT.ST"));
        EXPECT_EQ(g.dir.readBytes("AGAIN.PL"), f.dir.readBytes("OUT.PL"));
    }

private:
    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    // A point of the map window's inner part, on a 50-unit grid.
    WorldPoint point() { return {int16_t(9800 + 50 * pick(41)), int16_t(9800 + 50 * pick(21))}; }
    std::string streetName() {
        static const char* const names[] = {"Main St", "Mill Rd", "N Harbour Boulevard Extension", "Elm St", "X"};
        return names[pick(5)];
    }
    std::string text(int length) {
        std::string t;
        for (int i = 0; i < length; ++i) t += static_cast<char>(' ' + pick(95));
        if (!t.empty()) t.back() = static_cast<char>('!' + pick(94));
        if (t.starts_with("*---")) t[0] = 'x';  // a separator would end the block
        return t;
    }
    static AddressRecord addressOf(test::ProgramFixture& rig, int i) {
        return loadAddressRecord(rig.files, rig.dos, i).value_or(AddressRecord{});  // the default when there is none
    }
    // What Edit or Delete finds at `at`: a place first, then a street.
    template <typename Find>
    int foundAt(WorldPoint at, Find find) {
        const WorldPoint was = f.program.view.cursor;
        f.program.view.cursor = at;
        const int found = find();
        f.program.view.cursor = was;
        return found;
    }
    int placeAt(WorldPoint at) {
        return foundAt(at, [&] { return place_under_cursor(f.map, f.program.view); });
    }
    int streetAt(WorldPoint at) {
        return foundAt(at, [&] { return street_on_screen_under_cursor(f.map, f.program.view); });
    }
    // A segment's midpoint where Edit and Delete find a street and no
    // place; false when the draw finds none.
    bool streetPoint(WorldPoint& at) {
        if (f.map.segmentCount == 0) return false;
        const StreetSegment& s = f.map.segments[size_t(pick(f.map.segmentCount))];
        at = {int16_t((s.x1 + s.x2) / 2), int16_t((s.y1 + s.y2) / 2)};
        return placeAt(at) < 0 && streetAt(at) >= 0;
    }
    bool placePoint(WorldPoint& at, int& place) {
        if (f.map.placeCount == 0) return false;
        const Place& p = f.map.places[size_t(pick(f.map.placeCount))];
        at = {p.x, p.y};
        place = placeAt(at);
        return place >= 0;
    }

    void insertStreet() {
        const WorldPoint start = point();
        static const char* const types[] = {"0", "1", "2", "1c"};
        static const char* const zips[] = {"", "93062", "606 1"};
        f.record('s', start.x, start.y).keys(types[pick(4)]).key(Key::Enter);
        f.keys(streetName()).key(Key::Enter).keys(zips[pick(3)]).key(Key::Enter);
        WorldPoint last = start;
        for (int legs = 1 + pick(3); legs > 0; --legs) {
            WorldPoint next = point();
            if (next == last) next.x = int16_t(next.x + 50);
            f.record(Key::Ins, next.x, next.y);
            last = next;
        }
        f.key('s');
        insertCommand(f.program);
    }
    void insertPlace() {
        const WorldPoint at = point();
        f.key('p').keys(pick(2) ? "res" : "food").key(Key::Enter).keys(pick(2) ? "Dover's Diner" : "").key(Key::Enter);
        f.record('s', at.x, at.y);
        insertCommand(f.program);
        texts_.emplace_back();
    }
    void deleteStreet() {
        WorldPoint at;
        if (!streetPoint(at)) return;
        f.record('s', at.x, at.y).key('y');
        deleteCommand(f.program);
    }
    void deletePlace() {
        WorldPoint at;
        int place = -1;
        if (!placePoint(at, place)) return;
        f.record('p', at.x, at.y).key('y').key(pick(2) ? 'y' : 'n');
        deleteCommand(f.program);
        texts_.erase(texts_.begin() + place);
    }
    void moveNode() {
        if (f.map.segmentCount == 0) return;
        const StreetSegment& s = f.map.segments[size_t(pick(f.map.segmentCount))];
        const WorldPoint end = pick(2) ? WorldPoint{s.x1, s.y1} : WorldPoint{s.x2, s.y2}, to = point();
        if (placeAt(end) >= 0 || streetAt(end) < 0) return;
        f.record('s', end.x, end.y).key('e').record('s', to.x, to.y).key(Key::Esc);
        editCommand(f.program);
    }
    void editStreet() {
        WorldPoint at;
        if (!streetPoint(at)) return;
        f.record('s', at.x, at.y);
        switch (pick(4)) {
            case 0: {
                const WorldPoint a = point(), b = point();
                f.key('+').key('c').keys(formatText("%d,%d %d %d", a.x, a.y, b.x, b.y)).key(Key::Enter);
                break;
            }
            case 1: f.key('#').key('c').keys(pick(2) ? "0" : "2c").key(Key::Enter); break;
            case 2: f.key('n').key('c').keys(streetName()).key(Key::Enter).key(pick(2) ? 'y' : 'n'); break;
            default:
                f.key('z')
                    .key('c')
                    .keys(pick(2) ? "93 062" : "1")
                    .key(Key::Enter)
                    .key(pick(2) ? 'y' : 'n')
                    .key(Key::Esc);
        }
        f.key(Key::Esc);
        editCommand(f.program);
    }
    // Numbers between two points a quarter and three quarters along one
    // segment, given a name of its own first so that it is its street's
    // only segment and the range offers it alone.
    void addressRange() {
        WorldPoint at;
        if (!streetPoint(at)) return;
        const StreetSegment& s = f.map.segments[size_t(streetAt(at))];
        if (std::abs(s.x2 - s.x1) + std::abs(s.y2 - s.y1) < 100) return;  // too short for two points
        const WorldPoint a{int16_t(s.x1 + (s.x2 - s.x1) / 4), int16_t(s.y1 + (s.y2 - s.y1) / 4)};
        const WorldPoint b{int16_t(s.x1 + (s.x2 - s.x1) * 3 / 4), int16_t(s.y1 + (s.y2 - s.y1) * 3 / 4)};
        f.record('s', at.x, at.y).key('n').key('c').keys("Range " + std::to_string(f.map.nameCount));
        f.key(Key::Enter).key('n');
        f.record('s', at.x, at.y).key('a');
        f.record('a', a.x, a.y).keys(std::to_string(1 + pick(500))).key(Key::Enter).key('n').key(Key::Enter);
        f.record('b', b.x, b.y).keys(std::to_string(1 + pick(500))).key(Key::Enter).key('s').key(Key::Enter);
        f.key('s').key('y').key(Key::Esc);
        editCommand(f.program);
    }
    void editPlace() {
        WorldPoint at;
        int place = -1;
        if (!placePoint(at, place)) return;
        f.record('s', at.x, at.y);
        const WorldPoint to = point();
        switch (pick(4)) {
            case 0: f.key('r').record('s', to.x, to.y); break;
            case 1: f.key('+').key('c').keys(formatText("%d %d", to.x, to.y)).key(Key::Enter); break;
            case 2: f.key('#').key('c').keys(pick(2) ? "hotel" : "b b").key(Key::Enter); break;
            default: f.key('n').key('c').keys(pick(2) ? "Hill School" : "A").key(Key::Enter);
        }
        f.key(Key::Esc);
        editCommand(f.program);
    }
    // The editor opens with its cursor on the first text line: a new first
    // line typed there, the first line deleted, or nothing changed; saved.
    void editText() {
        WorldPoint at;
        int place = -1;
        if (!placePoint(at, place)) return;
        f.record('s', at.x, at.y).key('t');
        TextLines& lines = texts_[size_t(place)];
        switch (pick(3)) {
            case 0: {
                static constexpr int lengths[] = {1, 40, 78, 79};
                const std::string line = text(lengths[pick(4)]);
                f.key(F5).keys(line);
                lines.insert(lines.begin(), line);
                break;
            }
            case 1:
                f.key(F6);
                if (!lines.empty()) lines.erase(lines.begin());
                while (!lines.empty() && lines.back().empty()) lines.pop_back();
                break;
            default: break;
        }
        f.key(F1).key('k').key(Key::Esc);
        editCommand(f.program);
    }

    std::mt19937 random_;
    std::vector<TextLines> texts_;

public:
    test::ProgramFixture f;
};

TEST(EditingRoundTrip, WhatTheEditorsMadeIsWhatWriteAndReadGiveBack) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EditingRun run(seed);
        for (int i = 0; i < 30 && !::testing::Test::HasFatalFailure(); ++i) run.step();
        if (::testing::Test::HasFatalFailure()) return;
        run.roundTrip();
    }
}

}  // namespace
}  // namespace tolvane
