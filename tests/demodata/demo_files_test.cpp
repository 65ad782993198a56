// The demonstration data set as the build makes it: the help files, the
// tour compiled by the keyscript program, the town written by make_town.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "lib/host_files.h"
#include "lib/keyscript.h"
#include "lib/town.h"
#include "lib/town_files.h"
#include "mapdata/map_data.h"
#include "mapdata/place_file.h"
#include "mapdata/street_file.h"
#include "pc/dos.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSource = TOLVANE_SOURCE_DIR;
const fs::path kBinary = TOLVANE_BINARY_DIR;

// Binary mode keeps CR LF pairs as they are in the file, which the place file test depends on. A
// file that cannot be opened gives an empty text, so a missing help file is caught by the check
// for one.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh directory under the build tree for one test.
fs::path scratch(const std::string& name) {
    const fs::path dir = kBinary / "test-scratch" / name;
    // What an earlier run left is removed first, so a check that a file does not exist cannot be
    // misled by an old one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Gives the status of std::system, 0 when the command succeeded; its output is thrown away, so a
// test that needs the error text has to start the command itself.
int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

TEST(HelpFiles, AllTwentyFiveFitOnePageOfTheTextWindow) {
    const char* names[] = {"using.hlp",   "keyboard.hlp", "commands.hlp", "clear.hlp",    "move.hlp",
                           "zoom.hlp",    "borders.hlp",  "set.hlp",      "set_st.hlp",   "set_pl.hlp",
                           "files1.hlp",  "files2.hlp",   "streets.hlp",  "places.hlp",   "route.hlp",
                           "Aroute1.hlp", "aroute2.hlp",  "insert.hlp",   "ins_st.hlp",   "delete.hlp",
                           "edit.hlp",    "edit_st.hlp",  "edit_pl.hlp",  "edit_txt.hlp", "label.hlp"};
    for (const char* name : names) {
        const std::string text = readText(kSource / "data/demo/help" / name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.back(), '\n') << name;
        int lines = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            ++lines;
            // A longer line would be split by writePageLine and take a second row, which the line
            // count below would miss.
            EXPECT_LE(line.size(), 78u) << name << " line " << lines;
            // This rules out tabs too, so the length of a line in bytes is its width in columns.
            for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << name << " line " << lines;
        }
        // A page starts on row 1 and writePageLine waits for a key before writing past row 23, so
        // a 24th line would break the page.
        EXPECT_LE(lines, 23) << name;
        EXPECT_EQ(readText(kBinary / "demo" / name), text) << name << " in build/demo";
    }
}

TEST(Tour, StartsByReadingTheDemoFilesAndEndsWithTheRestartMark) {
    const std::string source = readText(kSource / "data/demo/tour.txt");
    auto tour = demodata::compileTour(source, "tour.txt");
    ASSERT_TRUE(tour.ok) << tour.error;
    const std::string answer = "atv-demo\r";
    ASSERT_GT(tour.played.size(), answer.size());
    for (size_t i = 0; i < answer.size(); ++i) EXPECT_EQ(tour.played[i].key, static_cast<uint8_t>(answer[i])) << i;
    // played ends with the last statement's record, without the padding that fills the file up to
    // 2000 records.
    EXPECT_EQ(tour.played.back().key, demodata::kRestartMark);
    // Record 1 of the file is the first played.
    EXPECT_EQ(tour.bytes[5], 'a');
    // Narrower than what the compiler accepts, -32768 to 32767, so a position below 0 or above
    // 32000 compiles but fails here.
    for (const auto& r : tour.played) {
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x, 32000);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y, 32000);
    }
}

// The first compile must give the build's own file; printing it and compiling the print must then
// give the same bytes again, so the printer loses nothing.
TEST(Tour, KeyscriptProgramCompilesAndPrintsBack) {
    const fs::path dir = scratch("keyscript");
    const std::string keyscript = (kBinary / "bin/keyscript").string();
    const std::string tour = (kSource / "data/demo/tour.txt").string();
    ASSERT_EQ(run(keyscript + " compile " + tour + " " + (dir / "a.key").string()), 0);
    const auto built = demodata::readHostFile(kBinary / "demo/tv-demo.key");
    ASSERT_TRUE(built);
    EXPECT_EQ(demodata::readHostFile(dir / "a.key"), built) << "build/demo/tv-demo.key is the compiled tour";
    // 2000 records of 5 bytes, however short the tour.
    ASSERT_EQ(built->size(), 10000u);
    ASSERT_EQ(run(keyscript + " print " + (dir / "a.key").string() + " " + (dir / "printed.txt").string()), 0);
    ASSERT_EQ(run(keyscript + " compile " + (dir / "printed.txt").string() + " " + (dir / "b.key").string()), 0);
    EXPECT_EQ(demodata::readHostFile(dir / "b.key"), built);

    // A tour too long for the script names its line and leaves no file.
    std::ofstream(dir / "long.txt") << "pause 1990\n# ten more\npause 10\nkey a\n";
    EXPECT_NE(run(keyscript + " compile " + (dir / "long.txt").string() + " " + (dir / "long.key").string()), 0);
    EXPECT_FALSE(fs::exists(dir / "long.key"));
    const std::string err = (dir / "err.txt").string();
    // Run once more without the helper, which would discard the error output.
    std::system(
        (keyscript + " compile " + (dir / "long.txt").string() + " " + (dir / "long.key").string() + " 2>" + err)
            .c_str());
    EXPECT_NE(readText(err).find("long.txt:4: the tour needs more than 2000 records"), std::string::npos);
}

// tv-demo.pl as the program's place file writer made it: one block per
// place in the town's order, CR LF line ends, and the program's reader finds
// every place where its block starts.
TEST(TownFiles, PlaceFileHoldsEveryPlaceWithItsText) {
    // The build's file was written by another process, so the comparison holds only while makeTown
    // gives the same town for the same argument.
    const demodata::Town town = demodata::makeTown(1989);
    const std::string text = readText(kBinary / "demo/tv-demo.pl");
    std::vector<std::string> lines;
    std::vector<int32_t> blockStarts;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "CR LF line ends";
        lines.push_back(text.substr(at, end - at));
        // Byte offset of the block's first line, taken before at moves on; the reader's textOffset
        // is compared with it below.
        if (lines.back() == "*---") blockStarts.push_back(static_cast<int32_t>(at));
        // Past both bytes of the line end; a file ending in CR LF stops the loop with no empty
        // last line.
        at = end + 2;
    }
    size_t line = 0;
    for (const auto& p : town.places) {
        ASSERT_LT(line + 1, lines.size());
        EXPECT_EQ(lines[line++], "*---");
        char placeLine[128];
        std::snprintf(placeLine, sizeof placeLine, "%5d %5d %s %s", p.x, p.y, p.type.c_str(), p.name.c_str());
        EXPECT_EQ(lines[line++], placeLine);
        for (const std::string& t : p.text) EXPECT_EQ(lines.at(line++), t) << p.name;
    }
    EXPECT_EQ(line, lines.size());

    const fs::path dir = scratch("places-read");
    // The copy has a lower-case name and is opened in upper case, so the name lookup of pc::Dos is
    // exercised as well.
    fs::copy_file(kBinary / "demo/tv-demo.pl", dir / "tv-demo.pl");
    pc::Dos dos;
    dos.setRoot(dir);
    auto map = std::make_unique<tolvane::MapData>();
    tolvane::MapFiles files;
    files.PlaceFileName = "TV-DEMO.PL";
    tolvane::ScriptedDialogue ui;
    ASSERT_TRUE(tolvane::readPlaceFile(*map, files, dos, dos.open("TV-DEMO.PL", pc::OpenMode::Read), ui));
    ASSERT_EQ(map->placeCount, static_cast<int>(town.places.size()));
    for (size_t i = 0; i < town.places.size(); ++i) {
        const auto& place = map->places[i];
        const auto& p = town.places[i];
        EXPECT_TRUE(place.x == p.x && place.y == p.y && place.type.str() == p.type && place.name.str() == p.name &&
                    place.textOffset == blockStarts.at(i))
            << "place " << i;
    }
}

// Two runs in separate directories are compared with each other and with the build's files, so
// output that varies from run to run, or stale build files, show up.
TEST(TownFiles, MakeTownGivesTheSameBytesEveryTime) {
    const fs::path a = scratch("town-a"), b = scratch("town-b");
    const std::string makeTown = (kBinary / "bin/make_town").string();
    ASSERT_EQ(run(makeTown + " " + a.string()), 0);
    ASSERT_EQ(run(makeTown + " " + b.string()), 0);
    for (const char* name : {"tv-demo.st", "tv-demo.pl"}) {
        const auto first = demodata::readHostFile(a / name);
        // Without this, two missing files would compare equal, both giving no value.
        ASSERT_TRUE(first) << name;
        EXPECT_EQ(demodata::readHostFile(b / name), first) << name;
        EXPECT_EQ(demodata::readHostFile(kBinary / "demo" / name), first) << name << " in build/demo";
    }
}

TEST(TownFiles, StreetFileReadsBackAsTheTown) {
    const fs::path dir = scratch("town-read");
    fs::copy_file(kBinary / "demo/tv-demo.st", dir / "tv-demo.st");
    const demodata::Town town = demodata::makeTown(1989);
    pc::Dos dos;
    dos.setRoot(dir);
    auto map = std::make_unique<tolvane::MapData>();
    tolvane::MapFiles files;
    files.StreetFileName = "TV-DEMO.ST";
    const int handle = dos.open("TV-DEMO.ST", pc::OpenMode::Read);
    ASSERT_GE(handle, 0);
    tolvane::CollectingLineWriter lines;
    ASSERT_TRUE(tolvane::readStreetFile(*map, files, dos, handle, lines));
    EXPECT_EQ(lines.lines.at(0), "Street segments: " + std::to_string(town.segments.size()));
    EXPECT_EQ(lines.lines.at(1), "Unique street names: " + std::to_string(town.names.size()));
    EXPECT_EQ(map->MapTitle.str(), town.title);
    // The town's street file leaves the map parameters at their defaults.
    EXPECT_EQ(map->parameters, tolvane::MapParameters{});
    // The counts are asserted so that the loops below stay within what was read.
    ASSERT_EQ(map->segmentCount, static_cast<int>(town.segments.size()));
    ASSERT_EQ(map->nameCount, static_cast<int>(town.names.size()));
    for (size_t i = 0; i < town.names.size(); ++i) EXPECT_EQ(map->names[i].str(), town.names[i]);
    for (size_t i = 0; i < town.segments.size(); ++i) {
        const auto& s = map->segments[i];
        const auto& t = town.segments[i];
        EXPECT_TRUE(s.x1 == t.xA && s.y1 == t.yA && s.x2 == t.xB && s.y2 == t.yB && s.nameIndex == t.nameIndex &&
                    s.typeNumber() == t.type && s.letterClass() == t.letterClass && s.shown())
            << "segment " << i;
        // Address records are fetched one at a time by segment number, so record i has to belong
        // to segment i.
        const auto record = tolvane::loadAddressRecord(files, dos, static_cast<int>(i));
        ASSERT_TRUE(record);
        const auto& a = town.addresses[i];
        EXPECT_TRUE(record->addressA == a.numberA && record->directionA == a.directionA &&
                    record->addressB == a.numberB && record->directionB == a.directionB && record->zip == a.zip)
            << "address record " << i;
    }
}

}  // namespace
