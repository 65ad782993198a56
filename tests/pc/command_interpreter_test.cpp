// The PC's command interpreter on a DOS directory of its own: what its
// commands show on the text screen and do to the files, and that no name
// reaches outside the drive.
#include "pc/command_interpreter.h"

#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc_test_util.h"

namespace {

// The drive's root is the folder "drive", and "outside" lies next to it, so a path that climbed
// above the root would find a real file there. GoogleTest builds the fixture anew for each test,
// so no test sees another's files.
class CommandInterpreterTest : public ::testing::Test {
protected:
    CommandInterpreterTest() {
        std::filesystem::create_directories(dir.path / "drive" / "maps");
        std::filesystem::create_directories(dir.path / "outside");
        pc_test::writeFile(dir.path / "drive" / "town.st", std::string(1234, 's'));
        // The bytes after \x1A are there to be left out by TYPE, which has to stop at that mark.
        pc_test::writeFile(dir.path / "drive" / "town.pl", "Diner\r\nOpen late\r\n\x1Atrailing");
        pc_test::writeFile(dir.path / "drive" / "notes.txt", "n");
        pc_test::writeFile(dir.path / "outside" / "secret.txt", "secret");
        options.headless = options.fast = true;
        options.dir = dir.path / "drive";
    }
    // The text screen, rows joined with "\n", trailing spaces cut.
    std::string screen(const pc::Machine& m) const {
        std::string text;
        for (int row = 0; row < 25; ++row) {
            std::string line;
            // Each cell of b800 takes two bytes, the character first and its attribute second. Row
            // 1, column 0 is therefore at offset 160.
            for (int col = 0; col < 80; ++col) line += static_cast<char>(m.video.b800[(row * 80 + col) * 2]);
            // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
            // row is erased and only its newline stays.
            line.erase(line.find_last_not_of(' ') + 1);
            text += line + "\n";
        }
        return text;
    }
    // Each call starts a new machine with a new screen, but the files on the drive stay as earlier
    // calls left them. Commands that depend on the current directory therefore belong in one call.
    std::string after(const std::vector<std::string>& lines) {
        pc::Machine m(options);
        pc::CommandInterpreter shell(m);
        for (const std::string& line : lines) EXPECT_TRUE(shell.execute(line)) << line;
        return screen(m);
    }
    pc_test::TempDir dir;
    pc::Options options;
};

TEST_F(CommandInterpreterTest, DirListsNamesSizesDatesAndFreeSpace) {
    const std::string shown = after({"dir"});
    EXPECT_NE(shown.find(" Directory of  C:\\"), std::string::npos) << shown;
    EXPECT_NE(shown.find("TOWN     ST      1234  "), std::string::npos) << shown;
    EXPECT_NE(shown.find("MAPS            <DIR>  "), std::string::npos) << shown;
    // The count takes in the directory MAPS beside TOWN.ST, TOWN.PL and NOTES.TXT.
    EXPECT_NE(shown.find("        4 File(s) "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" bytes free"), std::string::npos) << shown;
    const std::string some = after({"dir t*.s?"});
    EXPECT_NE(some.find("TOWN     ST"), std::string::npos) << some;
    EXPECT_EQ(some.find("TOWN     PL"), std::string::npos) << some;
    EXPECT_NE(some.find("        1 File(s) "), std::string::npos) << some;
    EXPECT_NE(after({"dir *.xyz"}).find("File not found"), std::string::npos);
}

TEST_F(CommandInterpreterTest, CopyTypeRenDel) {
    // The second command matches two files and writes over the town.st that the first one put in
    // maps, which must not stop it.
    const std::string copied = after({"copy town.st maps", "copy TOWN.* maps\\*.*", "copy notes.txt new.txt"});
    EXPECT_EQ(pc_test::readFile(dir.path / "drive" / "maps" / "town.st"), std::string(1234, 's'));
    // The pattern was typed in capitals, yet the copy is looked for under the lower-case name of
    // its source.
    EXPECT_TRUE(std::filesystem::exists(dir.path / "drive" / "maps" / "town.pl"));
    EXPECT_EQ(pc_test::readFile(dir.path / "drive" / "new.txt"), "n");
    EXPECT_NE(copied.find("        2 File(s) copied"), std::string::npos) << copied;
    EXPECT_NE(after({"copy town.st town.st"}).find("File cannot be copied onto itself"), std::string::npos);

    const std::string typed = after({"type town.pl"});
    EXPECT_NE(typed.find("Diner\nOpen late\n"), std::string::npos) << typed;
    EXPECT_EQ(typed.find("trailing"), std::string::npos) << "the text ends at its end-of-file mark";

    // This works on the files that the copies above left behind: new.txt and maps\town.pl exist
    // only because of them.
    after({"ren new.txt renamed.txt", "del maps\\*.pl", "del notes.txt"});
    EXPECT_TRUE(std::filesystem::exists(dir.path / "drive" / "renamed.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "drive" / "maps" / "town.pl"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "drive" / "notes.txt"));
    EXPECT_NE(after({"del nothing.here"}).find("File not found"), std::string::npos);
    EXPECT_NE(after({"ren nothing.here x.txt"}).find("Duplicate file name or File not found"), std::string::npos);
}

TEST_F(CommandInterpreterTest, DirectoriesStayOnTheDrive) {
    // The steps build on each other. Going up three levels from PLANS ends at the root, which
    // frees PLANS for RD to remove; the copied file then keeps MAPS from being empty, so the
    // second RD must fail.
    const std::string moved =
        after({"md plans", "cd plans", "cd", "cd ..\\..\\..", "cd", "rd plans", "copy notes.txt maps", "rd maps"});
    EXPECT_NE(moved.find("C:\\PLANS\n"), std::string::npos) << moved;
    EXPECT_NE(moved.find("C:\\\n"), std::string::npos) << moved;  // ".." past the root stays at the root
    EXPECT_FALSE(std::filesystem::exists(dir.path / "drive" / "plans"));
    EXPECT_NE(moved.find("Invalid path, not directory,\nor directory not empty"), std::string::npos) << moved;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "drive" / "maps"));
    const std::string out = after({"type ..\\outside\\secret.txt", "copy ..\\outside\\secret.txt", "cd ..\\outside"});
    // The word is in the file's contents and in its path, so this also fails if a message repeats
    // the path that was typed.
    EXPECT_EQ(out.find("secret"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "drive" / "secret.txt"));
    EXPECT_NE(out.find("Invalid directory"), std::string::npos) << out;
    EXPECT_NE(after({"md maps"}).find("Unable to create directory"), std::string::npos);
    EXPECT_NE(after({"a:"}).find("Invalid drive"), std::string::npos);
}

TEST_F(CommandInterpreterTest, PromptVerDateBadCommandsAndExit) {
    // The machine's date is fixed, so the weekday and date on the screen do not depend on the day
    // the test runs.
    options.date = pc::CalendarDate{1989, 3, 7};
    std::vector<pc::KeyPress> keys;
    uint32_t tick = 1;
    // The first DATE is answered with 12-31-99, the second with Enter alone, which keeps the date.
    // The second one's greeting thus shows that the new date was taken, with 99 read as 1999.
    for (const char c : std::string("ver\rdate\r12-31-99\rdate\r\rfrobnicate\rexit\r")) {
        const auto key = pc::keyFromName(c == '\r' ? "enter" : std::string(1, c));
        // Each key gets a tick of its own, counting up from 1, so they arrive in the order typed.
        keys.push_back({tick++, key->first, key->second});
    }
    options.keys = keys;
    pc::Machine m(options);
    EXPECT_EQ(pc::CommandInterpreter(m).run(), 0);
    const std::string shown = screen(m);
    EXPECT_NE(shown.find("C:\\>ver\n\nDOS of the TOLVANE PC, version 2.03"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Current date is Tue  3-07-1989\nEnter new date (mm-dd-yy): 12-31-99"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Current date is Fri 12-31-1999"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Bad command or file name"), std::string::npos) << shown;
    EXPECT_NE(shown.find("C:\\>exit"), std::string::npos) << shown;
    EXPECT_FALSE(m.closeRequested()) << "EXIT came before the keys ran out";
}

}  // namespace
