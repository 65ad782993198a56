/*
 * Checks start-up from the first values to the first screen. Each test builds a fresh
 * ProgramFixture and works on its program, calling setFirstValues before anything is drawn. The
 * banner and the first map are compared with a golden picture for each adapter, the values field
 * by field, and the copy buffer with ever smaller memory limits. Both commandLoop and a refused
 * copy buffer leave by throwing ProgramEnded, which the tests catch.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "input/end_program.h"
#include "shell/command_loop.h"
#include "support/golden_compare.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

class Banner : public ::testing::TestWithParam<AdapterKind> {};

TEST_P(Banner, MatchesGolden) {
    ProgramFixture rig(GetParam());
    setFirstValues(rig.program);
    drawBanner(rig.program);
    // Each substr takes exactly the length of its expected text (7, 26 and 16 characters), so
    // these checks pin the starting column and leave whatever follows to the golden picture.
    EXPECT_EQ(rig.rowText(4).substr(29, 7), "TOLVANE");
    EXPECT_EQ(rig.rowText(7).substr(25, 26), "*** DEMONSTRATION DISK ***");
    EXPECT_EQ(rig.rowText(9).substr(29, 16), "version: 2.03 D0");
    EXPECT_TRUE(golden::screenMatches(rig.machine.video, GetParam() == AdapterKind::Ega ? "banner_ega" : "banner_cga"));
}

// This covers every TEST_P of Banner, including the one further down, because gtest expands the
// instantiation only when it registers the tests at run time.
INSTANTIATE_TEST_SUITE_P(BothAdapters, Banner, ::testing::Values(AdapterKind::Cga, AdapterKind::Ega));

// A few streets and places, as the demonstration files would bring them.
void fillSmallTown(MapData& map) {
    const char* names[] = {"Main St", "River Rd", "Hill Ave", "Route 9"};
    for (int i = 0; i < 4; ++i) map.names[i].assign(names[i]);
    map.nameCount = 4;
    struct S {
        // The name member is an index into the names above: 0 is "Main St", which two segments
        // share, and 3 is "Route 9".
        int16_t x1, y1, x2, y2, name, type;
    };
    const S streets[] = {
        {8000, 9000, 12000, 9000, 0, 1},   {12000, 9000, 14000, 9500, 0, 1}, {9000, 8000, 9000, 11000, 1, 1},
        {11000, 8000, 11500, 11000, 2, 1}, {7500, 10500, 14500, 8200, 3, 0}, {7500, 7800, 14500, 7800, 3, 2},
    };
    for (const S& st : streets) {
        StreetSegment& seg = map.segments[map.segmentCount++];
        // StreetSegment takes both x values before both y values, unlike S, so the first row goes
        // in as 8000, 12000, 9000, 9000. Keep the swap when adding fields.
        seg = StreetSegment{st.x1, st.x2, st.y1, st.y2, st.name, 0};
        seg.setTypeNumber(st.type);
    }
    const char* placeNames[] = {"Town Hall", "Mill Park", "Rail Depot"};
    const int16_t placeXY[][2] = {{10000, 9400}, {12500, 10200}, {8500, 8500}};
    for (int i = 0; i < 3; ++i) {
        Place& place = map.places[map.placeCount++];
        place.x = placeXY[i][0];
        place.y = placeXY[i][1];
        place.type.assign("pub");
        place.name.assign(placeNames[i]);
    }
    // Called last, when every segment and place already has its type.
    applyTypeFilter(map);
}

// The screen the command loop shows first: the main map of the town with
// the cursor and the first menu page, snapped just before the first
// script step (whose ESC then ends the program).
TEST_P(Banner, MainMapAfterStartUpMatchesGolden) {
    std::filesystem::path snap;
    ProgramFixture rig(GetParam(), [&](pc::Options& o) {
        o.steps = 0;
        // The assignment inside the entry keeps the path for readPng below.
        o.snaps.push_back({1, snap = o.dir / "first.png"});
    });
    setFirstValues(rig.program);
    fillSmallTown(rig.program.map);
    showFirstMap(rig.program);
    EXPECT_THROW(commandLoop(rig.program), ProgramEnded);
    golden::Image image;
    ASSERT_TRUE(golden::readPng(snap, image));
    EXPECT_TRUE(
        golden::matches(GetParam() == AdapterKind::Ega ? "startup_main_map_ega" : "startup_main_map_cga", image));
}

TEST(StartupFirstValues, FollowTheChosenAdapter) {
    struct Case {
        AdapterKind adapter;
        ScreenPoint compass, mileScale;
        bool wideStreets;
    };
    for (const Case& c :
         {Case{AdapterKind::Cga, {600, 10}, {10, 170}, false}, Case{AdapterKind::Ega, {600, 30}, {10, 350}, true}}) {
        ProgramFixture rig(c.adapter);
        Program& p = rig.program;
        // Whatever a previous run of the values left behind is replaced.
        p.view = {1, 2, 3, 4};
        p.settings.grid = true;
        p.files.StreetFileName = "OLD.ST";
        p.files.TempDrive = "A:";
        p.files.addressFile = "A:tv001.tmp";
        p.menu.highlightedWord = 3;
        // The unnamed stream is closed at the end of this statement, so the file is complete on
        // disk before setFirstValues runs, which must delete it.
        std::ofstream(rig.dir.path / "tv001.tmp") << "old records";

        setFirstValues(p);
        EXPECT_EQ(p.view.x1, 5000);
        EXPECT_EQ(p.view.y2, 10000);
        EXPECT_EQ(p.redraw.compassPosition, c.compass);
        EXPECT_EQ(p.redraw.mileScalePosition, c.mileScale);
        EXPECT_EQ(p.redraw.wideStreets, c.wideStreets);
        EXPECT_FALSE(p.settings.grid);
        EXPECT_TRUE(p.settings.compass);
        // The expected colours are read from the program's own table after the call, so these
        // lines pin the table entries 9 and 14 and not the colour numbers behind them.
        EXPECT_EQ(p.settings.streetNameColour, p.screen.colourTable[9]);
        EXPECT_EQ(p.settings.placeTokenColour, p.screen.colourTable[14]);
        EXPECT_EQ(p.settings.savedPlaceDisplay.placeTokenColour, p.screen.colourTable[14]);
        EXPECT_EQ(p.screen.textColour, p.screen.colourTable[9]);
        EXPECT_EQ(p.files.StreetFileName, "");
        EXPECT_EQ(p.files.TempDrive, "");
        EXPECT_EQ(p.files.addressFile, "tv001.tmp");
        EXPECT_EQ(p.files.placeWorkFile, "tv000.tmp");
        EXPECT_EQ(p.textWindow.fileSendFile, "tolvane.txt");
        EXPECT_EQ(p.menu.highlightedWord, 1);
        EXPECT_FALSE(std::filesystem::exists(rig.dir.path / "tv001.tmp"));
        EXPECT_EQ(p.screen.videoMode, c.adapter == AdapterKind::Ega ? pc::kModeEga640 : pc::kModeCga640);
    }
}

TEST(StartupCopyBuffer, TooLittleMemoryEndsBeforeAnyScreenSetUp) {
    ProgramFixture rig(AdapterKind::Cga);
    obtainCopyBufferOrEnd(rig.program, kHostMemory);
    EXPECT_EQ(rig.program.map.copyBuffer.bytes.size(), 60000u);
    obtainCopyBufferOrEnd(rig.program, 7500);
    EXPECT_EQ(rig.program.map.copyBuffer.bytes.size(), 7500u);
    // A try block is used because the exit code has to be examined. If nothing is thrown, FAIL
    // returns from the test and the message check below is skipped.
    try {
        obtainCopyBufferOrEnd(rig.program, 7499);
        FAIL() << "start-up went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    EXPECT_EQ(rig.rowTrimmed(2), "*** Not enough available memory ***");
}

}  // namespace
}  // namespace tolvane
