/*
 * Shows small help files in the text window and checks the rows that result: how bytes become
 * lines, how long lines and long files are split, and what is said when a file is missing. Each
 * test writes its files first, then calls showHelpFile() and reads the rows back. The last test
 * adds a second folder to search and also captures what goes to the terminal.
 */
#include "ui/help_viewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// Binary mode keeps the bytes as given. In text mode some platforms would turn each line feed into
// two bytes, and these tests depend on the exact line ends.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(HelpFile, CarriageReturnsDroppedEmptyLinesBlankAndCtrlZEnds) {
    ProgramFixture rig;
    // The literal is split after \x1A because a hexadecimal escape takes in all the hex digits
    // that follow, and "after" begins with two of them. The tab becomes eight spaces on row 3.
    writeFile(rig.dir.path / "clear.hlp",
              "Clear memory\r\n\r\n\tStreets\r\n\x1A"
              "after the end\r\n");
    set_text_cursor(rig.program.screen, 24, 5);
    showHelpFile(rig.program, "CLEAR.HLP");
    EXPECT_EQ(rig.rowTrimmed(1), "Clear memory");
    EXPECT_EQ(rig.rowTrimmed(2), "");
    EXPECT_EQ(rig.rowTrimmed(3), "        Streets");
    EXPECT_EQ(rig.rowTrimmed(4), "");
    EXPECT_EQ(rig.program.textWindow.currentRow, 4);
    EXPECT_EQ(get_text_cursor(rig.program.screen).column, 5);  // put back
}

TEST(HelpFile, LinesAreReadIn79CharacterPieces) {
    ProgramFixture rig;
    // 100 characters: a first read of 79 (shown as 78 + 1), then 21; a line
    // of exactly 79 characters leaves its line feed for an empty read.
    writeFile(rig.dir.path / "long.hlp", std::string(100, 'x') + "\n" + std::string(79, 'y') + "\nz");
    showHelpFile(rig.program, "long.hlp");
    EXPECT_EQ(rig.rowTrimmed(1), std::string(78, 'x'));
    EXPECT_EQ(rig.rowTrimmed(2), "x");
    EXPECT_EQ(rig.rowTrimmed(3), std::string(21, 'x'));
    // No empty row comes between the x and y lines: the second read of 21 characters has room for
    // its line feed too. The y line fills its read exactly, so its line feed gives the empty row
    // 6.
    EXPECT_EQ(rig.rowTrimmed(4), std::string(78, 'y'));
    EXPECT_EQ(rig.rowTrimmed(5), "y");
    EXPECT_EQ(rig.rowTrimmed(6), "");
    EXPECT_EQ(rig.rowTrimmed(7), "z");
}

TEST(HelpFile, LongFilesArePaged) {
    ProgramFixture rig;
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "help line " + std::to_string(i) + "\r\n";
    writeFile(rig.dir.path / "using.hlp", text);
    showHelpFile(rig.program, "using.hlp");
    EXPECT_EQ(rig.rowTrimmed(1), "help line 24");
    EXPECT_EQ(rig.rowTrimmed(7), "help line 30");
    EXPECT_EQ(rig.rowTrimmed(8), "");
}

TEST(HelpFile, MissingFileGivesAHighlightedMessage) {
    ProgramFixture rig;
    showHelpFile(rig.program, "nothere.hlp");
    EXPECT_EQ(rig.rowTrimmed(24), " Help file: nothere.hlp cannot be found. <strike any key to continue>");
    EXPECT_EQ(rig.program.textWindow.currentRow, 1);
}

TEST(HelpFile, TheInteractiveEditionAlsoLooksInTheDemonstrationData) {
    // The map's own folder first, then the data set; the demonstration
    // edition never looks beyond its folder.
    test::TempDir data;
    writeFile(data.path / "move.hlp", "Move from the data set\r\n");
    writeFile(data.path / "zoom.hlp", "Zoom from the data set\r\n");
    struct Case {
        bool interactive;
        const char* file;
        const char* row1;
        const char* row24;
    } cases[] = {
        {true, "move.hlp", "Move from the data set", ""},
        {true, "zoom.hlp", "Zoom of the map's folder", ""},
        {false, "move.hlp", "", " Help file: move.hlp cannot be found. <strike any key to continue>"},
        {true, "label.hlp", "", " Help file: label.hlp cannot be found. <strike any key to continue>"},
    };
    for (const Case& c : cases) {
        ProgramFixture rig;
        writeFile(rig.dir.path / "zoom.hlp", "Zoom of the map's folder\r\n");
        rig.program.input.interactive = c.interactive;
        // The data folder is set for the demonstration case as well, so that case shows the folder
        // being passed over and not merely absent.
        rig.program.pc.dos.setLibraryFolders({data.path});
        testing::internal::CaptureStderr();
        showHelpFile(rig.program, c.file);
        // Ends the capture begun above, which must happen in every round before the next one
        // starts.
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rig.rowTrimmed(1), c.row1) << c.file;
        EXPECT_EQ(rig.rowTrimmed(24), c.row24) << c.file;
        // Not found anywhere: the terminal is told where it was looked for.
        const bool missing = c.interactive && *c.row1 == 0;
        EXPECT_EQ(told.find("help file label.hlp cannot be found: not in ") != std::string::npos, missing) << told;
        if (missing) {
            EXPECT_NE(told.find("nor in the demonstration data set (" + data.path.string() + ")"), std::string::npos)
                << told;
        }
    }
}

}  // namespace
}  // namespace tolvane
