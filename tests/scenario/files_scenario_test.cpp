// Start-up reading the town through the Read files menu, seen in the
// snapshot of the map it shows (the File commands' other scenarios are
// cases in tests/scenario/cases).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenario.h"
#include "support/ascii_map.h"

namespace scenario {
namespace {

// The small town of the scenario cases (tests/scenario/cases/town.map).
std::string townMap() {
    std::ifstream in(fs::path(TOLVANE_SOURCE_DIR) / "tests/scenario/cases/town.map");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The screen the command loop first shows once start-up has read the
// town through the Read files menu, on both adapters.
TEST(FilesScenario, StartUpReadsTheTownAndShowsItsMainMap) {
    for (const auto& [keys, golden] : {std::pair{"0:1", "startup_town_cga"}, std::pair{"0:2", "startup_town_ega"}}) {
        Scenario s;
        s.realKeys = keys;
        tolvane::test::AsciiMap::parse(townMap()).writeFiles(s.dir(), "tv-demo");
        s.readAllAtStartUp("tv-demo");
        s.writeScript();
        const RunResult run = s.run({"--steps", std::to_string(s.steps()), "--snap", s.snap(s.steps() + 1, "map.png")});
        EXPECT_TRUE(run.traced("Read files:")) << golden;
        EXPECT_TRUE(run.traced("Reading complete.")) << golden;
        EXPECT_TRUE(run.traced("  Total number of places read: 2")) << golden;
        EXPECT_TRUE(golden::matches(golden, run.snapshot("map.png")));
    }
}

}  // namespace
}  // namespace scenario
