// The File commands driven by scripted keys in a program on a headless PC.
// What the commands report is read back from the file-send copy of the
// text window, so each test sees the lines a user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "mapdata/file_commands.h"
#include "mapdata/route_file.h"
#include "mapdata/street_file.h"
#include "program.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using ::testing::Contains;
using ::testing::Not;

class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Program& p = rig.program;
        p.settings.fileSend = true;
        // A town of three segments on two streets, and two places.
        MapData town;
        const int16_t ends[3][4] = {{1000, 1000, 3000, 1000}, {3000, 1000, 5000, 1000}, {3000, 0, 3000, 3000}};
        for (int i = 0; i < 3; ++i) {
            StreetSegment& s = town.segments[static_cast<size_t>(i)];
            s.x1 = ends[i][0];
            s.y1 = ends[i][1];
            s.x2 = ends[i][2];
            s.y2 = ends[i][3];
            s.nameIndex = static_cast<int16_t>(i / 2);
        }
        town.segmentCount = 3;
        town.names[0].assign("Main St");
        town.names[1].assign("Oak Ave");
        town.nameCount = 2;
        CollectingLineWriter quiet;
        MapFiles townFiles;
        ASSERT_TRUE(writeStreetFile(town, townFiles, p.pc.dos, "town.st", quiet));
        put("town.pl", "*---\r\n 1500  1000 shop Corner Shop\r\nOpen daily.\r\n*---\r\n 3000  2000 park Oak Park\r\n");
    }

    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(rig.dir.path / name, std::ios::binary) << bytes;
    }
    std::string text(const std::string& name) const {
        std::ifstream in(rig.dir.path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(rig.dir.path / name); }
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(rig.dir.path))
            if (e.path().filename() != "tolvane.txt") names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every line written into the text window so far (the file-send copy
    // ends each with a space).
    std::vector<std::string> report() const {
        std::istringstream in(text("tolvane.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
        return lines;
    }
    void type(std::string_view typed) { rig.keys(typed).key(Key::Enter); }

    test::ProgramFixture rig;
    MapData& map = rig.program.map;
    MapFiles& files = rig.program.files;
};

TEST_F(FileCommandsTest, ReadAllWithAnotherExtensionReadsTheStreetAndPlaceFiles) {
    type("town.xyz");
    EXPECT_TRUE(readAll(rig.program));
    EXPECT_EQ(files.StreetFileName, "TOWN.ST");
    EXPECT_EQ(files.PlaceFileName, "TOWN.PL");
    EXPECT_EQ(map.segmentCount, 3);
    EXPECT_EQ(map.placeCount, 2);
    EXPECT_EQ(map.route.count, 1);  // a fresh route for the new streets
    const auto lines = report();
    const std::vector<std::string> expected = {
        "--- Read File ---", "Enter the file name:", "(.ST and .PL will be added automatically)", " ",
        "town.ST",           "Reading Streets..."};
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), expected);
    EXPECT_THAT(lines, Contains("town.PL"));
    EXPECT_THAT(lines, Contains("Reading Places..."));
    EXPECT_THAT(lines, Contains("  Total number of places read: 2"));
    EXPECT_EQ(lines.back(), "Reading complete.");
    EXPECT_TRUE(rig.scriptUsedUp());
}

TEST_F(FileCommandsTest, ReadAllWithoutTheStreetFileStillReadsThePlaces) {
    std::filesystem::remove(rig.dir.path / "town.st");
    type("TOWN");
    EXPECT_TRUE(readAll(rig.program));
    EXPECT_EQ(files.StreetFileName, "");
    EXPECT_EQ(files.PlaceFileName, "TOWN.PL");
    EXPECT_EQ(map.placeCount, 2);
    EXPECT_THAT(report(), Contains("*** Can't find file: TOWN.ST ***"));
    EXPECT_THAT(report(), Not(Contains("Reading Streets...")));
}

TEST_F(FileCommandsTest, ReadAllWithNeitherFileOrNoNameReadsNothing) {
    type("nothing");
    EXPECT_FALSE(readAll(rig.program));
    rig.key(Key::Esc);
    EXPECT_FALSE(readAll(rig.program));
    EXPECT_TRUE(files.StreetFileName.empty());
    EXPECT_TRUE(files.PlaceFileName.empty());
}

TEST_F(FileCommandsTest, ARouteForAnotherMapAnsweredNoChangesNothing) {
    MapData other;
    MapFiles otherFiles;
    otherFiles.StreetFileName = "OTHER.ST";
    other.route.count = 2;
    ScriptedDialogue quiet;
    ASSERT_TRUE(writeRouteFile(other, otherFiles, rig.program.pc.dos, "trip", quiet));
    files.StreetFileName = "TOWN.ST";
    files.RouteFileName = "OLD.RTE";
    map.route.count = 3;
    map.route.slots[1].x = 1234;
    rig.key('r').key('n');  // Routes; no list of route files
    type("trip");           // the route file
    rig.key('n');           // do not continue with another map's route
    rig.key(Key::Esc);      // leave the Read files menu
    readFilesMenu(rig.program);
    EXPECT_EQ(map.route.count, 3);
    EXPECT_EQ(map.route.slots[1].x, 1234);
    EXPECT_EQ(files.RouteFileName, "OLD.RTE");
    EXPECT_THAT(report(), Contains("The route: [trip.RTE] was not created using street map: [TOWN.ST]."));
    EXPECT_THAT(report(), Not(Contains("Reading...")));
    EXPECT_TRUE(rig.scriptUsedUp());
}

TEST_F(FileCommandsTest, ARouteOfTheMapIsReadAndTested) {
    MapData mine;
    MapFiles mineFiles;
    mineFiles.StreetFileName = "C:\\MAPS\\TOWN.ST";
    mine.route.count = 2;
    mine.route.slots[0] = {1000, 1000, -1, {}};
    mine.route.slots[1] = {2000, 1000, 7, {}};  // beyond the three segments
    ScriptedDialogue quiet;
    ASSERT_TRUE(writeRouteFile(mine, mineFiles, rig.program.pc.dos, "trip", quiet));
    type("town");
    ASSERT_TRUE(readAll(rig.program));
    rig.key('r').key('n');
    type("trip");
    rig.key(' ');  // used up by the warning's wait for a key
    rig.key(Key::Esc);
    readFilesMenu(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_EQ(files.RouteFileName, "TRIP.RTE");
    EXPECT_EQ(map.route.count, 2);
    EXPECT_EQ(map.route.slots[1].segment, -1);
    const auto lines = report();
    EXPECT_THAT(lines, Contains("Reading complete. The new route is in memory."));
    EXPECT_THAT(lines, Contains("*** Warning - travel route doesn't match the streets."));
    EXPECT_THAT(lines, Contains("    Some corrections to route have been made."));
}

TEST_F(FileCommandsTest, UpdateWithNothingChangedWritesNothing) {
    type("town");
    ASSERT_TRUE(readAll(rig.program));
    const auto before = fileNames();
    const auto townSt = text("town.st");
    updateFiles(rig.program);
    EXPECT_EQ(fileNames(), before);
    EXPECT_EQ(text("town.st"), townSt);
    const auto lines = report();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - 4, lines.end()),
        (std::vector<std::string>{"--- Update File(s) ---", "Street file update isn't necessary. Nothing has changed.",
                                  " ", "Place file update isn't necessary. Nothing has changed."}));
}

TEST_F(FileCommandsTest, UpdateWritesTheChangedFilesAndAsksForMissingNames) {
    type("town");
    ASSERT_TRUE(readAll(rig.program));
    map.places[0].x = 1600;
    files.PlacesModified = true;
    files.StreetsModified = true;
    files.StreetFileName.clear();
    rig.key(Key::Esc);  // no name for the streets
    updateFiles(rig.program);
    EXPECT_THAT(report(), Contains("Street file update has been cancelled."));
    EXPECT_THAT(report(), Contains("Updating file: TOWN.PL"));
    EXPECT_THAT(text("town.pl"), ::testing::StartsWith("*---\r\n 1600  1000 shop Corner Shop\r\nOpen daily.\r\n"));
    EXPECT_FALSE(files.PlacesModified);
    EXPECT_TRUE(files.StreetsModified);
}

TEST_F(FileCommandsTest, StatusAfterWritingStreetsUnderANewNameShowsTheOldName) {
    type("town");
    ASSERT_TRUE(readAll(rig.program));
    // Streets, the new name, then Esc to leave the Write files menu.
    rig.key('s');
    type("new");
    rig.key(Key::Esc);
    writeFilesMenu(rig.program);
    EXPECT_EQ(text("new.ST").size(), text("town.st").size());
    fileStatus(rig.program);
    const auto lines = report();
    ASSERT_GE(lines.size(), 9u);
    // Only the last nine lines belong to the status; the lines before them come from reading and
    // writing.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 9, lines.end()),
              (std::vector<std::string>{"--- File status ---", "Street filename: TOWN.ST", "Street segments: 3",
                                        "Unique street names: 2", " ", "Place filename: TOWN.PL",
                                        "Total number of places: 2", " ", "No route file is in use."}));
}

TEST_F(FileCommandsTest, WriteAllWritesBothFilesOfTheBaseNameAndKeepsTheNamesInUse) {
    type("town");
    ASSERT_TRUE(readAll(rig.program));
    type("copy.xyz");
    writeAll(rig.program);
    EXPECT_EQ(text("copy.ST").size(), text("town.st").size());
    EXPECT_EQ(text("COPY.PL"), text("town.pl"));
    EXPECT_EQ(files.StreetFileName, "TOWN.ST");
    EXPECT_EQ(files.PlaceFileName, "TOWN.PL");
    const auto lines = report();
    EXPECT_THAT(lines, Contains("Writing Streets..."));
    EXPECT_THAT(lines, Contains("Writing Places..."));
    EXPECT_THAT(lines, Contains("  Total number of places written: 2"));
    EXPECT_EQ(lines.back(), "Writing complete.");
}

TEST_F(FileCommandsTest, APlaceWriteRefusedForSpaceLeavesTheFileInUseAsItWas) {
    type("town");
    ASSERT_TRUE(readAll(rig.program));
    const std::string before = text("town.pl");
    rig.key('p');
    type("town");
    rig.key(Key::Esc);
    // Ten bytes are fewer than the place file needs. The refusal has to come before the old file
    // is opened for writing, or its text would be lost.
    rig.program.pc.dos.setFreeSpace(10);
    writeFilesMenu(rig.program);
    rig.program.pc.dos.setFreeSpace(-1);
    EXPECT_EQ(text("town.pl"), before);
    EXPECT_THAT(report(), Contains("Not enough disk space for new file - command cancelled."));
    EXPECT_THAT(report(), Not(Contains("Writing complete.")));
    EXPECT_TRUE(rig.scriptUsedUp());
}

// A device name is refused by every File command that reads or writes a
// file: nothing is read, nothing written, no host file made.
TEST_F(FileCommandsTest, DeviceNamesAreRefusedAsFiles) {
    type("town");
    ASSERT_TRUE(readAll(rig.program));
    const auto before = fileNames();
    const size_t reported = report().size();
    struct Case {
        const char* keys;  // the Files menu's keys before the name
        const char* name;
    } cases[] = {
        {"ra", "PRN"},  {"rs", "nul"},      {"rp", "c:\\maps\\con"}, {"rrn", "aux"}, {"ws", "lpt1.st"},
        {"wp", "COM1"}, {"wrn", "Nul.rte"}, {"wa", "con.xyz"},       {"u", "prn"},
    };
    files.PlaceFileName.clear();  // Update asks for the place file's name
    files.PlacesModified = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.keys(c.keys);
        type(c.name);
        if (c.keys[0] != 'u') rig.key(Key::Esc);  // back to the Files menu
    }
    rig.key(Key::Esc);
    filesCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_EQ(fileNames(), before);
    EXPECT_EQ(files.StreetFileName, "TOWN.ST");
    EXPECT_EQ(map.segmentCount, 3);
    const auto all = report();
    const std::vector<std::string> lines(all.begin() + static_cast<long>(reported), all.end());
    for (const char* never :
         {"Reading...", "Reading Streets...", "Writing...", "Writing Streets...", "Writing Places..."})
        EXPECT_THAT(lines, Not(Contains(never)));
    EXPECT_THAT(lines, Contains("Place file update has been cancelled."));
}

TEST_F(FileCommandsTest, ChangingTheTemporaryDrive) {
    const auto other = rig.dir.path / "D";
    std::filesystem::create_directory(other);
    rig.program.pc.dos.mapDrive('D', other);
    put("tv001.tmp", "address records");
    struct Step {
        const char* typed;
        const char* drive;      // TempDrive afterwards
        const char* addressAt;  // host file that holds the address records
    };
    const Step steps[] = {
        {"0", "", "tv001.tmp"},                                     // the default drive again: nothing
        {"c", "", "tv001.tmp"},                                     // the default drive by its letter: nothing
        {"q:", "", "tv001.tmp"},                                    // no such drive: refused, with a wait for a key
        {" d ", "D:", "D/tv001.tmp"}, {"D:", "D:", "D/tv001.tmp"},  // the drive in use
        {"0", "", "tv001.tmp"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        rig.key('c');
        type(s.typed);
        if (std::string_view(s.typed) == "q:") rig.key(' ');  // used up by the refusal's wait
        changeTempDrive(rig.program);
        EXPECT_EQ(files.TempDrive, s.drive);
        EXPECT_EQ(files.addressFile, std::string(s.drive) + "tv001.tmp");
        EXPECT_EQ(files.placeWorkFile, std::string(s.drive) + "tv000.tmp");
        EXPECT_EQ(text(s.addressAt), "address records");
        EXPECT_EQ(exists("tv001.tmp") + exists("D/tv001.tmp"), 1);
        EXPECT_FALSE(exists("tv000.tmp") || exists("D/tv000.tmp"));
    }
    EXPECT_TRUE(rig.scriptUsedUp());
}

TEST_F(FileCommandsTest, TheFilesMenuLeadsToEachCommand) {
    type("town");
    ASSERT_TRUE(readAll(rig.program));
    rig.key('s');                         // Status
    rig.key('d').key('p').key(Key::Esc);  // Directory, Places, back
    rig.key(Key::Esc);
    filesCommand(rig.program);
    const auto lines = report();
    EXPECT_THAT(lines, Contains("--- File status ---"));
    EXPECT_THAT(lines, Contains(" --- File Directory for *.pl --- "));
    EXPECT_THAT(lines, Contains("        town.pl"));
    EXPECT_TRUE(rig.scriptUsedUp());
}

}  // namespace
}  // namespace tolvane
