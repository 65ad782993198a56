// The interactive edition beyond the cases of tests/scenario/cases: a
// recording that outgrows the script, and --version.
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

TEST(InteractiveScenario, VersionNamesTheReleaseAndTheBannersVersion) {
    Scenario s;
    const RunResult run = s.run({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::string("tolvane ") + TOLVANE_VERSION + "\nTOLVANE version: 2.03 D0\n");
}

}  // namespace
}  // namespace scenario
