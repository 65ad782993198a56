// The whole demonstration tour, played once by the real map program on the
// data set in build/demo: the town is read, every command the tour uses
// exists, and the map it prints comes out on paper.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(TourScenario, PlaysTheWholeTourOnTheDemoData) {
    const fs::path bin = fs::path(TOLVANE_BINARY_DIR) / "bin/tolvane";
    const fs::path dir = fs::path(TOLVANE_BINARY_DIR) / "test-scratch/tour";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(fs::path(TOLVANE_BINARY_DIR) / "demo"))
        fs::copy_file(entry.path(), dir / entry.path().filename());
    const fs::path trace = dir / "trace.txt";
    const fs::path paper = dir / "paper";
    fs::create_directories(paper);
    // The adapter question is answered by a real key: 2, EGA. The printer
    // puts what it gets on paper.
    const std::string command = bin.string() + " --headless --fast --keys 0:2 --steps 2000 --dir " + dir.string() +
                                " --trace " + trace.string() + " --printer-pages " + paper.string() + " >" +
                                (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(trace);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    // The reading report: "Reading Streets..." and "Reading complete.",
    // then the place file's turn and its own "Reading complete.".
    const size_t streets = text.find("Reading Streets...");
    ASSERT_NE(streets, std::string::npos) << "TV-DEMO.ST was not read";
    const size_t places = text.find("Reading Places...", streets);
    ASSERT_NE(places, std::string::npos) << "TV-DEMO.PL was not read";
    EXPECT_LT(text.find("Reading complete.", streets), places) << "TV-DEMO.ST was read to its end";
    EXPECT_NE(text.find("Reading complete.", places), std::string::npos) << "TV-DEMO.PL was read";
    EXPECT_EQ(text.find("Not available yet."), std::string::npos) << "the tour uses a command that has not landed";
    EXPECT_NE(text.find("Erasing -one moment please-"), std::string::npos) << "a label was erased";
    EXPECT_NE(text.find("To begin printing, press [Y]"), std::string::npos) << "the map was printed";
    EXPECT_TRUE(fs::exists(paper / "page-001.png")) << "the printed map came out on paper";
    // Edit downtown: State St renamed along its blocks, house numbers laid
    // along Main St and read back by Identify, the diner's new text line.
    EXPECT_NE(text.find("Street Name: State St"), std::string::npos);
    EXPECT_NE(text.find("Address: (approx.) 50 S  Main St"), std::string::npos);
    EXPECT_NE(text.find("Old Name: Hollis Music, New Name: "), std::string::npos);
    EXPECT_NE(text.find("16440 15551 rest Dover's Diner"), std::string::npos) << "the text editor opened the diner";
    EXPECT_NE(text.find("The place file has been updated."), std::string::npos);
}

}  // namespace
