// A place's text on the screen: its name on the top row, its block's lines
// below, translated; found again after the file in use was rewritten.
#include <gtest/gtest.h>

#include <fstream>

#include "mapdata/place_file.h"
#include "mapdata/place_text_ui.h"
#include "mapdata/text_bytes.h"
#include "program.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

std::string shifted(const std::string& text) {
    std::string result;
    for (char c : text) result.push_back(static_cast<char>(shiftTextByte(static_cast<uint8_t>(c))));
    return result;
}

class PlaceTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(rig.dir.path / "town.pl", std::ios::binary)
            << "*---\r\n1 1 shop Corner Shop\r\nOpen\tdaily, " << shifted("from nine") << ".\r\nSecond line\r\n"
            << "*---\r\n2 2 park Oak Park\r\n";
        files.PlaceFileName = "TOWN.PL";
        read();
    }
    void read() {
        const int handle = rig.program.pc.dos.open("TOWN.PL", pc::OpenMode::Read);
        ASSERT_GE(handle, 0);
        ASSERT_TRUE(readPlaceFile(map, files, rig.program.pc.dos, handle, quiet));
    }
    test::ProgramFixture rig;
    MapData& map = rig.program.map;
    MapFiles& files = rig.program.files;
    ScriptedDialogue quiet;
};

TEST_F(PlaceTextTest, ShowsTheNameAndTheTranslatedTextLines) {
    showPlaceText(rig.program, 0);
    EXPECT_EQ(rig.rowTrimmed(0), "--- Corner Shop ---");
    EXPECT_EQ(rig.rowTrimmed(1), "Open daily, from nine.");
    EXPECT_EQ(rig.rowTrimmed(2), "Second line");
    EXPECT_EQ(rig.rowTrimmed(3), "");
    showPlaceText(rig.program, 1);
    EXPECT_EQ(rig.rowTrimmed(0), "--- Oak Park ---");
    EXPECT_EQ(rig.rowTrimmed(1), "");
}

// The refusal waits for a key: the script's next record is used up by it.
TEST_F(PlaceTextTest, APlaceFileThatCannotBeReadIsReportedAndWaitsForAKey) {
    files.PlaceFileName = "GONE.PL";
    rig.key('x');
    showPlaceText(rig.program, 0);
    EXPECT_TRUE(rig.scriptUsedUp());
}

TEST_F(PlaceTextTest, APlaceWithoutABlockShowsOnlyItsName) {
    map.places[2] = map.places[0];
    map.places[2].textOffset = -1;
    map.places[2].name.assign("New Place");
    map.placeCount = 3;
    showPlaceText(rig.program, 2);
    EXPECT_EQ(rig.rowTrimmed(0), "--- New Place ---");
    EXPECT_EQ(rig.rowTrimmed(1), "");
}

TEST_F(PlaceTextTest, RewritingTheFileInUseKeepsEveryBlockFound) {
    // A place inserted before the others moves every block of the file.
    for (int i = map.placeCount; i > 0; --i) map.places[i] = map.places[i - 1];
    map.places[0].textOffset = -1;
    map.places[0].name.assign("First");
    map.placeCount = 3;
    ASSERT_TRUE(writePlaceFile(map, files, rig.program.pc.dos, "town", quiet));
    showPlaceText(rig.program, 1);
    EXPECT_EQ(rig.rowTrimmed(0), "--- Corner Shop ---");
    EXPECT_EQ(rig.rowTrimmed(1), "Open daily, from nine.");
    showPlaceText(rig.program, 2);
    EXPECT_EQ(rig.rowTrimmed(0), "--- Oak Park ---");
    EXPECT_EQ(rig.rowTrimmed(1), "");
}

}  // namespace
}  // namespace tolvane
