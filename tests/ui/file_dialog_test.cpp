/*
 * Drives the opening of files by name, with its questions when a file is missing, and the
 * directory listing, in the fixture's temporary folder. Keys are queued first, then the call is
 * made, and the text window is read back row by row. Output runs downwards from row 1, so an
 * expected row number depends on everything written before it, while the choices stand on row 24.
 * A handle that was opened belongs to the caller, and the tests close it.
 */
#include "ui/file_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// The stream is a temporary, closed at the end of the statement, so the file is complete on disk
// before the program looks for it.
void touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }

TEST(OpenFileWithDialog, OpensAtOnceWhenTheFileIsThere) {
    ProgramFixture rig;
    touch(rig.dir.path / "town.st");
    // The case differs from the name on disk on purpose: the file must be found all the same.
    std::string name = "TOWN.ST";
    int handle = -1;
    EXPECT_TRUE(openFileWithDialog(rig.program, name, "r", handle));
    EXPECT_GE(handle, 0);
    EXPECT_EQ(rig.rowTrimmed(1), " TOWN.ST");
    EXPECT_EQ(rig.program.textWindow.currentRow, 2);
    rig.machine.dos.close(handle);
}

TEST(OpenFileWithDialog, NewNameThenOnlyEnterCancels) {
    ProgramFixture rig;
    // Enter with nothing typed cancels. The prompt takes rows 3 and 4 and the input row 5, which
    // puts the cancel message on row 6, and the caller's name is left as it was.
    rig.key('e').key(Key::Enter);
    std::string name = "nofile.dat";
    int handle = 99;
    EXPECT_FALSE(openFileWithDialog(rig.program, name, "r", handle));
    EXPECT_EQ(name, "nofile.dat");
    EXPECT_EQ(rig.rowTrimmed(1), " nofile.dat");
    EXPECT_EQ(rig.rowTrimmed(2), " *** Can't find file: nofile.dat ***");
    EXPECT_EQ(rig.rowTrimmed(3), " Enter the filename (example: A:MYFILE.DAT ).");
    EXPECT_EQ(rig.rowTrimmed(4), " (type ESC to cancel)");
    EXPECT_EQ(rig.rowTrimmed(6), " read/write file cancelled.");
    EXPECT_EQ(rig.rowTrimmed(24), "Choose one:  Retry  Enter a new file name  Directory  ESC");
    EXPECT_TRUE(rig.scriptUsedUp());
}

TEST(OpenFileWithDialog, RetryWritesItsLinesAgainAndANewNameIsKept) {
    ProgramFixture rig;
    touch(rig.dir.path / "other.pl");
    // 'x' belongs to no choice and is ignored. 'R' writes the name and the error again on rows 3
    // and 4; the prompt and the typed name then fill rows 5 to 7, so the new name is reported on
    // row 8. Mode "r+" also changes the error from "find" to "read/write".
    rig.key('x').key('R').key('e').keys("other.pl").key(Key::Enter);
    std::string name = "gone.pl";
    int handle = -1;
    EXPECT_TRUE(openFileWithDialog(rig.program, name, "r+", handle));
    EXPECT_GE(handle, 0);
    EXPECT_EQ(name, "other.pl");
    EXPECT_EQ(rig.rowTrimmed(1), " gone.pl");
    EXPECT_EQ(rig.rowTrimmed(2), " *** Can't read/write file: gone.pl ***");
    EXPECT_EQ(rig.rowTrimmed(3), " gone.pl");
    EXPECT_EQ(rig.rowTrimmed(4), " *** Can't read/write file: gone.pl ***");
    EXPECT_EQ(rig.rowTrimmed(8), " other.pl");
    EXPECT_TRUE(rig.scriptUsedUp());
    rig.machine.dos.close(handle);
}

TEST(OpenFileWithDialog, DirectoryThenEsc) {
    ProgramFixture rig;
    touch(rig.dir.path / "a.st");
    // Two steps from Retry reach Directory, and Enter picks it. After the listing the choices are
    // offered again, where ESC gives up.
    rig.key(Key::NextWord).key(Key::NextWord).key(Key::Enter).keys("*.st").key(Key::Enter).key(Key::Esc);
    std::string name = "b.st";
    int handle = -1;
    EXPECT_FALSE(openFileWithDialog(rig.program, name, "r", handle));
    EXPECT_EQ(rig.rowTrimmed(3), " Enter the directory pathname:");
    EXPECT_EQ(rig.rowTrimmed(4), " (Example: *.*,  *.st, or  B:*.pl)");
    EXPECT_EQ(rig.rowTrimmed(5), "  *.st");
    EXPECT_EQ(rig.rowTrimmed(7), "  --- File Directory for *.st ---");
    // One column of margin, then the name set to the right in 15 columns: 11 spaces and 4
    // characters.
    EXPECT_EQ(rig.rowTrimmed(8), " " + std::string(11, ' ') + "a.st");
    EXPECT_TRUE(rig.scriptUsedUp());
}

TEST(ShowDirectory, FiveNamesALineIn15Columns) {
    ProgramFixture rig;
    for (const char* n : {"a1.pl", "a2.pl", "a3.pl", "a4.pl", "a5.pl", "a6.pl", "a7.pl", "b.st"})
        touch(rig.dir.path / n);
    std::filesystem::create_directory(rig.dir.path / "dir.pl");
    EXPECT_TRUE(showDirectory(rig.program, "*.PL"));
    EXPECT_EQ(rig.rowTrimmed(1), "  --- File Directory for *.PL ---");
    const std::string line2 = rig.rowTrimmed(2);
    // Seven files match, as b.st has another extension and dir.pl is a folder. Five fill this
    // line, 1 + 75 = 76 characters, and two go on the next.
    ASSERT_EQ(line2.size(), 1u + 5 * 15);
    EXPECT_EQ(line2.substr(1, 10), std::string(10, ' '));
    // A five-character name ends at column 15, so its extension starts at 13. The digit is not
    // checked, which keeps the test free of the order in which the folder is read.
    EXPECT_EQ(line2.substr(13, 3), ".pl");
    const std::string line3 = rig.rowTrimmed(3);
    EXPECT_EQ(line3.size(), 1u + 2 * 15);
    EXPECT_EQ(rig.rowTrimmed(4), "");
    EXPECT_EQ(rig.program.textWindow.currentRow, 4);
}

TEST(ShowDirectory, NothingFoundOffersAnotherDirectory) {
    ProgramFixture rig;
    touch(rig.dir.path / "x.rte");
    rig.key('n');
    EXPECT_FALSE(showDirectory(rig.program, "*.st"));
    EXPECT_EQ(rig.rowTrimmed(2), " File(s) not found.");
    EXPECT_EQ(rig.rowTrimmed(24), "Would you like to see a different directory?  Yes  No");

    ProgramFixture again;
    touch(again.dir.path / "x.rte");
    again.key('y').keys("*.rte").key(Key::Enter);
    EXPECT_TRUE(showDirectory(again.program, "*.st"));
    EXPECT_EQ(again.rowTrimmed(7), "  --- File Directory for *.rte ---");
    EXPECT_EQ(again.rowTrimmed(8), " " + std::string(10, ' ') + "x.rte");
}

TEST(OpenFileQuietly, InvalidDriveIsNotOpenableAndNeverTried) {
    ProgramFixture rig;
    touch(rig.dir.path / "t.st");
    int handle = 0;
    // No keys are queued, since this way of opening reports the failure without asking. t.st does
    // exist, so a drive letter that was merely dropped would make this call succeed.
    EXPECT_FALSE(openFileQuietly(rig.program, "Q:T.ST", "r", handle));
    EXPECT_EQ(rig.rowTrimmed(1), " Q:T.ST");
    EXPECT_EQ(rig.rowTrimmed(2), " *** Can't find file: Q:T.ST ***");
    EXPECT_TRUE(openFileQuietly(rig.program, "t.st", "r", handle));
    rig.machine.dos.close(handle);
}

TEST(OpenDosFile, CLibraryModes) {
    ProgramFixture rig;
    pc::Dos& dos = rig.machine.dos;
    EXPECT_LT(openDosFile(dos, "new.txt", "r"), 0);
    int h = openDosFile(dos, "new.txt", "a");
    ASSERT_GE(h, 0);
    EXPECT_EQ(dos.write(h, "ab", 2), 2);
    dos.close(h);
    h = openDosFile(dos, "new.txt", "ab");
    EXPECT_EQ(dos.write(h, "c", 1), 1);
    dos.close(h);
    h = openDosFile(dos, "new.txt", "rb");
    // Zeroed so that the three bytes read are followed by a terminator, which EXPECT_STREQ needs.
    // They are "ab" from the first append and "c" from the second.
    char buffer[8] = {};
    EXPECT_EQ(dos.read(h, buffer, 8), 3);
    EXPECT_STREQ(buffer, "abc");
    dos.close(h);
    h = openDosFile(dos, "new.txt", "wb");
    dos.close(h);
    EXPECT_EQ(std::filesystem::file_size(rig.dir.path / "new.txt"), 0u);
}

}  // namespace
}  // namespace tolvane
