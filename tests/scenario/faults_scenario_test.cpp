// What the program does when things go wrong around it and a case file
// cannot say (tests/scenario/cases/ holds the rest): full disks below the
// --dir tree, a bad command line, no display, start-up failures told on
// the terminal. Each case plays the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenario.h"

namespace scenario {
namespace {

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The demonstration town as the build made it: a real street file.
fs::path demoStreetFile() { return fs::path(TOLVANE_BINARY_DIR) / "demo" / "tv-demo.st"; }

// Starts the program in a mount namespace of its own in which `mountPoint`
// (a directory of the case) is a small disk of `size` ("72k"), so that a
// full disk sits below the --dir tree. False when this machine allows no
// such namespace.
bool smallDiskBelow(Scenario& s, const fs::path& mountPoint, const std::string& size) {
    fs::create_directory(mountPoint);
    if (std::system("/usr/bin/unshare -rm /bin/true 2>/dev/null") != 0) return false;
    s.launcher = {
        "/usr/bin/unshare", "-rm", "/bin/sh", "-c", "mount -t tmpfs -o size=" + size + " none \"$0\" && exec \"$@\"",
        mountPoint.string()};
    return true;
}

// Start-up reads the demonstration town (its real files) with Read, All.
void readDemoTownAtStartUp(Scenario& s) {
    s.streetFile = fileText(demoStreetFile());
    s.placeFile = fileText(demoStreetFile().replace_extension(".pl"));
    s.readAllAtStartUp("tv-demo");
}

TEST(FaultsScenario, TheAddressRecordsFailingForSpaceSayWhy) {
    Scenario s;
    readDemoTownAtStartUp(s);
    // A disk the segments and names fit on, the address records not: the
    // file up to its address records is 304 + 12 x segments + 30 x names bytes.
    const std::string bytes = fileText(demoStreetFile());
    auto word = [&](size_t at) { return static_cast<int16_t>(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8) + 1; };
    const size_t segments = static_cast<size_t>(word(100));
    const size_t head = 304 + 12 * segments + 30 * static_cast<size_t>(word(102 + 12 * segments));
    ASSERT_GT(bytes.size() - head, 16384u) << "the town's address records take more than the room left";
    const std::string size = std::to_string((head + 8192) / 4096 * 4096 / 1024) + "k";
    if (!smallDiskBelow(s, s.dir() / "full", size)) GTEST_SKIP() << "no mount namespace for a small disk";
    s.keys("fws").keys("full\\town").key(Key::Enter).key(Key::Esc).key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_TRUE(run.traced("Street Segments: " + std::to_string(segments)));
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
        const char* why;  // the reason the note gives
    };
    const Case cases[] = {
        {"no display variables",
         {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"},
         "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"the offscreen driver",
         {"DISPLAY=:0", "SDL_VIDEODRIVER=offscreen"},
         "the video driver 'offscreen' shows no window"},
        {"the dummy driver",
         {"-u", "DISPLAY", "WAYLAND_DISPLAY=wayland-0", "SDL_VIDEODRIVER=dummy"},
         "the video driver 'dummy' shows no window"},
        {"a display with no server",
         {"-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", "-u", "XDG_RUNTIME_DIR", "DISPLAY=:1997"},
         "cannot open DISPLAY ':1997'"},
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
        EXPECT_EQ(run.err, std::string("tolvane: no display could be opened (") + c.why + "); running headless\n");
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
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.message + ("tolvane: the files were looked for in " + s.dir().string() +
                                        " (another directory: --dir DIR)\n"));
        EXPECT_EQ(run.last().text, "bye!");
    }
}

}  // namespace
}  // namespace scenario
