// The place file: reading blocks and place lines, writing them back with
// their text lines, the offsets kept in step, and failed writes.
#include "mapdata/place_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapdata/files_fixture.h"
#include "mapdata/text_bytes.h"

namespace tolvane {
namespace {

// Runs the place file reader and writer on real files in the test's directory and compares bytes,
// offsets and dialogue lines. A test first reads a file, which fills the map's places and gives
// each the offset of its block; the writer later uses that offset to fetch the block's text lines
// from the file in use, named by map.PlaceFileName. So the order read, change, write matters, and
// offsets are expected to move when the file in use itself is replaced, but not when a copy is
// written. The scripted dialogue collects its lines over calls and is replaced where just the
// later ones count.
struct Fields {
    int x, y;
    std::string type, name;
};

// Offsets of the separators of `text`: each "*---" found in it.
std::vector<int32_t> separatorOffsets(const std::string& text) {
    std::vector<int32_t> offsets;
    // Finds separators in mid-line too, because the reader accepts one there when a piece of a
    // long line begins with it.
    for (auto at = text.find("*---"); at != std::string::npos; at = text.find("*---", at + 1))
        offsets.push_back(static_cast<int32_t>(at));
    return offsets;
}

// Puts text into the stored form with bytes of 128 and up, which the reader turns back and the
// writer is expected to copy unchanged.
std::string shifted(const std::string& text) {
    std::string result;
    for (char c : text) result.push_back(static_cast<char>(shiftTextByte(static_cast<uint8_t>(c))));
    return result;
}

class PlaceFileTest : public FilesTest {
protected:
    void read(const std::string& name, const std::string& text) {
        dir.write(name, text);
        files.PlaceFileName = name;
        const int handle = openRead(name);
        ASSERT_GE(handle, 0);
        EXPECT_TRUE(readPlaceFile(map, files, dos, handle, ui));
    }
    void expectPlaces(const std::vector<Fields>& expected) {
        ASSERT_EQ(map.placeCount, static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const Place& p = map.places[i];
            EXPECT_EQ(p.x, expected[i].x);
            EXPECT_EQ(p.y, expected[i].y);
            EXPECT_EQ(p.type, expected[i].type);
            EXPECT_EQ(p.name, expected[i].name);
            EXPECT_EQ(p.notDrawn, 1);
        }
    }
    // The text offset of every place in memory, in order.
    std::vector<int32_t> textOffsets() const {
        std::vector<int32_t> offsets;
        for (int i = 0; i < map.placeCount; ++i) offsets.push_back(map.places[i].textOffset);
        return offsets;
    }
};

TEST_F(PlaceFileTest, ReadsBlocksAndPlaceLines) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Fields> places;
    };
    const std::string longLine(79, 'a');
    const Case cases[] = {
        {"comment lines before the first separator",
         "Places of the town.\r\n\r\nMore words\r\n*---\r\n  120   450 park Central Park West\r\nA fine park.\r\n",
         {{120, 450, "park", "Central Park West"}}},
        {"leading spaces and inner spaces of the name",
         "*---\r\n   120 450 park Central Park West\r\n",
         {{120, 450, "park", "Central Park West"}}},
        {"type cut to 5, name cut to 29",
         "*---\r\n1 2 restaurant The Very Long Name Of A Restaurant Downtown\r\n",
         {{1, 2, "resta", "The Very Long Name Of A Resta"}}},
        {"a block without text, the last block at the end without a line end",
         "*---\r\n1 2 a First\r\n*---\r\n3 4 b Second\r\ntext\r\n*---\r\n-5 6 c Third",
         {{1, 2, "a", "First"}, {3, 4, "b", "Second"}, {-5, 6, "c", "Third"}}},
        {"bare LF line ends and empty lines inside",
         "*---\n10 20 shop Corner Shop\n\n\nmore\n*--- rest of the line ignored\n30 40 bank Bank\n",
         {{10, 20, "shop", "Corner Shop"}, {30, 40, "bank", "Bank"}}},
        {"Ctrl+Z ends the data", "*---\r\n1 1 a A\r\n\x1a*---\r\n2 2 b B\r\n", {{1, 1, "a", "A"}}},
        {"TAB separates like a space", "*---\r\n5\t6\tshop\tThe Shop\r\n", {{5, 6, "shop", "The Shop"}}},
        {"bytes of 128 and up turned back",
         "*---\r\n7 8 " + shifted("cafe Cafe Luna") + "\r\n",
         {{7, 8, "cafe", "Cafe Luna"}}},
        {"a long line is read in pieces of 79",
         "*---\r\n1 1 a A\r\n" + longLine + "*--- a piece that starts a block\r\n2 2 b B\r\n",
         {{1, 1, "a", "A"}, {2, 2, "b", "B"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui = ScriptedDialogue();
        read("TOWN.PL", c.text);
        expectPlaces(c.places);
        std::string visible = c.text.substr(0, c.text.find('\x1a'));
        EXPECT_EQ(textOffsets(), separatorOffsets(visible));
        EXPECT_EQ(ui.lines.back(), "  Total number of places read: " + std::to_string(c.places.size()));
        EXPECT_FALSE(files.PlacesModified);
    }
}

TEST_F(PlaceFileTest, ShowsProgressEveryTenPlaces) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "*---\r\n1 1 a P" + std::to_string(i) + "\r\n";
    read("TOWN.PL", text);
    // A status appears at each full ten, so the last five of the 25 places bring none.
    EXPECT_EQ(ui.status, (std::vector<std::string>{"Reading places: 10     ", "Reading places: 20     "}));
}

TEST_F(PlaceFileTest, MoreBlocksThanPlaceMemoryReadsTheFirst1000AndSaysSo) {
    std::string text;
    for (int i = 0; i < kMaxPlaces + 5; ++i) text += "*---\r\n" + std::to_string(i) + " 1 a P\r\n";
    read("BIG.PL", text);
    EXPECT_EQ(map.placeCount, kMaxPlaces);
    // Each x is the number of its block, so 999 in the last slot shows that the five extra blocks
    // did not overwrite it.
    EXPECT_EQ(map.places[kMaxPlaces - 1].x, kMaxPlaces - 1);
    ASSERT_GE(ui.lines.size(), 2u);
    EXPECT_EQ(ui.lines[ui.lines.size() - 2], "  Total number of places read: 1000");
    EXPECT_NE(ui.lines.back().find("the rest of the file was not read"), std::string::npos);
}

// A block with text, a TAB, stored high bytes and a line longer than 79
// characters: written back byte for byte.
const std::string kParkBlock =
    "*---\r\n"
    "  120   450 park Central Park West\r\n"
    "A fine park.\r\n"
    "\tTabbed line " +
    shifted("hidden") + "\r\n" + std::string(100, 'x') + "\r\n";

// A file in use with comments, blocks with and without text and bare LF
// line ends.
const std::string kInUse = "A comment line\r\n" + kParkBlock +
                           "*---\r\n"
                           "3 4 bank Bank\r\n"
                           "*---\n"
                           "5 6 shop Shop\n"
                           "last text\n";

TEST_F(PlaceFileTest, WritingToANewNameKeepsTheFileInUseAndItsOffsets) {
    read("TOWN.PL", kInUse);
    Place added;
    added.x = 7;
    added.y = 8;
    added.type.assign("new");
    added.name.assign("Added Place");
    map.places[map.placeCount++] = added;
    files.PlacesModified = true;
    const std::vector<int32_t> before = textOffsets();

    ui = ScriptedDialogue();
    ASSERT_TRUE(writePlaceFile(map, files, dos, "copy", ui));
    EXPECT_EQ(dir.read("COPY.PL"), kParkBlock +
                                       "*---\r\n"
                                       "    3     4 bank Bank\r\n"
                                       "*---\r\n"
                                       "    5     6 shop Shop\r\n"
                                       "last text\r\n"
                                       "*---\r\n"
                                       "    7     8 new Added Place\r\n");
    EXPECT_EQ(dir.read("TOWN.PL"), kInUse);
    EXPECT_EQ(files.PlaceFileName, "TOWN.PL");
    EXPECT_EQ(textOffsets(), before);
    EXPECT_FALSE(files.PlacesModified);
    EXPECT_EQ(ui.lines, (std::vector<std::string>{"COPY.PL", "  Total number of places written: 4"}));
    EXPECT_FALSE(dir.exists("tv000.tmp"));
    EXPECT_FALSE(dir.exists("tv002.tmp"));
}

TEST_F(PlaceFileTest, RewritingTheFileInUseMovesTheOffsetsToTheNewBlocks) {
    read("town.pl", kInUse);
    map.places[map.placeCount] = map.places[0];
    map.places[map.placeCount++].textOffset = -1;
    ASSERT_TRUE(writePlaceFile(map, files, dos, " Town ", ui));
    const std::string written = dir.read("town.pl");
    const std::vector<int32_t> kept = textOffsets();
    EXPECT_EQ(kept, separatorOffsets(written));
    // Reading the rewritten file finds the same blocks at the same offsets.
    read("town.pl", written);
    EXPECT_EQ(textOffsets(), kept);
    EXPECT_EQ(written.substr(static_cast<size_t>(kept[1])),
              "*---\r\n    3     4 bank Bank\r\n*---\r\n    5     6 shop Shop\r\nlast text\r\n*---\r\n  120   450 park "
              "Central Park West\r\n");
}

// A host file name may hold a space ("my town.pl", from the command line
// or the importer): the file in use is rewritten under its own name with
// its text lines, and no second file is made under the name without it.
TEST_F(PlaceFileTest, RewritingAFileInUseWhoseNameHasASpaceKeepsItsText) {
    read("MY TOWN.PL", kInUse);
    map.places[map.placeCount] = map.places[0];
    map.places[map.placeCount++].textOffset = -1;
    ASSERT_TRUE(writePlaceFile(map, files, dos, "my town", ui));
    EXPECT_FALSE(dir.exists("MYTOWN.PL"));
    const std::string written = dir.read("MY TOWN.PL");
    EXPECT_EQ(written, kParkBlock +
                           "*---\r\n    3     4 bank Bank\r\n"
                           "*---\r\n    5     6 shop Shop\r\nlast text\r\n"
                           "*---\r\n  120   450 park Central Park West\r\n");
    EXPECT_EQ(textOffsets(), separatorOffsets(written));
}

TEST_F(PlaceFileTest, WithoutAFileInUseThePlacesAreWrittenWithoutText) {
    read("TOWN.PL", kInUse);
    files.PlaceFileName.clear();
    ASSERT_TRUE(writePlaceFile(map, files, dos, "bare.pl", ui));
    EXPECT_EQ(dir.read("BARE.PL"),
              "*---\r\n  120   450 park Central Park West\r\n*---\r\n    3     4 bank Bank\r\n*---\r\n    5     6 shop "
              "Shop\r\n");
}

TEST_F(PlaceFileTest, ShowsProgressWhileWriting) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "*---\r\n1 1 a P\r\n";
    read("TOWN.PL", text);
    ui = ScriptedDialogue();
    ASSERT_TRUE(writePlaceFile(map, files, dos, "OUT", ui));
    EXPECT_EQ(ui.status, (std::vector<std::string>{"Writing places: 10     ", "Writing places: 20     "}));
}

TEST_F(PlaceFileTest, AnOutputThatCannotBeOpenedIsRefused) {
    read("TOWN.PL", kInUse);
    ui = ScriptedDialogue();
    EXPECT_FALSE(writePlaceFile(map, files, dos, "NODIR\\OUT.PL", ui));
    EXPECT_EQ(ui.lines, (std::vector<std::string>{"NODIR\\OUT.PL", "*** Can't read/write file: NODIR\\OUT.PL ***"}));
}

TEST_F(PlaceFileTest, TooLittleFreeSpaceLeavesTheOutputAsItWas) {
    read("TOWN.PL", kInUse);
    dir.write("OUT.PL", "old contents\r\n");
    dos.setFreeSpace(static_cast<int64_t>(kInUse.size()));
    ui = ScriptedDialogue();
    EXPECT_FALSE(writePlaceFile(map, files, dos, "OUT", ui));
    EXPECT_EQ(ui.lines.back(), "Not enough disk space for new file - command cancelled.");
    EXPECT_EQ(dir.read("OUT.PL"), "old contents\r\n");
}

TEST_F(PlaceFileTest, AWriteFailingAnywhereLeavesTheExistingFilesByteIdentical) {
    read("TOWN.PL", kInUse);
    dir.write("OUT.PL", "old contents\r\n");
    const std::vector<int32_t> before = textOffsets();
    // Every budget up to the first that lets the write through ends the
    // disk inside one stage of the write: the rebuild or the final copy.
    for (const char* output : {"OUT", "TOWN"}) {
        const std::string outBefore = dir.read("OUT.PL");
        for (int budget = 0;; budget += 7) {
            SCOPED_TRACE(std::string(output) + " " + std::to_string(budget));
            ui = ScriptedDialogue();
            dos.failWritesAfter(budget);
            const bool written = writePlaceFile(map, files, dos, output, ui);
            dos.failWritesAfter(-1);
            if (written) {
                EXPECT_GT(budget, 2 * 200);  // the work file and its copy
                break;
            }
            EXPECT_EQ(dir.read("OUT.PL"), outBefore);
            EXPECT_EQ(dir.read("TOWN.PL"), kInUse);
            EXPECT_FALSE(dir.exists("tv002.tmp"));
            EXPECT_EQ(textOffsets(), before);
            const bool rebuildFailed = ui.lines.back() == "Command Cancelled.";
            const bool copyFailed = ui.lines.back() == "*** Can't write place file ***   <strike any key to continue>";
            EXPECT_TRUE(rebuildFailed || copyFailed) << ui.lines.back();
            EXPECT_EQ(ui.keyWaits, copyFailed ? 1 : 0);
        }
    }
}

TEST_F(PlaceFileTest, AReadOnlyDirectoryLeavesTheExistingFileByteIdentical) {
    read("TOWN.PL", kInUse);
    dir.write("OUT.PL", "old contents\r\n");
    // The work file goes to a drive of its own, which stays writable.
    const test::TempDir workDrive("tolvane-work");
    const std::filesystem::path& workDir = workDrive.path;
    dos.mapDrive('D', workDir);
    files.placeWorkFile = "D:tv000.tmp";
    if (!makeDirectoryReadOnly())
        GTEST_SKIP() << "neither permissions nor a read-only bind mount make a directory read-only here";
    ui = ScriptedDialogue();
    EXPECT_FALSE(writePlaceFile(map, files, dos, "OUT", ui));
    // Refused by the test open (a read-only file system) or when the new
    // file is made beside the old one (a directory without write permission).
    EXPECT_THAT(ui.lines.back(), ::testing::AnyOf("*** Can't read/write file: OUT.PL ***",
                                                  "*** Can't write place file ***   <strike any key to continue>"));
    EXPECT_EQ(dir.read("OUT.PL"), "old contents\r\n");
}

}  // namespace
}  // namespace tolvane
