// The interactive edition beyond the cases of tests/scenario/cases: a
// recording that outgrows the script, --version, a mouse button ending a
// timed wait, the mouse left out, and the adapter answered by the host.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "scenario.h"

namespace scenario {
namespace {

TEST(InteractiveScenario, ARecordingLongerThanTheScriptKeepsItsFirstTwoThousandEvents) {
    // 2004 cursor keys in the main loop, right and left by turns, without a
    // map: the recording is full after 2000 and says so once.
    Scenario s;
    std::string keys = "0:2,2000:esc";
    for (int i = 0; i < 2004; ++i) keys += "," + std::to_string(3000 + 100 * i) + (i % 2 ? ":left" : ":right");
    s.realKeys = keys;
    const fs::path file = s.dir() / "long.key";
    const RunResult run = s.run({"--interactive", "--record", file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("the recording is full: " + file.string() + " keeps the first 2000 input events"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("full", run.err.find("full") + 1), std::string::npos) << "told once: " << run.err;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(bytes.size(), 10000u);
    // Played first is record 1: the ESC that left the Read files menu, then
    // the cursor keys; the 2000th event is record 0, and there is no room
    // for the restart mark.
    EXPECT_EQ(static_cast<uint8_t>(bytes[5]), 0x1B);
    for (int k = 1; k < 2000; ++k) {
        const size_t at = static_cast<size_t>((k + 1) % 2000) * 5;
        ASSERT_EQ(static_cast<uint8_t>(bytes[at]), k % 2 ? 0x1C : 0x1D) << "event " << k + 1;
    }
    // The cursor is kept with each key: where it stood when the key came.
    EXPECT_EQ(static_cast<uint8_t>(bytes[11]) | static_cast<uint8_t>(bytes[12]) << 8, 10000);
}

TEST(InteractiveScenario, TheDemonstrationEditionEndsAtOnceWhenItsWindowCloses) {
    // Closed during the banner's wait: no script step is played, no
    // question asked.
    Scenario s;
    s.key('q').key(Key::Enter);
    s.writeDemoFiles();
    s.realKeys = "0:2,10:close";
    const RunResult run = s.run();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.last().text, "bye!");
    EXPECT_EQ(run.last().step, 0);
}

TEST(InteractiveScenario, AButtonPressEndsAStrikeAnyKeyWait) {
    // The help file shown at tick 6000 waits up to 201 rounds of 3 ticks;
    // the click at tick 6100 ends it, and the menu line is back at once.
    // The press is used up by the wait: it is no Enter for the menu.
    Scenario s;
    s.realKeys = "0:2,2000:esc,4000:h,6000:2";
    const RunResult run = s.run({"--interactive", "--mouse", "6100:320:100:1,6101:320:100:0"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    long back = -1;
    for (const TraceLine& line : run.trace)
        if (line.tick > 6000 && back < 0 && line.text == " Border ") back = line.tick;
    EXPECT_GE(back, 6100);
    EXPECT_LT(back, 6110);
    EXPECT_FALSE(run.traced("Borders: ")) << "the press was taken as Enter";
}

TEST(InteractiveScenario, WithoutAMouseTheMouseCommandSaysSoAndClicksAreNothing) {
    Scenario s;
    s.realKeys = "0:2,2000:esc,4000:space,6000:space,8000:#,10000:esc";
    const RunResult run = s.run({"--interactive", "--no-mouse", "--mouse", "9000:244:343:1,9001:244:343:0"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.traced("Mouse not installed. <strike any key to continue>"));
    EXPECT_FALSE(run.traced("Nothing is under the cursor!"));
}

TEST(InteractiveScenario, TheAdapterAnsweredByTheHost) {
    // No key for the question: CGA from --adapter, in both editions; the
    // configuration file's answer is overridden by the command line.
    Scenario s;
    const fs::path config = s.dir() / "config";
    fs::create_directories(config / "tolvane");
    std::ofstream(config / "tolvane" / "tolvane.conf") << "# the author's settings\nadapter = ega\nsmooth = on\n";
    s.realKeys = "3000:esc";
    s.launcher = {"/usr/bin/env", "XDG_CONFIG_HOME=" + config.string()};
    const RunResult run = s.run({"--interactive", "--adapter", "cga", "--snap", s.snap(1, "cga.png")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.snapshot("cga.png").height, 200);  // BIOS mode 6
    EXPECT_TRUE(run.err.empty()) << run.err;

    // A bad line: one message naming the file and line, and the defaults
    // (the question is asked, the key 2 answers it).
    std::ofstream(config / "tolvane" / "tolvane.conf") << "adapter = cga\nscale = big\n";
    s.realKeys = "0:2";
    s.writeDemoFiles();
    const RunResult told = s.run({"--steps", "1", "--snap", s.snap(1, "ega.png")});
    EXPECT_EQ(told.exitCode, 0) << told.err;
    EXPECT_NE(told.err.find((config / "tolvane" / "tolvane.conf").string() + ":2: scale: expected a whole number"),
              std::string::npos)
        << told.err;
    EXPECT_EQ(told.snapshot("ega.png").height, 350);
}

TEST(InteractiveScenario, VersionNamesTheReleaseAndTheBannersVersion) {
    Scenario s;
    const RunResult run = s.run({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::string("tolvane ") + TOLVANE_VERSION + "\nTOLVANE version: 2.03 D0\n");
}

}  // namespace
}  // namespace scenario
