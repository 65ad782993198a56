// The main command loop driven by the script: menu pages, Quit, clearing
// memory and the small commands.
#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "scenario.h"

namespace scenario {
namespace {

// The colour of the first pixel of text cell (row, column) of an EGA snapshot.
uint32_t cellColour(const golden::Image& image, int row, int column) {
    return image.rgb.at(static_cast<size_t>(row * 14 * image.width + column * 8));
}

TEST(LoopScenario, SpacePagesOneTwoThreeOneWithWordOneHighlighted) {
    Scenario s;
    // Leaving the start-up Read files menu with ESC highlights its 7th word;
    // on page 1 three more words highlight word 2, then page on three times.
    s.key(Key::NextWord).key(Key::NextWord).key(Key::NextWord).keys("   ");
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", "7", "--snap", s.snap(5, "moved.png"), "--snap", s.snap(6, "page2.png"),
                                 "--snap", s.snap(7, "page3.png"), "--snap", s.snap(8, "page1.png")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.textsOfStep(5).find(" Places  Route "), std::string::npos);
    EXPECT_NE(run.textsOfStep(6).find(" #mouse  !redraw "), std::string::npos);
    EXPECT_NE(run.textsOfStep(7).find(" Border  Edit "), std::string::npos);

    // The highlight box of word 1 (from column 1) or word 2 (column 9 on page 1).
    const golden::Image moved = run.snapshot("moved.png");
    const uint32_t plain = cellColour(moved, 24, 1), highlighted = cellColour(moved, 24, 9);
    ASSERT_NE(plain, highlighted);
    for (const char* page : {"page2.png", "page3.png", "page1.png"})
        EXPECT_EQ(cellColour(run.snapshot(page), 24, 1), highlighted) << page;
}

TEST(LoopScenario, SmallCommandsShowTheirMessages) {
    struct Case {
        uint8_t key;
        const char* message;
    };
    for (const Case& c : {Case{'P', "No places are in memory now - you need to read a place file first."},
                          Case{'#', "Mouse not installed. <strike any key to continue>"},
                          Case{'*', "Printer is not ON (or attached correctly).  <strike any key to continue>"},
                          Case{'l', "Nothing is under the cursor!   <strike any key to continue>"}}) {
        Scenario s;
        s.key(c.key);
        s.writeDemoFiles();
        const RunResult run =
            s.run({"--steps", "2", "--snap", s.snap(2, "before.png"), "--snap", s.snap(3, "after.png")});
        EXPECT_NE(run.textsOfStep(2).find(c.message), std::string::npos) << c.message;
        // The map itself is left as it was: only the status line changed.
        golden::Image before = run.snapshot("before.png"), after = run.snapshot("after.png");
        const size_t mapPixels = size_t(24 * 14) * 640;
        ASSERT_EQ(before.rgb.size(), after.rgb.size());
        EXPECT_TRUE(std::equal(before.rgb.begin(), before.rgb.begin() + long(mapPixels), after.rgb.begin()))
            << c.message;
    }
}

// Every key of the main command table reaches its command, letters in
// either case: what the command first writes shows it ran.
TEST(LoopScenario, EveryCommandKeyIsDispatchedInEitherCase) {
    struct Case {
        uint8_t key;
        const char* firstText;
    };
    const Case cases[] = {
        {'b', "Borders:  X,Y top left corner "},
        {'d', "Do you want to keep TOLVANE in memory and go to DOS? "},
        {'$', "Clear memory:  Streets "},
        {'e', "Street/Place Edit:   Select "},
        {'f', "File commands:  Read "},
        {'h', " --- Help Information ---"},
        {'i', "Nothing is under the cursor!   <strike any key to continue>"},
        {'l', "Nothing is under the cursor!   <strike any key to continue>"},
        {'m', " --- Move Map Display ---"},
        {'p', "No places are in memory now - you need to read a place file first."},
        {'s', " --- Street Search ---"},
        {'-', " --- Set Parameters ---"},
        {'q', "Do you want to quit?"},
        {'r', "Route:  Autoroute  INS "},
        {'z', "Zoom:  +larger "},
        {'#', "Mouse not installed. <strike any key to continue>"},
        {'!', " Border  Edit "},
        {'@', " Border  Edit "},
        {'*', "Printer is not ON (or attached correctly).  <strike any key to continue>"},
        {'+', "Cursor Coordinates: "},
        {'0', "     --- Insert ---"},
        {0xCE, "     --- Insert ---"},  // INS
        {'.', "     --- Delete ---"},
        {0xCF, "     --- Delete ---"},  // DEL
        {' ', " Places  Route "},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> keys = {c.key};
        if (std::isalpha(c.key)) keys.push_back(static_cast<uint8_t>(std::toupper(c.key)));
        for (const uint8_t key : keys) {
            Scenario s;
            s.key(key);
            s.writeDemoFiles();
            const RunResult run = s.run({"--steps", "2"});
            EXPECT_NE(run.textsOfStep(2).find(c.firstText), std::string::npos) << "key " << int(key);
        }
    }
    // A key without an entry does nothing, not even the menu line again.
    Scenario none;
    none.key('a');
    none.writeDemoFiles();
    EXPECT_EQ(none.run({"--steps", "2"}).textsOfStep(2).find(" Border "), std::string::npos);
}

TEST(LoopScenario, DosShellGoesToTextModeAndComesBack) {
    Scenario s;
    s.key('d').key('y');
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", "3", "--snap", s.snap(2, "before.png"), "--snap", s.snap(4, "after.png")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.textsOfStep(2).find("Do you want to keep TOLVANE in memory and go to DOS? "), std::string::npos);
    EXPECT_NE(run.textsOfStep(3).find("Remember to type \"exit\" to return to TOLVANE. <strike any key to begin>"),
              std::string::npos);
    EXPECT_NE(run.textsOfStep(3).rfind(" Border "), std::string::npos);
    const golden::Image before = run.snapshot("before.png"), after = run.snapshot("after.png");
    ASSERT_EQ(after.height, 350);
    const size_t mapPixels = size_t(24 * 14) * 640;
    EXPECT_TRUE(std::equal(before.rgb.begin(), before.rgb.begin() + long(mapPixels), after.rgb.begin()));
}

}  // namespace
}  // namespace scenario
