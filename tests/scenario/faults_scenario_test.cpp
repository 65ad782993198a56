// What the program does when things go wrong around it: a read that fails
// half-way, names that are devices, full disks, a bad command line, no
// display, missing demonstration files. Each case plays the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "scenario.h"

namespace scenario {
namespace {

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The demonstration town as the build made it: a real street file.
fs::path demoStreetFile() { return fs::path(TOLVANE_BINARY_DIR) / "demo" / "tv-demo.st"; }

TEST(FaultsScenario, AnEmptyMapLeftByAFailedReadIsNotWrittenOverItsFile) {
    Scenario s;
    fs::copy_file(demoStreetFile(), s.dir() / "town.st");
    // A directory bearing the address file's name: the read cannot copy
    // the address records and leaves the street memory empty.
    fs::create_directory(s.dir() / "tv001.tmp");
    s.keys("frs").keys("town").key(Key::Enter).key(Key::Esc);  // Files, Read, Streets: fails
    s.keys("ws").keys("town").key(Key::Enter);                  // Write, Streets, to the same name
    s.key(Key::Esc).key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_TRUE(run.traced("Can't create street temporary file or not enough room - command cancelled."));
    EXPECT_TRUE(run.traced("*** town.ST kept: its read failed and left the map empty ***"));
    EXPECT_FALSE(run.traced("Writing complete."));
    EXPECT_EQ(fileText(s.dir() / "town.st"), fileText(demoStreetFile()));
}

// Starts the program in a mount namespace of its own in which `mountPoint`
// (a directory of the case) is a small disk of `size` ("72k"), so that a
// full disk sits below the --dir tree. False when this machine allows no
// such namespace.
bool smallDiskBelow(Scenario& s, const fs::path& mountPoint, const std::string& size) {
    fs::create_directory(mountPoint);
    if (std::system("/usr/bin/unshare -rm /bin/true 2>/dev/null") != 0) return false;
    s.launcher = {"/usr/bin/unshare", "-rm", "/bin/sh", "-c",
                  "mount -t tmpfs -o size=" + size + " none \"$0\" && exec \"$@\"", mountPoint.string()};
    return true;
}

// Start-up reads the demonstration town (its real files) with Read, All.
void readDemoTownAtStartUp(Scenario& s) {
    s.streetFile = fileText(demoStreetFile());
    s.placeFile = fileText(demoStreetFile().replace_extension(".pl"));
    s.readAllAtStartUp("tv-demo");
}

TEST(FaultsScenario, DeviceNamesAreNeverFilesOfTheFileCommands) {
    struct Case {
        const char* keys;  // from the Files menu; the name follows
        const char* name;
        const char* refused;
    };
    const Case cases[] = {
        {"ws", "prn", "prn is a device, not a file."},
        {"wp", "Con.pl", "Con.pl is a device, not a file."},
        {"wa", "nul", "nul is a device, not a file."},
        {"wrn", "LPT1", "LPT1 is a device, not a file."},  // no other directory of routes
        {"ra", "aux", "aux is a device, not a file."},
        {"rs", "com1", "com1.ST is a device, not a file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.key('f').keys(c.keys).keys(c.name).key(Key::Enter).key(Key::Esc).key(Key::Esc);
        s.writeDemoFiles();
        const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1), "--printer", (s.dir() / "printer.out").string()});
        EXPECT_TRUE(run.traced(c.refused));
        EXPECT_FALSE(run.traced("Writing"));
        EXPECT_FALSE(run.traced("Reading"));
        for (const auto& entry : fs::directory_iterator(s.dir()))
            EXPECT_FALSE(pc::Dos::isDeviceName(entry.path().filename().string())) << entry.path();
        EXPECT_FALSE(fs::exists(s.dir() / "printer.out") && fs::file_size(s.dir() / "printer.out") > 0);
    }
}

TEST(FaultsScenario, TheAddressRecordsFailingForSpaceSayWhy) {
    Scenario s;
    readDemoTownAtStartUp(s);
    // The segments and names fit on the small disk, the address records not.
    if (!smallDiskBelow(s, s.dir() / "full", "72k")) GTEST_SKIP() << "no mount namespace for a small disk";
    s.keys("fws").keys("full\\town").key(Key::Enter).key(Key::Esc).key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_TRUE(run.traced("Street Segments: 3110"));
    EXPECT_TRUE(run.traced("Not enough disk space for new file - command cancelled."));
    EXPECT_TRUE(run.traced("Problem writing file."));
    EXPECT_TRUE(fs::is_empty(s.dir() / "full"));
}

TEST(FaultsScenario, FreeSpaceIsMeasuredOnTheDiskTheFileGoesTo) {
    Scenario s;
    readDemoTownAtStartUp(s);
    if (!smallDiskBelow(s, s.dir() / "full", "16k")) GTEST_SKIP() << "no mount namespace for a small disk";
    s.keys("fwp").keys("full\\town").key(Key::Enter).key(Key::Esc).key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_TRUE(run.traced("Not enough disk space for new file - command cancelled."));
    EXPECT_FALSE(run.traced("*** Can't write place file ***"));
    EXPECT_TRUE(fs::is_empty(s.dir() / "full"));
}

// A place work file that cannot be made: the writer says so and waits once.
TEST(FaultsScenario, AFailedPlaceWriteWaitsOnceAndWriteAllSumsUp) {
    for (const char* keys : {"fwp", "fwa"}) {
        SCOPED_TRACE(keys);
        Scenario s;
        readDemoTownAtStartUp(s);
        fs::create_directory(s.dir() / "tv000.tmp");
        s.keys(keys).keys("copy").key(Key::Enter).key(Key::Esc).key(Key::Esc);
        s.writeDemoFiles();
        const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
        EXPECT_TRUE(run.traced("Can't open temporary file. <strike any key to continue>"));
        EXPECT_FALSE(run.traced("Problem writing file.   <strike any key to continue>"));
        EXPECT_FALSE(fs::exists(s.dir() / "COPY.PL"));
        if (std::string(keys) == "fwa") {
            EXPECT_TRUE(fs::exists(s.dir() / "copy.ST"));
            int summaries = 0;
            for (const TraceLine& line : run.trace) summaries += line.text == "Problem Writing file.";
            EXPECT_EQ(summaries, 1) << "the place half of Write All ends with its summary line";
        }
    }
}

TEST(FaultsScenario, TheCommandLineIsCheckedAtStart) {
    struct Case {
        std::vector<std::string> options;
        const char* names;
    };
    const Case cases[] = {
        {{"extra"}, "unexpected argument 'extra'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--trace", "/no/such/dir/trace.txt"}, "--trace: cannot write '/no/such/dir/trace.txt'"},
        {{"--trace", "/"}, "--trace: cannot write '/'"},
        {{"--snap", "3:/no/such/dir/a.png"}, "--snap: cannot write '/no/such/dir/a.png'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        Scenario s;
        s.writeDemoFiles();
        std::vector<std::string> options = {"--steps", "3"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const RunResult run = s.run(options);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
        EXPECT_TRUE(run.trace.empty()) << "the program never started";
    }
    Scenario s;
    const RunResult help = s.run({"-h"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--steps"), std::string::npos);
}

TEST(FaultsScenario, WithoutADisplayTheProgramSaysSoAndRunsHeadless) {
    struct Case {
        const char* what;
        std::vector<std::string> environment;
    };
    const Case cases[] = {
        {"no display variables", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"}},
        {"the offscreen driver", {"DISPLAY=:0", "SDL_VIDEODRIVER=offscreen"}},
        {"the dummy driver", {"-u", "DISPLAY", "WAYLAND_DISPLAY=wayland-0", "SDL_VIDEODRIVER=dummy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        s.headless = false;
        s.realKeys.clear();  // nobody answers the adapter question
        s.launcher = {"/usr/bin/env"};
        s.launcher.insert(s.launcher.end(), c.environment.begin(), c.environment.end());
        s.writeDemoFiles();
        const RunResult run = s.run();
        ASSERT_NE(run.exitCode, kTimedOut) << "the program waited at the adapter question for ever";
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("tolvane: no display could be opened", 0), 0u) << run.err;
        EXPECT_TRUE(run.traced("Choose One* :"));
        EXPECT_EQ(run.last().text, "bye!");
    }
}

TEST(FaultsScenario, AStartUpFailureIsToldOnTheTerminal) {
    struct Case {
        const char* missing;
        size_t scriptBytes;
        const char* message;
    };
    const Case cases[] = {
        {"tv-demo.pl", 10000, "tolvane: *** Missing file: TV-DEMO.PL ***\n"},
        {"tv-demo.key", 10000, "tolvane: *** Missing file: TV-DEMO.KEY ***\n"},
        {"", 9999, "tolvane: *** Incorrect file TV-DEMO.KEY ***\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Scenario s;
        s.writeDemoFiles(c.scriptBytes);
        if (*c.missing) fs::remove(s.dir() / c.missing);
        const RunResult run = s.run();
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, c.message + ("tolvane: the files were looked for in " + s.dir().string() +
                                        " (another directory: --dir DIR)\n"));
        EXPECT_EQ(run.last().text, "bye!");
    }
}

}  // namespace
}  // namespace scenario
