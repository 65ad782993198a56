// A place's block read into the edit buffer and saved back into the place
// file in use: every other place's text still reads back after each save,
// from the file in use and from a copy written under another name; failed
// saves leave the place file byte-identical.
#include "texteditor/place_block.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "mapdata/files_fixture.h"
#include "mapdata/place_file.h"
#include "pc/dos.h"

namespace tolvane {
namespace {

// Four blocks in the file, and a place added since (index 1, no block). The
// last two places are held in the table in the other order than their
// blocks stand in the file.
const std::string kTown =
    "Places of the town.\r\n"
    "*---\r\n  100   200 shop Corner Shop\r\nOpen daily.\r\nSince\t1950.\r\n"
    "*---\r\n  300   400 park Oak Park\r\nA quiet park.\r\n"
    "*---\r\n  500   600 rest Dover's Diner\r\n"
    "*---\r\n  700   800 school Hill School\r\nGrades 1 to 6.\r\nBus stop in front.\r\n";

using TextLines = std::vector<std::string>;

// Starts each test with kTown on disk and a table whose order differs from the file's: shop, the
// new place without a block, park, school, diner. Code that takes table order for file order, or
// expects a block for each place, fails on it.
class PlaceBlockTest : public FilesTest {
protected:
    // Also called inside the loops of several tests, to put the file and the table back before the
    // next case.
    void SetUp() override {
        FilesTest::SetUp();
        dir.write("TOWN.PL", kTown);
        files.PlaceFileName = "TOWN.PL";
        ASSERT_TRUE(readPlaceFile(map, files, dos, openRead("TOWN.PL"), ui));
        // One place for each separator; the heading line before the first one belongs to no place.
        ASSERT_EQ(map.placeCount, 4);
        auto& p = map.places;
        // Copies, taken before the moves below overwrite these slots.
        const Place diner = p[2], school = p[3];
        p[4] = diner;  // the diner's block stands before the school's
        p[3] = school;
        // Has to come after the diner was copied out of slot 2 and before slot 1 is cleared for
        // the new place.
        p[2] = p[1];
        p[1] = Place{};
        p[1].x = 900;
        p[1].y = 950;
        p[1].type.assign("new");
        p[1].name.assign("Fresh Place");
        // -1 means the place has no block in the file. Otherwise the offset is the byte position
        // of the block's separator line.
        p[1].textOffset = -1;
        map.placeCount = 5;
    }

    // The text lines of each place's block, read as the editor reads them.
    static std::vector<TextLines> texts(const MapData& m, const MapFiles& f, pc::Dos& d) {
        // Map, files and DOS come in as parameters so that a table read back from a copy can be
        // checked in the same way as the fixture's own.
        std::vector<TextLines> all;
        for (int i = 0; i < m.placeCount; ++i) {
            EditBuffer buffer;
            // A place without a block must also give Read; its buffer then holds the place line
            // alone.
            EXPECT_EQ(readPlaceBlock(m, f, d, i, buffer), BlockRead::Read) << "place " << i;
            TextLines lines;
            for (int line = 1; line <= lastVisibleLine(buffer); ++line) lines.emplace_back(buffer.lines[line].view());
            all.push_back(lines);
        }
        return all;
    }
    // In table order, which is not the order of the blocks in the file.
    std::vector<int32_t> offsets() const {
        std::vector<int32_t> all;
        for (int i = 0; i < map.placeCount; ++i) all.push_back(map.places[i].textOffset);
        return all;
    }
    // A buffer as the editor would hand it to a save: the place's block is read first, then its
    // contents are replaced.
    EditBuffer edited(int place, const std::string& placeLine, const TextLines& lines) {
        EditBuffer buffer;
        EXPECT_EQ(readPlaceBlock(map, files, dos, place, buffer), BlockRead::Read);
        buffer.lines[0].assign(placeLine);
        // Runs to the end of the buffer, so old text below the new lines is emptied: with two
        // lines given, 1 and 2 are set and the rest cleared.
        for (int line = 1; line < kEditLines; ++line)
            buffer.lines[line].assign(line <= static_cast<int>(lines.size()) ? lines[size_t(line - 1)] : "");
        return buffer;
    }
};

TEST_F(PlaceBlockTest, ReadsThePlaceLineFromMemoryAndTheTextTranslatedAndTrimmed) {
    EditBuffer buffer;
    buffer.insertMode = true;
    ASSERT_EQ(readPlaceBlock(map, files, dos, 0, buffer), BlockRead::Read);
    EXPECT_EQ(buffer.lines[0], "  100   200 shop Corner Shop");
    EXPECT_EQ(buffer.lines[1], "Open daily.");
    // The tab in the file arrives as a single space.
    EXPECT_EQ(buffer.lines[2], "Since 1950.");
    EXPECT_EQ(lastVisibleLine(buffer), 2);
    // Reading a block replaces the text but leaves the typing mode alone.
    EXPECT_TRUE(buffer.insertMode);
    // Uses the same buffer again: the shop's two text lines must be gone although this place has
    // no text to put over them.
    ASSERT_EQ(readPlaceBlock(map, files, dos, 1, buffer), BlockRead::Read);
    EXPECT_EQ(buffer.lines[0], "  900   950 new Fresh Place");
    EXPECT_EQ(lastVisibleLine(buffer), 0);
}

TEST_F(PlaceBlockTest, RefusesABlockItCannotReadOrHold) {
    EditBuffer buffer;
    // Three bytes on, the offset points at the last '-' of "*---", so no whole separator starts
    // there.
    map.places[0].textOffset += 3;  // no separator there
    EXPECT_EQ(readPlaceBlock(map, files, dos, 0, buffer), BlockRead::CannotRead);
    // A failed read leaves no visible text in the buffer, not even a place line.
    EXPECT_EQ(lastVisibleLine(buffer), -1);

    std::string block = "*---\r\n1 2 t Long\r\n";
    for (int i = 1; i <= kMaxBlockTextLines; ++i) block += "line " + std::to_string(i) + "\r\n";
    dir.write("LONG.PL", block + "*---\r\n3 4 t Next\r\n");
    files.PlaceFileName = "LONG.PL";
    // The long block stands at the very start of its file.
    map.places[0].textOffset = 0;
    ASSERT_EQ(readPlaceBlock(map, files, dos, 0, buffer), BlockRead::Read);  // exactly 100 lines
    EXPECT_EQ(buffer.lines[kMaxBlockTextLines], "line 100");
    // The 101st text line, now ended by the end of the file instead of a separator, is one more
    // than the buffer takes.
    dir.write("LONG.PL", block + "one more\r\n");
    EXPECT_EQ(readPlaceBlock(map, files, dos, 0, buffer), BlockRead::TooLong);

    files.PlaceFileName = "GONE.PL";
    EXPECT_EQ(readPlaceBlock(map, files, dos, 0, buffer), BlockRead::CannotRead);
}

TEST_F(PlaceBlockTest, SavingKeepsEveryOtherPlacesText) {
    struct Case {
        const char* what;
        int place;
        std::string placeLine;
        TextLines lines;
    };
    const Case cases[] = {
        {"a new block appended", 1, "  900   950 new Fresh Place", {"Just opened."}},
        {"a middle block grown", 2, "  300   400 park Oak Park", {"A quiet park.", "With a pond."}},
        {"a grown block whose next place has no block",
         0,
         "  100   200 shop Corner Shop",
         {"Open daily.", "Since 1950.", "Closed on Sundays."}},
        {"a block shrunk", 3, "  700   800 school Hill School", {}},
        {"the last block of the file grown", 3, "  700   800 school Hill School", {"a", "", "b"}},
        {"the place line changed", 4, "1234 5678 diner   Dover's Diner & Grill", {"New owners."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A save changes both the file and the table, so each case starts from fresh ones.
        SetUp();
        const std::vector<TextLines> before = texts(map, files, dos);
        const EditBuffer buffer = edited(c.place, c.placeLine, c.lines);
        ASSERT_EQ(savePlaceBlock(map, files, dos, c.place, buffer), BlockSave::Saved);
        EXPECT_FALSE(dir.exists("tv000.tmp"));
        EXPECT_FALSE(dir.exists("tv002.tmp"));

        std::vector<TextLines> expected = before;
        expected[size_t(c.place)] = c.lines;
        // Reading back stops at the last visible line, so an empty line at the end would not
        // return. The first test keeps back() from being called on the shrunk block's empty list.
        if (!c.lines.empty() && c.lines.back().empty()) expected[size_t(c.place)].pop_back();
        EXPECT_EQ(texts(map, files, dos), expected) << "the file in use";
        // The table must take over what the edited line says; the diner's case changes its
        // coordinates and type too.
        const PlaceLine fields = parsePlaceLine(c.placeLine);
        const Place& place = map.places[size_t(c.place)];
        EXPECT_EQ(place.x, fields.x);
        EXPECT_EQ(place.y, fields.y);
        EXPECT_EQ(place.type, fields.type);
        EXPECT_EQ(place.name, fields.name);

        ui = ScriptedDialogue();
        ASSERT_TRUE(writePlaceFile(map, files, dos, "COPY", ui));
        // On the heap because the map tables are large.
        auto copy = std::make_unique<MapData>();
        MapFiles copyFiles;
        copyFiles.PlaceFileName = "COPY.PL";
        ASSERT_TRUE(readPlaceFile(*copy, copyFiles, dos, openRead("COPY.PL"), ui));
        // The copy is written in table order, so places keep their indices and the same expected
        // list fits both files.
        EXPECT_EQ(texts(*copy, copyFiles, dos), expected) << "the copy";
        EXPECT_EQ(copy->places[size_t(c.place)].name, fields.name);
    }
}

TEST_F(PlaceBlockTest, ANewBlockGoesAtTheEndOfTheFileAsWritten) {
    // Spaces at line ends and the two empty lines at the bottom must be dropped, while the empty
    // line in the middle and the indent stay.
    const EditBuffer buffer =
        edited(1, "  900   950 new Fresh Place   ", {"Just opened.   ", "", "  Indented.", "", ""});
    const std::vector<int32_t> before = offsets();
    ASSERT_EQ(savePlaceBlock(map, files, dos, 1, buffer), BlockSave::Saved);
    EXPECT_EQ(dir.read("TOWN.PL"),
              kTown + "*---\r\n  900   950 new Fresh Place\r\nJust opened.\r\n\r\n  Indented.\r\n");
    std::vector<int32_t> after = before;
    // The block was appended, so its separator starts at the old file length; no other offset may
    // change.
    after[1] = static_cast<int32_t>(kTown.size());
    EXPECT_EQ(offsets(), after);
}

// A file whose last line has no line end, or whose data ends at a Ctrl+Z:
// the new block still stands on a line of its own where reading finds it.
TEST_F(PlaceBlockTest, ANewBlockIsFoundAgainAfterAnOpenLastLineOrACtrlZ) {
    const std::string town = kTown.substr(0, kTown.size() - 2);  // without the last CR LF
    for (const std::string& file : {town, kTown + "\x1a", town + "\x1a\r\nafter the end\r\n"}) {
        SCOPED_TRACE(file.substr(file.size() - 6));
        SetUp();
        // Replaces the file SetUp wrote. The table's offsets still hold, since the variants differ
        // from kTown only at the end.
        dir.write("TOWN.PL", file);
        ASSERT_EQ(savePlaceBlock(map, files, dos, 1, edited(1, "  900   950 new Fresh Place", {"Just opened."})),
                  BlockSave::Saved);
        // A separate table, filled from the saved file alone, shows whether a later start would
        // find the new block.
        auto again = std::make_unique<MapData>();
        MapFiles againFiles;
        againFiles.PlaceFileName = "TOWN.PL";
        ASSERT_TRUE(readPlaceFile(*again, againFiles, dos, openRead("TOWN.PL"), ui));
        ASSERT_EQ(again->placeCount, 5);
        EXPECT_EQ(again->places[4].name, "Fresh Place");
        // File order this time: the diner with no text is third, and the new place comes last.
        EXPECT_EQ(texts(*again, againFiles, dos), (std::vector<TextLines>{{"Open daily.", "Since 1950."},
                                                                          {"A quiet park."},
                                                                          {},
                                                                          {"Grades 1 to 6.", "Bus stop in front."},
                                                                          {"Just opened."}}));
        EXPECT_EQ(map.places[1].textOffset, again->places[4].textOffset);
        const std::string saved = dir.read("TOWN.PL");
        // Whatever stood from the Ctrl+Z on must be kept byte for byte. Without one, both sides
        // are empty strings and compare equal.
        EXPECT_EQ(saved.substr(saved.find('\x1a') == std::string::npos ? saved.size() : saved.find('\x1a')),
                  file.substr(file.find('\x1a') == std::string::npos ? file.size() : file.find('\x1a')));
    }
}

TEST_F(PlaceBlockTest, TheBlocksBehindMoveByTheGrowth) {
    // The park's block grows by one line of 12 bytes: the diner's and the
    // school's blocks stand behind it, whatever their places' order.
    const std::vector<int32_t> before = offsets();
    ASSERT_EQ(
        savePlaceBlock(map, files, dos, 2, edited(2, "  300   400 park Oak Park", {"A quiet park.", "With pond."})),
        BlockSave::Saved);
    // "With pond." and its CR LF make the 12 bytes. The shop stands before the park and keeps its
    // offset, the park grows in place, and the -1 must not be shifted as if it were a position.
    EXPECT_EQ(offsets(), (std::vector<int32_t>{before[0], -1, before[2], before[3] + 12, before[4] + 12}));
}

TEST_F(PlaceBlockTest, AFullDiskLeavesThePlaceFileByteIdentical) {
    for (const int place : {0, 1}) {  // a block grown, a new block
        SetUp();
        const std::vector<int32_t> before = offsets();
        const int16_t x = map.places[size_t(place)].x;
        // New coordinates as well, so a table entry updated before the file was safely written
        // would show in x.
        const EditBuffer buffer = edited(place, "  150   250 shop Corner Shop", {"Open daily.", "New line."});
        // Nine more bytes are allowed each round, so the disk fills at many different points of
        // the save. The loop ends with the first save that succeeds.
        for (int budget = 0;; budget += 9) {
            SCOPED_TRACE(std::to_string(place) + " " + std::to_string(budget));
            dos.failWritesAfter(budget);
            const BlockSave result = savePlaceBlock(map, files, dos, place, buffer);
            // Lifts the limit again before the results are looked at.
            dos.failWritesAfter(-1);
            if (result == BlockSave::Saved) {
                // The contents are written twice, so success with less than double the file's size
                // would mean a failed write went unnoticed.
                EXPECT_GE(budget, 2 * static_cast<int>(dir.read("TOWN.PL").size()));  // the work file and its copy
                break;
            }
            EXPECT_TRUE(result == BlockSave::NotWritten || result == BlockSave::BlockNotWritten);
            EXPECT_EQ(dir.read("TOWN.PL"), kTown);
            // The offsets in memory must still match the file, or later reads would miss their
            // blocks.
            EXPECT_EQ(offsets(), before);
            EXPECT_EQ(map.places[size_t(place)].x, x);
            EXPECT_FALSE(dir.exists("tv000.tmp"));
            EXPECT_FALSE(dir.exists("tv002.tmp"));
        }
    }
}

TEST_F(PlaceBlockTest, TooLittleRoomForTheWorkFileIsFoundBeforeAnythingIsWritten) {
    // Exactly the present file size is free. The edited block is shorter than the old one, yet the
    // save must still refuse, so the room asked for is more than the file's own length.
    dos.setFreeSpace(static_cast<int64_t>(kTown.size()));
    EXPECT_EQ(savePlaceBlock(map, files, dos, 0, edited(0, "1 2 t x", {"y"})), BlockSave::NoRoomToEdit);
    EXPECT_EQ(dir.read("TOWN.PL"), kTown);
    EXPECT_FALSE(dir.exists("tv000.tmp"));
}

TEST_F(PlaceBlockTest, AReadOnlyDirectoryLeavesThePlaceFileByteIdentical) {
    // The work file goes to a drive of its own, which stays writable.
    const test::TempDir workDrive("tolvane-work");
    const std::filesystem::path& workDir = workDrive.path;
    dos.mapDrive('D', workDir);
    // With the work file on another drive, the save gets as far as replacing the place file before
    // it fails.
    files.placeWorkFile = "D:tv000.tmp";
    const std::vector<int32_t> before = offsets();
    const EditBuffer buffer = edited(2, "  300   400 park Oak Park", {"Grown.", "Grown again."});
    if (!makeDirectoryReadOnly())
        GTEST_SKIP() << "neither permissions nor a read-only bind mount make a directory read-only here";
    EXPECT_EQ(savePlaceBlock(map, files, dos, 2, buffer), BlockSave::NotWritten);
    EXPECT_EQ(dir.read("TOWN.PL"), kTown);
    EXPECT_EQ(offsets(), before);
    // The work file is removed from its own drive after the failure too.
    EXPECT_FALSE(std::filesystem::exists(workDir / "tv000.tmp"));
}

TEST_F(PlaceBlockTest, ABlockThatMovedAwayIsNotOverwritten) {
    // Two bytes back lies the CR LF that ends the shop's text, so the separator no longer starts
    // at the offset. The buffer is made from place 0 because edited() expects its read to succeed.
    map.places[2].textOffset -= 2;
    EXPECT_EQ(savePlaceBlock(map, files, dos, 2, edited(0, "1 2 t x", {})), BlockSave::BlockMissing);
    EXPECT_EQ(dir.read("TOWN.PL"), kTown);
}

TEST(PlaceLine, UsableOnlyWithTwoCoordinatesInRangeAndAType) {
    struct Case {
        const char* line;
        bool usable;
    };
    // Coordinates run from 0 to 32000 inclusive, and a name is not needed. The eleven-digit number
    // does not fit 32 bits and must be refused, not wrapped into range; a comma does not separate
    // the coordinates.
    const Case cases[] = {
        {"  100   200 shop Corner Shop", true},
        {"0 32000 t", true},
        {"   5 6 park", true},
        {"", false},
        {"100", false},
        {"100 200", false},
        {"100 200   ", false},
        {"-1 200 shop", false},
        {"100 32001 shop", false},
        {"100 99999999999 shop", false},
        {"x 200 shop Name", false},
        {"100,200 shop", false},
    };
    for (const Case& c : cases) EXPECT_EQ(placeLineUsable(c.line), c.usable) << '"' << c.line << '"';
}

}  // namespace
}  // namespace tolvane
