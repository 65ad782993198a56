/*
 * Checks the copies that writeLine and writePageLine make of their text for the printer and for
 * the file send file, next to what appears on the screen. Each test sets the switches in the
 * program's settings, writes through the text window and then reads back the host files and the
 * screen rows. The failure cases show when a copy is silently skipped and when a message appears
 * on row 24.
 */
#include "ui/text_copies.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/program_fixture.h"
#include "ui/text_window.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// Reads in binary so that line ends are compared byte for byte. A file that cannot be opened gives
// an empty string.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TextCopies, PrinterAndFileSendGetTheLineAsGivenBeforeItIsShown) {
    test::TempDir out;
    const auto printed = out.path / "printer.out";
    ProgramFixture rig(AdapterKind::Ega, [&](pc::Options& o) { o.printer = printed; });
    rig.program.settings.printer = true;
    rig.program.settings.fileSend = true;
    // The carriage return reaches both copies as a space, and only the file send copy gets a
    // further space before the line end.
    writeLine(rig.program, "Total\tmiles:\r12");
    writePageLine(rig.program, "page line");
    EXPECT_EQ(contents(printed), "Total\tmiles: 12\npage line\n");  // no trailing space, tab kept
    EXPECT_EQ(contents(rig.dir.path / "tolvane.txt"), "Total\tmiles: 12 \npage line \n");
    // The first line took row 1, so the page line lands on row 2.
    EXPECT_EQ(rig.rowTrimmed(2), "page line");
}

TEST(TextCopies, OffSettingsAndAPrinterThatIsNotReadyCopyNothing) {
    ProgramFixture rig;  // no printer attached: not ready
    EXPECT_FALSE(printerReady(rig.program));
    writeLine(rig.program, "not copied");
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path / "tolvane.txt"));
    rig.program.settings.printer = true;
    writeLine(rig.program, "printer not ready");  // nothing happens, no message
    EXPECT_EQ(rig.rowTrimmed(24), "");
}

TEST(TextCopies, AFileSendFileThatCannotBeOpenedOrWrittenIsReported) {
    ProgramFixture rig;
    rig.program.settings.fileSend = true;
    rig.program.textWindow.fileSendFile = "Q:\\tolvane.txt";  // no drive Q
    writeLine(rig.program, "a report line");
    // The failed copy does not hold back the line itself, which still appears on row 1.
    EXPECT_EQ(rig.rowTrimmed(24), "Problem writing to file send area...");
    EXPECT_EQ(rig.rowTrimmed(1), " a report line");

    ProgramFixture full;  // a disk with no room: every write fails
    // On Linux /dev/full can be opened but refuses each write with a no-space error, so this half
    // reaches the write failure and not the open failure.
    std::filesystem::create_symlink("/dev/full", full.dir / "full.txt");
    full.program.settings.fileSend = true;
    full.program.textWindow.fileSendFile = "full.txt";
    writeLine(full.program, "a line with no room");
    EXPECT_EQ(full.rowTrimmed(24), "Problem writing to file send area...");
}

}  // namespace
}  // namespace tolvane
