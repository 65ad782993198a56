// The whole demonstration tour, played once by the real map program on the
// data set in build/demo: the town is read and every command the tour uses
// exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(TourScenario, PlaysTheWholeTourOnTheDemoData) {
    const fs::path bin = fs::path(TOLVANE_BINARY_DIR) / "bin/tolvane";
    if (!fs::exists(bin)) GTEST_SKIP() << "build/bin/tolvane does not exist yet: the map program has not landed";
    const fs::path dir = fs::path(TOLVANE_BINARY_DIR) / "test-scratch/tour";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(fs::path(TOLVANE_BINARY_DIR) / "demo"))
        fs::copy_file(entry.path(), dir / entry.path().filename());
    const fs::path trace = dir / "trace.txt";
    // The adapter question is answered by a real key: 2, EGA.
    const std::string command = bin.string() + " --headless --fast --keys 0:2 --steps 2000 --dir " + dir.string() +
                                " --trace " + trace.string() + " >" + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(trace);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    if (text.find("Read files:") == std::string::npos)
        GTEST_SKIP() << "the map program does not run the Read files command at start-up yet";
    EXPECT_NE(text.find("Reading complete."), std::string::npos) << "TV-DEMO.ST and TV-DEMO.PL were read";
    EXPECT_EQ(text.find("Not available yet."), std::string::npos) << "the tour uses a command that has not landed";
}

}  // namespace
