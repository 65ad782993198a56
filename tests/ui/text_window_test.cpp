/*
 * Checks how text lines reach the screen: tab expansion, page lines that break into pieces and
 * wait at the end of a page, report lines that scroll, and the two ways to start a page. The
 * writers share textWindow.currentRow, the row the next line goes to, so most tests check it or
 * set it along with the screen rows. Waits are measured in the machine's ticks.
 */
#include "ui/text_window.h"

#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

std::string numbered(int i) { return "line " + std::to_string(i); }

// A tab always moves on by at least one column: after eight characters it adds eight more spaces.
// Ten tabs would reach column 80, and the cut leaves 79.
TEST(TabExpansion, ToTheNextMultipleOfEightCutAt79) {
    EXPECT_EQ(expandTabs("a\tb"), "a       b");
    EXPECT_EQ(expandTabs("\t"), "        ");
    EXPECT_EQ(expandTabs("12345678\tx"), "12345678        x");
    EXPECT_EQ(expandTabs(std::string(10, '\t')), std::string(79, ' '));
}

TEST(WritePageLine, LongTextInPiecesOf78) {
    ProgramFixture rig;
    // 200 characters make pieces of 78, 78 and 44 on rows 1 to 3, which leaves row 4 as the next.
    const std::string text = std::string(78, 'a') + std::string(78, 'b') + std::string(44, 'c');
    writePageLine(rig.program, text);
    EXPECT_EQ(rig.rowTrimmed(1), std::string(78, 'a'));
    EXPECT_EQ(rig.rowTrimmed(2), std::string(78, 'b'));
    EXPECT_EQ(rig.rowTrimmed(3), std::string(44, 'c'));
    EXPECT_EQ(rig.program.textWindow.currentRow, 4);
    writePageLine(rig.program, "x\ty");
    EXPECT_EQ(rig.rowTrimmed(4), "x       y");
    writePageLine(rig.program, "");  // an empty line still takes a row
    EXPECT_EQ(rig.program.textWindow.currentRow, 6);
}

TEST(WritePageLine, TheTwentyFourthLineStartsAFreshPageOnRowOne) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        ProgramFixture rig(adapter);
        startTextPage(rig.program);
        for (int i = 1; i <= 23; ++i) writePageLine(rig.program, numbered(i));
        EXPECT_EQ(rig.rowTrimmed(23), numbered(23));
        const uint32_t before = rig.machine.peekTicks();
        writePageLine(rig.program, numbered(24));
        EXPECT_GE(rig.machine.peekTicks() - before, 600u);  // the strike-any-key wait ran out
        EXPECT_EQ(rig.rowTrimmed(1), numbered(24));
        for (int row = 2; row <= 24; ++row) EXPECT_EQ(rig.rowTrimmed(row), "") << row;
        EXPECT_EQ(rig.program.textWindow.currentRow, 2);
    }
}

TEST(WritePageLine, ARealKeyCutsThePageWaitShort) {
    ProgramFixture rig;
    // Puts the window at the end of a page directly, so the next write has to wait.
    rig.program.textWindow.currentRow = 24;
    // The key is queued before the write, so the wait finds it at once and ends far short of the
    // 600 ticks seen above.
    rig.machine.pushKey(0x39, ' ');
    const uint32_t before = rig.machine.peekTicks();
    writePageLine(rig.program, "next page");
    EXPECT_LT(rig.machine.peekTicks() - before, 10u);
    EXPECT_EQ(rig.rowTrimmed(1), "next page");
}

TEST(WriteLine, FromColumnOneAndScrollingAtRow22WithoutOverwriting) {
    ProgramFixture rig;
    for (int i = 1; i <= 21; ++i) writeLine(rig.program, numbered(i));
    EXPECT_EQ(rig.rowTrimmed(21), " " + numbered(21));
    EXPECT_EQ(rig.program.textWindow.currentRow, 22);
    writeLine(rig.program, numbered(22));
    EXPECT_EQ(rig.rowTrimmed(21), " " + numbered(22));
    EXPECT_EQ(rig.rowTrimmed(20), " " + numbered(21));
    EXPECT_EQ(rig.rowTrimmed(1), " " + numbered(2));
    writeLine(rig.program, numbered(23));  // scrolls again: line 22 is kept
    EXPECT_EQ(rig.rowTrimmed(21), " " + numbered(23));
    EXPECT_EQ(rig.rowTrimmed(20), " " + numbered(22));
    EXPECT_EQ(rig.rowTrimmed(22), "");
}

TEST(WriteLine, ThroughTheLineWriterInterface) {
    ProgramFixture rig;
    TextWindowWriter writer(rig.program);
    LineWriter& lines = writer;
    lines.writeLine("Reading Streets...");
    EXPECT_EQ(rig.rowTrimmed(1), " Reading Streets...");
    EXPECT_EQ(rig.program.textWindow.currentRow, 2);
}

TEST(TextPages, StartPlainAndFramed) {
    ProgramFixture rig;
    writeLine(rig.program, "old");
    startTextPage(rig.program);
    EXPECT_EQ(rig.rowTrimmed(1), "");
    EXPECT_EQ(rig.program.textWindow.currentRow, 1);
    startFramedTextPage(rig.program);
    // A framed page starts at row 3, a plain one at row 1.
    EXPECT_EQ(rig.program.textWindow.currentRow, 3);
    std::vector<uint8_t> frame;
    rig.machine.video.indexedFrame(frame);
    EXPECT_EQ(frame[0], rig.program.screen.colourTable[10]);  // the frame's corner
    EXPECT_EQ(frame[335 * 640 + 639], rig.program.screen.colourTable[10]);
    EXPECT_EQ(frame[100 * 640 + 100], 0);
}

}  // namespace
}  // namespace tolvane
