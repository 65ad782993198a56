/*
 * Runs pc::Dos, which serves DOS file calls from host folders, and pc::Printer against temporary
 * folders. Most tests act through DOS names and handles, then look at the host files directly, so
 * that a wrong file is noticed as well as a wrong return value. A call that gives a handle, count
 * or position returns it when it succeeds and a negated error code when it fails. The DOS tests
 * share a fixture with two folders mapped as C: and B:, and the order of calls within a test
 * matters, because handles, file positions and claims carry over.
 */
#include "pc/dos.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>

#include "pc/printer.h"
#include "pc_test_util.h"

namespace {

namespace fs = std::filesystem;
using pc::Dos;

// Relative names in the tests start at c, the root of drive C:. As dos is declared last, it is
// destroyed first, while both folder objects still exist.
struct DosTest : ::testing::Test {
    pc_test::TempDir c, b;
    Dos dos;
    void SetUp() override {
        dos.setRoot(c.path);
        dos.mapDrive('B', b.path);
        // The host names mix upper and lower case so that a lookup by exact spelling would miss
        // them. Both files hold seven bytes, the size that the listings below expect.
        pc_test::writeFile(c.path / "tv-demo.st", "streets");
        pc_test::writeFile(c.path / "TV-DEMO.PL", "places!");
        pc_test::writeFile(c.path / "readme", "");
        // Too long for an 8.3 name, so wildcard listings pass over it although its whole name
        // finds it.
        pc_test::writeFile(c.path / "a-long-host-name.txt", "");
        fs::create_directories(c.path / "Maps" / "old");
        pc_test::writeFile(c.path / "Maps" / "old" / "Town.pl", "x");
        pc_test::writeFile(b.path / "far.pl", "xyz");
    }
};

TEST_F(DosTest, NamesResolveIgnoringCase) {
    // The host path is relative to the root of C:, and is empty where the name must not resolve.
    // Existing parts take the host's spelling, while a new last part keeps the one given, as in
    // Maps/NEW.PL.
    struct Case {
        const char* name;
        fs::path host;
        int error;
    } cases[] = {
        {"TV-DEMO.ST", "tv-demo.st", 0},
        {"tv-demo.pl", "TV-DEMO.PL", 0},
        {"C:TV-DEMO.ST", "tv-demo.st", 0},
        {"c:\\maps\\OLD\\town.PL", "Maps/old/Town.pl", 0},
        {"\\MAPS/old\\..\\OLD\\TOWN.PL", "Maps/old/Town.pl", 0},
        {"MAPS\\NEW.PL", "Maps/NEW.PL", 0},  // the last component need not exist
        {"new.st", "new.st", 0},
        {"NOPE\\TOWN.PL", "", pc::kErrPathNotFound},
        {"TV-DEMO.ST\\X", "", pc::kErrPathNotFound},
        {"Q:TV-DEMO.ST", "", pc::kErrInvalidDrive},
        {"ABC:TV000.TMP", "", pc::kErrPathNotFound},  // a colon only after a drive letter
        {"C:MAPS\\B:TOWN.PL", "", pc::kErrPathNotFound},
    };
    for (const auto& tc : cases) {
        // Starts at a value that is no expected result, so a successful resolve has to set the
        // error to 0 itself.
        int error = -1;
        auto host = dos.resolve(tc.name, &error);
        EXPECT_EQ(error, tc.error) << tc.name;
        if (tc.error == 0) {
            ASSERT_TRUE(host) << tc.name;
            EXPECT_EQ(*host, c.path / tc.host) << tc.name;
        } else {
            EXPECT_FALSE(host) << tc.name;
        }
    }
    EXPECT_EQ(*dos.resolve("b:FAR.PL"), b.path / "far.pl");
    EXPECT_TRUE(dos.driveExists('b'));
    EXPECT_FALSE(dos.driveExists('D'));
}

TEST_F(DosTest, TheLibraryIsReadOnlyAndTakesPlainNamesOnly) {
    // Two library folders: the first that holds a name gives it; nothing
    // outside them, and nothing of the drives, is reached.
    pc_test::TempDir mine, installed;
    pc_test::writeFile(mine.path / "Using.hlp", "mine");
    pc_test::writeFile(installed.path / "using.hlp", "installed");
    pc_test::writeFile(installed.path / "move.hlp", "move");
    fs::create_directories(installed.path / "sub");
    pc_test::writeFile(installed.path / "sub" / "deep.hlp", "deep");
    // The first folder does not exist and must be passed over. The next two both hold using.hlp,
    // so their order decides which text is read.
    dos.setLibraryFolders({mine.path / "absent", mine.path, installed.path});
    auto contents = [&](const std::string& name) -> std::string {
        const int h = dos.openFromLibrary(name);
        if (h < 0) return "";
        char buffer[16] = {};
        const int n = dos.read(h, buffer, sizeof buffer);
        // Either an error or a count of 0 will do here, as long as no byte is written.
        EXPECT_LE(dos.write(h, "x", 1), 0) << "opened for reading only";
        dos.close(h);
        return std::string(buffer, static_cast<size_t>(std::max(n, 0)));
    };
    EXPECT_EQ(contents("USING.HLP"), "mine");
    EXPECT_EQ(contents("move.hlp"), "move");
    // Some of these files do exist: deep.hlp in a subfolder of the library and tv-demo.st on drive
    // C:. Their refusal shows that paths are turned down and that the drives are not searched.
    for (const char* refused : {"", ".", "..", "sub\\deep.hlp", "sub/deep.hlp", "..\\tv-demo.st", "C:tv-demo.st",
                                "tv-demo.st", "prn", "NUL.HLP", "con"})
        EXPECT_LT(dos.openFromLibrary(refused), 0) << refused;
}

TEST(DosWildcard, MatchesEightThreeNames) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.ST", "TV-DEMO.ST", true},
        {"*.st", "tv-demo.ST", true},
        {"*.ST", "TV-DEMO.STX", false},
        {"*.ST", "TV-DEMO.PL", false},
        {"*.*", "README", true},
        {"*.*", "A.B", true},
        {"*", "README", true},
        {"*", "A.B", false},
        {"TV??.TMP", "TV00.TMP", true},
        {"TV??.TMP", "TV000.TMP", false},
        {"TV???.TMP", "tv001.tmp", true},
        {"TV*.TMP", "TV001.TMP", true},
        {"TV*X.TMP", "TV001.TMP", true},
        {"?.PL", "A.PL", true},
        {"?.PL", "AB.PL", false},
        {"A?", "A", true},
        {"TOWN.PL", "town.pl", true},
        {"TOWN.PL", "TOWNS.PL", false},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(Dos::wildcardMatch(tc.pattern, tc.name), tc.match) << tc.pattern << " " << tc.name;
}

TEST_F(DosTest, FindFirstNextListsMatchingFiles) {
    // Gives each match as "name:size" in the order found. The same entry goes from findFirst to
    // every findNext, and a pattern that cannot be searched gives an empty list, just like one
    // without matches.
    auto list = [&](const std::string& pattern, bool dirs = false) {
        std::vector<std::string> names;
        pc::FindEntry e;
        for (bool ok = dos.findFirst(pattern, e, dirs); ok; ok = dos.findNext(e))
            names.push_back(e.name + ":" + std::to_string(e.size));
        return names;
    };
    using V = std::vector<std::string>;
    // The order ignores case: by plain character codes TV-DEMO.PL would come before readme.
    EXPECT_EQ(list("*.*"), (V{"readme:0", "TV-DEMO.PL:7", "tv-demo.st:7"}));  // no directories, no long names
    EXPECT_EQ(list("*.*", true), (V{"Maps:0", "readme:0", "TV-DEMO.PL:7", "tv-demo.st:7"}));
    EXPECT_EQ(list("*.st"), (V{"tv-demo.st:7"}));
    EXPECT_EQ(list("B:*.PL"), (V{"far.pl:3"}));
    EXPECT_EQ(list("MAPS\\OLD\\*.PL"), (V{"Town.pl:1"}));
    EXPECT_EQ(list("*.RTE"), V{});
    EXPECT_EQ(list("NOPE\\*.*"), V{});
    EXPECT_EQ(list("Q:*.*"), V{});
    // A whole name finds its file as open() does, a host name that is no
    // 8.3 name too; a listing leaves such names out.
    pc_test::writeFile(c.path / "my town.pl", "abc");
    EXPECT_EQ(list("MY TOWN.PL"), (V{"my town.pl:3"}));
    EXPECT_EQ(list("A-Long-Host-Name.txt"), (V{"a-long-host-name.txt:0"}));
    EXPECT_EQ(list("tv-demo.st"), (V{"tv-demo.st:7"}));
    // A directory's whole name finds it only if directories were asked for.
    EXPECT_EQ(list("maps"), V{});
    EXPECT_EQ(list("maps", true), (V{"Maps:0"}));
    EXPECT_EQ(list("*.pl"), (V{"TV-DEMO.PL:7"}));
}

TEST_F(DosTest, FileHandleServices) {
    int h = dos.create("NEW.DAT");
    // DOS programs start with handles 0 to 4 already open as standard devices, so the first one
    // for a file is 5.
    ASSERT_GE(h, 5);
    EXPECT_EQ(dos.write(h, "hello world", 11), 11);
    // Writing DOS over "wor" makes "hello DOSld" without changing its length of 11. Two bytes
    // before the end is then offset 9, where "ld" is left to read.
    EXPECT_EQ(dos.seek(h, 6, pc::SeekFrom::Start), 6);
    EXPECT_EQ(dos.write(h, "DOS", 3), 3);
    EXPECT_EQ(dos.seek(h, -2, pc::SeekFrom::End), 9);
    char buf[16] = {};
    EXPECT_EQ(dos.read(h, buf, 16), 2);
    EXPECT_EQ(std::string(buf, 2), "ld");
    EXPECT_EQ(dos.read(h, buf, 16), 0);
    // Six bytes remain from offset 5. The later read of six shows that the calls with a count of
    // -1 neither moved the position nor cut the file.
    EXPECT_EQ(dos.seek(h, 5, pc::SeekFrom::Start), 5);
    EXPECT_LT(dos.write(h, "x", -1), 0);  // a negative count is refused and cuts nothing
    EXPECT_EQ(dos.read(h, buf, -1), 0);
    EXPECT_EQ(dos.read(h, buf, 16), 6);
    // The read above left the position at the end, so it is set back to 5 first. The empty write
    // then cuts the file to "hello".
    EXPECT_EQ(dos.seek(h, 5, pc::SeekFrom::Start), 5);
    EXPECT_EQ(dos.write(h, "", 0), 0);  // a write of no bytes cuts the file here
    EXPECT_EQ(dos.close(h), 0);
    EXPECT_EQ(pc_test::readFile(c.path / "NEW.DAT"), "hello");
    // A closed handle is refused by later calls, a second close included.
    EXPECT_EQ(dos.close(h), -pc::kErrBadHandle);
    EXPECT_EQ(dos.read(h, buf, 1), -pc::kErrBadHandle);

    h = dos.open("new.dat", pc::OpenMode::Read);
    ASSERT_GE(h, 5);
    EXPECT_EQ(dos.read(h, buf, 3), 3);
    dos.close(h);

    EXPECT_EQ(dos.open("MISSING.ST", pc::OpenMode::Read), -pc::kErrFileNotFound);
    EXPECT_EQ(dos.open("NOPE\\X.ST", pc::OpenMode::Read), -pc::kErrPathNotFound);
    EXPECT_EQ(dos.open("Z:X.ST", pc::OpenMode::Read), -pc::kErrInvalidDrive);
    // MAPS exists but is a directory, so the error is a denial and not a missing file.
    EXPECT_EQ(dos.open("MAPS", pc::OpenMode::Read), -pc::kErrAccessDenied);

    // Unlike replace(), rename() does not take a name that is in use; the new name must also be on
    // the same drive.
    EXPECT_EQ(dos.rename("NEW.DAT", "TV-DEMO.ST"), -pc::kErrAccessDenied);
    EXPECT_EQ(dos.rename("NEW.DAT", "B:NEW.DAT"), -pc::kErrNotSameDevice);
    EXPECT_EQ(dos.rename("GONE.DAT", "X.DAT"), -pc::kErrFileNotFound);
    // A rename may move a file to another directory of its drive. The host file takes the spelling
    // given, Moved.dat.
    EXPECT_EQ(dos.rename("new.dat", "MAPS\\Moved.dat"), 0);
    EXPECT_TRUE(fs::exists(c.path / "Maps" / "Moved.dat"));
    EXPECT_EQ(dos.remove("maps\\moved.DAT"), 0);
    EXPECT_EQ(dos.remove("maps\\moved.DAT"), -pc::kErrFileNotFound);
    EXPECT_FALSE(fs::exists(c.path / "Maps" / "Moved.dat"));
}

TEST_F(DosTest, ReplaceTakesTheNameInOneStepKeepingItsSpelling) {
    const fs::path outside = b.path / "far.pl";
    // The link stands on drive C: but leads to a file in the folder of B:, so writing through it
    // would change far.pl.
    fs::create_symlink(outside, c.path / "link.st");
    struct Case {
        const char* fresh;
        const char* target;
        const char* hostName;  // the file that bears the new contents
    };
    // The targets are an existing file spelled otherwise on the host, one in a subdirectory, a
    // name not in use yet, and a link. FRESH.TMP can serve again in later rows because replace()
    // gives its file the target's name.
    for (const Case& k : {Case{"FRESH.TMP", "TV-DEMO.ST", "tv-demo.st"},
                          Case{"MAPS\\OLD\\FRESH.TMP", "maps\\old\\TOWN.PL", "Maps/old/Town.pl"},
                          Case{"FRESH.TMP", "NEW.ST", "NEW.ST"}, Case{"FRESH.TMP", "LINK.ST", "link.st"}}) {
        SCOPED_TRACE(k.target);
        const int h = dos.createWorkFile(k.fresh);
        ASSERT_GE(h, 5);
        // The contents are the first five characters of the target's own name, such as "TV-DE", so
        // a result left over from another row would not match.
        EXPECT_EQ(dos.write(h, k.target, 5), 5);
        dos.close(h);
        EXPECT_EQ(dos.replace(k.fresh, k.target), 0);
        EXPECT_EQ(pc_test::readFile(c.path / k.hostName), std::string(k.target, 5));
        EXPECT_FALSE(fs::is_symlink(c.path / k.hostName));
    }
    EXPECT_EQ(pc_test::readFile(outside), "xyz");  // a link given as the target is replaced, not followed
    // The source exists for the next three calls, so their errors come from the target: a
    // directory, another drive and a device. Only gone.tmp fails for want of a source.
    pc_test::writeFile(c.path / "fresh.tmp", "x");
    EXPECT_EQ(dos.replace("fresh.tmp", "MAPS"), -pc::kErrAccessDenied);
    EXPECT_EQ(dos.replace("fresh.tmp", "B:FAR.PL"), -pc::kErrNotSameDevice);
    EXPECT_EQ(dos.replace("fresh.tmp", "PRN"), -pc::kErrAccessDenied);
    EXPECT_EQ(dos.replace("gone.tmp", "readme"), -pc::kErrFileNotFound);
    EXPECT_TRUE(fs::is_directory(c.path / "Maps"));
}

TEST_F(DosTest, AWorkFileIsMadeFreshNeverThroughALink) {
    // Links left under work names, one to a file outside every drive, one
    // that leads nowhere: each is removed itself and a new file made.
    fs::create_symlink(b.path / "far.pl", c.path / "tv002.tmp");
    fs::create_symlink(c.path / "nowhere", c.path / "tv000.tmp");
    pc_test::writeFile(c.path / "tv001.tmp", "left by an earlier run");
    // The names asked for differ in case from two of the host names. The new file is looked for
    // under the old spelling, where the link or the earlier file stood.
    for (const auto& [name, hostName] : {std::pair{"TV002.TMP", "tv002.tmp"}, std::pair{"tv000.tmp", "tv000.tmp"},
                                         std::pair{"tv001.TMP", "tv001.tmp"}}) {
        SCOPED_TRACE(name);
        const int h = dos.createWorkFile(name);
        ASSERT_GE(h, 5);
        EXPECT_EQ(dos.write(h, "new", 3), 3);
        dos.close(h);
        const fs::path host = c.path / hostName;
        EXPECT_FALSE(fs::is_symlink(host));
        EXPECT_EQ(pc_test::readFile(host), "new");
    }
    EXPECT_EQ(pc_test::readFile(b.path / "far.pl"), "xyz");
    // Creating a file through the link that leads nowhere would have made this one.
    EXPECT_FALSE(fs::exists(c.path / "nowhere"));
    EXPECT_LT(dos.createWorkFile("MAPS"), 0);  // a directory stays
    EXPECT_TRUE(fs::is_directory(c.path / "Maps"));
}

TEST_F(DosTest, AFolderOfWorkFilesIsClaimedByOneProgramAtATime) {
    // The empty name stands for the current folder, which is the root of C: here, so claiming "C:"
    // next is a repeat and succeeds.
    EXPECT_TRUE(dos.claimWorkFolder(""));
    EXPECT_TRUE(dos.claimWorkFolder("C:"));  // the same folder again
    {
        // The inner block limits the life of this second program: its claim on B: ends when it is
        // destroyed. Until then each of the two is refused the folder that the other holds.
        Dos other;
        other.setRoot(c.path);
        other.mapDrive('B', b.path);
        EXPECT_FALSE(other.claimWorkFolder(""));
        EXPECT_TRUE(other.claimWorkFolder("B:"));
        EXPECT_FALSE(dos.claimWorkFolder("B:"));
        // No folder is mapped as Z:, so there is nothing to claim.
        EXPECT_FALSE(other.claimWorkFolder("Z:"));
    }
    EXPECT_TRUE(dos.claimWorkFolder("B:"));  // free again when its program has ended
    Dos third;
    third.setRoot(c.path);
    // dos held this folder until it claimed B: just above. A program holds one folder at a time,
    // so the new claim released the old one.
    EXPECT_TRUE(third.claimWorkFolder(""));  // given up when another folder was claimed
}

TEST_F(DosTest, AStampTellsAnotherContentApart) {
    const auto first = dos.stamp("TV-DEMO.ST");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 7u);
    // The file is written again with equal bytes and must give an equal stamp, so the time of
    // writing may not count.
    pc_test::writeFile(c.path / "tv-demo.st", "streets");  // the same bytes again
    EXPECT_EQ(dos.stamp("tv-demo.st"), first);
    // One letter changes and the size stays at seven, so the stamp has to depend on the contents
    // and not on the size alone.
    pc_test::writeFile(c.path / "tv-demo.st", "Streets");
    EXPECT_NE(dos.stamp("tv-demo.st"), first);
    const int h = dos.open("tv-demo.st", pc::OpenMode::Read);
    // A stamp taken through an open handle has to equal the one taken by name.
    EXPECT_EQ(dos.stamp(h), dos.stamp("tv-demo.st"));
    dos.close(h);
    EXPECT_FALSE(dos.stamp("MAPS"));
    EXPECT_FALSE(dos.stamp("GONE"));
    EXPECT_FALSE(dos.stamp("PRN"));
}

TEST_F(DosTest, HandlesRunOut) {
    std::vector<int> handles;
    // Opens one file as often as there are handles from kFirstHandle up to the limit. Each opening
    // uses up a handle even though the file is the same.
    for (int i = 0; i < Dos::kHandleLimit - Dos::kFirstHandle; ++i) {
        handles.push_back(dos.open("TV-DEMO.ST", pc::OpenMode::Read));
        ASSERT_GE(handles.back(), Dos::kFirstHandle);
    }
    EXPECT_EQ(dos.open("TV-DEMO.ST", pc::OpenMode::Read), -pc::kErrTooManyFiles);
    // Only this handle is free after the close, so the next open has to return it.
    dos.close(handles[3]);
    EXPECT_EQ(dos.open("TV-DEMO.ST", pc::OpenMode::Read), handles[3]);
}

TEST_F(DosTest, AFullDiskWritesFewerBytes) {
    int h = dos.create("FULL.DAT");
    // The limit counts bytes over all writes together: the first gets 10 of its 20 through and the
    // next none. A limit of -1 lifts it, and "ok" follows directly after the ten digits.
    dos.failWritesAfter(10);
    EXPECT_EQ(dos.write(h, "0123456789abcdefghij", 20), 10);
    EXPECT_EQ(dos.write(h, "more", 4), 0);
    dos.failWritesAfter(-1);
    EXPECT_EQ(dos.write(h, "ok", 2), 2);
    dos.close(h);
    EXPECT_EQ(pc_test::readFile(c.path / "FULL.DAT"), "0123456789ok");

    // A host disk that fills up is reported the same way, not as a whole write.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // On Linux each write to /dev/full fails for lack of space though it opens normally. Mapping
    // /dev as a drive brings that host error into an ordinary DOS write.
    dos.mapDrive('F', "/dev");
    h = dos.create("F:full");
    ASSERT_GE(h, 5);
    EXPECT_EQ(dos.write(h, "0123456789", 10), 0);
    dos.close(h);
}

TEST_F(DosTest, FreeSpace) {
    EXPECT_GT(dos.freeSpace(), 0u);
    EXPECT_GT(dos.freeSpace('B'), 0u);
    // A drive that is not mapped reports 0 bytes, not an error.
    EXPECT_EQ(dos.freeSpace('Q'), 0u);
    dos.setFreeSpace(12345);
    EXPECT_EQ(dos.freeSpace(), 12345u);
}

TEST_F(DosTest, DateIsTheHostsUnlessFixed) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const Dos::Date host = dos.getDate();
    // The tm fields count years from 1900 and months from 0, while Dos::Date holds the calendar's
    // own numbers.
    EXPECT_EQ(host.date.year, local.tm_year + 1900);
    EXPECT_EQ(host.date.month, local.tm_mon + 1);
    EXPECT_EQ(host.weekday, local.tm_wday);

    // Weekdays count from 0 for Sunday, so Tuesday, March 7, 1989 is 2. The dates include a leap
    // day in 2000, a century year that is a leap year because 400 divides it.
    struct Case {
        pc::CalendarDate date;
        int weekday;
    } cases[] = {
        {{1989, 3, 7}, 2}, {{1980, 1, 1}, 2}, {{2000, 2, 29}, 2}, {{2099, 12, 31}, 4}, {{2024, 12, 1}, 0},
    };
    // The loop's c hides the fixture's folder of the same name.
    for (const Case& c : cases) {
        dos.fixDate(c.date);
        EXPECT_EQ(dos.getDate().date, c.date);
        EXPECT_EQ(dos.getDate().weekday, c.weekday) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}

TEST_F(DosTest, PrinterDevices) {
    pc::Printer printer;
    dos.attachPrinter(&printer);
    // Opening the printer succeeds without an output file; only the write reports that it is not
    // ready.
    int h = dos.open("PRN", pc::OpenMode::Write);
    ASSERT_GE(h, 5);
    EXPECT_EQ(dos.write(h, "x", 1), -pc::kErrWriteFault) << "no printer file: not ready";
    dos.close(h);

    printer.attach(c.path / "printer.out");
    // The five names all lead to one printer, and opening it again does not clear its file, so
    // five writes of "ab" make ten characters.
    for (const char* name : {"PRN", "lpt1", "LPT1:", "prn.txt", "C:\\MAPS\\PRN"}) {
        h = dos.create(name);
        ASSERT_GE(h, 5) << name;
        EXPECT_EQ(dos.write(h, "ab", 2), 2);
        dos.close(h);
    }
    EXPECT_EQ(pc_test::readFile(c.path / "printer.out"), "ababababab");
    EXPECT_FALSE(fs::exists(c.path / "PRN"));
}

// Every DOS device name is its device in any directory, with any extension
// and letter case: never a host file, never removed or renamed.
TEST_F(DosTest, DeviceNamesAreDevices) {
    pc::Printer printer;
    printer.attach(c.path / "printer.out");
    dos.attachPrinter(&printer);
    std::string console;
    dos.attachConsole([&console](std::string_view text) { console += text; });
    // A host file with a device name must be neither written nor removed by the calls below, and
    // must not appear in a search.
    pc_test::writeFile(c.path / "nul.st", "a host file no DOS program can reach");
    // Nowhere takes the bytes and drops them, while Fails opens like the others but refuses the
    // write.
    enum Goes { ToPrinter, ToConsole, Nowhere, Fails };
    struct Case {
        const char* name;
        Goes goes;
    } cases[] = {
        {"prn", ToPrinter},  {"PRN.ST", ToPrinter}, {"Lpt1.pl", ToPrinter}, {"C:\\MAPS\\prn.rte", ToPrinter},
        {"con", ToConsole},  {"CON.PL", ToConsole}, {"nul", Nowhere},       {"NUL.ST", Nowhere},
        {"b:nul:", Nowhere}, {"aux", Fails},        {"COM1.ST", Fails},     {"com4", Fails},
        {"lpt2.pl", Fails},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(Dos::isDeviceName(k.name));
        // The old output is deleted after attaching, which works because the printer opens its
        // file only when a byte is printed. Every row thus starts without one.
        printer.attach(c.path / "printer.out");
        fs::remove(c.path / "printer.out");
        console.clear();
        const int h = dos.create(k.name);
        ASSERT_GE(h, Dos::kFirstHandle);
        EXPECT_EQ(dos.write(h, "map", 3), k.goes == Fails ? -pc::kErrWriteFault : 3);
        char buffer[4];
        EXPECT_EQ(dos.read(h, buffer, 4), 0) << "a device reads as an empty file";
        dos.close(h);
        printer.attach(c.path / "other.out");  // closes the printer's file
        // When the name is not the printer's, printer.out was not made again, and reading it has
        // to give an empty string.
        EXPECT_EQ(pc_test::readFile(c.path / "printer.out"), k.goes == ToPrinter ? "map" : "");
        EXPECT_EQ(console, k.goes == ToConsole ? "map" : "");
        const int again = dos.open(k.name, pc::OpenMode::Read);
        EXPECT_GE(again, Dos::kFirstHandle) << "a device always opens";
        dos.close(again);
        EXPECT_EQ(dos.remove(k.name), -pc::kErrAccessDenied);
        // The source exists, so the refusal comes from the device name as the target. It also
        // leaves readme in place for the next row.
        EXPECT_EQ(dos.rename("readme", k.name), -pc::kErrAccessDenied);
    }
    EXPECT_EQ(pc_test::readFile(c.path / "nul.st"), "a host file no DOS program can reach");
    for (const char* file : {"prn", "PRN.ST", "con", "aux", "COM1.ST"}) EXPECT_FALSE(fs::exists(c.path / file)) << file;
    pc::FindEntry entry;
    EXPECT_FALSE(dos.findFirst("nul.st", entry)) << "no directory entry bears a device name";
    // These come close to device names without being any. In the last one a directory is called
    // prn, but only the last part of a path decides.
    for (const char* name : {"prnt.st", "console", "null.pl", "com5", "lpt", "maps\\prn\\town.st"})
        EXPECT_FALSE(Dos::isDeviceName(name)) << name;
}

TEST(Printer, StatusAndAppending) {
    pc_test::TempDir dir;
    pc::Printer p;
    // With no file attached, the status and the result of printing a byte are the same value,
    // 0x28. With a file that can be written both are 0x90.
    EXPECT_EQ(p.status(), 0x28);
    EXPECT_EQ(p.printByte('x'), 0x28);
    pc_test::writeFile(dir.path / "out", "old:");
    p.attach(dir.path / "out");
    EXPECT_EQ(p.status(), 0x90);
    EXPECT_EQ(p.printByte('n'), 0x90);
    EXPECT_EQ(p.printByte(0x1B), 0x90);
    // The printer is still attached here, so each byte has to reach the file as it is printed. The
    // new bytes follow "old:", and the control byte 0x1B goes through unchanged.
    EXPECT_EQ(pc_test::readFile(dir.path / "out"), "old:n\x1B");

    p.attach(dir.path / "no-such-dir" / "out");
    // The folder does not exist, so the file cannot be opened. The byte is printed before the
    // status is asked for, and the status must then report the same failure.
    EXPECT_EQ(p.printByte('x'), 0x28);
    EXPECT_EQ(p.status(), 0x28);
}

}  // namespace
