// The map program from its start to its end, as the user sees it.
#include <gtest/gtest.h>

#include "scenario.h"

namespace scenario {
namespace {

// Each key list starts with keys that do not answer the question, so the run reaches the map only
// if these are passed over. The final 2 must then give a screen 350 lines high, the final 1 one of
// 200.
TEST(StartupScenario, AdapterQuestionWaitsForOneOrTwo) {
    struct Case {
        const char* keys;
        int height;  // of the screen the map is shown on
    };
    for (const Case& c : {Case{"0:a,0:3,0:enter,0:esc,0:2", 350}, Case{"0:x,1:0,2:1", 200}}) {
        Scenario s;
        s.realKeys = c.keys;
        s.writeDemoFiles();
        // With no steps allowed, the snapshot before step 1 catches the map while the start-up
        // script record is still unplayed.
        const RunResult run = s.run({"--steps", "0", "--snap", s.snap(1, "map.png")});
        EXPECT_EQ(run.exitCode, 0) << c.keys;
        EXPECT_TRUE(run.traced("2. Enhanced Graphics Adapter (EGA) with 256k of video RAM."));
        EXPECT_TRUE(run.traced("*** DEMONSTRATION DISK ***")) << c.keys;
        EXPECT_EQ(run.snapshot("map.png").height, c.height) << c.keys;
        EXPECT_EQ(run.last().text, "bye!");
    }
}

TEST(StartupScenario, NoAnswerToTheAdapterQuestionEndsWhenTheKeysRunOut) {
    Scenario s;
    // Neither key is 1 or 2, so the question stays open until the list is used up; that counts as
    // a normal end, with exit code 0.
    s.realKeys = "0:a,3:b";
    s.writeDemoFiles();
    const RunResult run = s.run();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.traced("TOLVANE"));
    EXPECT_EQ(run.last().text, "bye!");
}

// A record is 5 bytes (key, then x and y with the low byte first), so 2000 of them take 10000
// bytes. At 9999 the last record is cut short and the file is refused; the 13 bytes too many of
// 10013 do no harm.
TEST(StartupScenario, ScriptNeedsTwoThousandWholeRecords) {
    struct Case {
        size_t bytes;
        bool accepted;
    };
    for (const Case& c : {Case{9999, false}, Case{10000, true}, Case{10013, true}}) {
        Scenario s;
        // This becomes record 2, after the ESC the constructor put in record 1, hence the two
        // steps below. Seeing 1234, 5678 on the screen also checks the byte order of the
        // coordinates.
        s.record('+', 1234, 5678);
        s.writeDemoFiles(c.bytes);
        const RunResult run = s.run({"--steps", "2"});
        EXPECT_EQ(run.exitCode, c.accepted ? 0 : 1);
        EXPECT_EQ(run.traced("*** Incorrect file TV-DEMO.KEY ***"), !c.accepted) << c.bytes;
        EXPECT_EQ(run.traced("Cursor Coordinates: 1234, 5678    <strike any key to continue>"), c.accepted) << c.bytes;
        EXPECT_EQ(run.last().text, "bye!");
        EXPECT_EQ(run.last().row, 0);
        EXPECT_EQ(run.last().column, 0);
    }
}

TEST(StartupScenario, MissingDemonstrationFilesAreNamed) {
    struct Case {
        const char* missing;
        const char* message;
    };
    for (const Case& c : {Case{"tv-demo.pl", "*** Missing file: TV-DEMO.PL ***"},
                          Case{"tv-demo.st", "*** Missing file: TV-DEMO.ST ***"},
                          Case{"tv-demo.key", "*** Missing file: TV-DEMO.KEY ***"}}) {
        Scenario s;
        s.writeDemoFiles();
        // The removal has to follow writeDemoFiles(), which writes all three files.
        std::filesystem::remove(s.dir() / c.missing);
        const RunResult run = s.run();
        EXPECT_EQ(run.exitCode, 1) << c.missing;
        EXPECT_TRUE(run.traced(c.message)) << c.missing;
        EXPECT_TRUE(run.traced("strike any key to continue ...")) << c.missing;
        EXPECT_FALSE(run.traced(" Border ")) << c.missing;
        EXPECT_EQ(run.last().text, "bye!");
    }
}

TEST(StartupScenario, RealEscMidScriptSaysByeAndDeletesTheTemporaryFiles) {
    Scenario s;
    s.realKeys = "0:2,900:esc";
    s.writeDemoFiles();
    // Both files must exist before the run, or the checks for their absence at the end would pass
    // without anything having been deleted.
    s.writeFile("tv000.tmp", "place work file");
    s.writeFile("tolvane.txt", "old copies");
    const RunResult run = s.run();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.last().text, "bye!");
    EXPECT_GT(run.last().step, 30);  // the script ran until the key came
    EXPECT_FALSE(std::filesystem::exists(s.dir() / "tv000.tmp"));
    EXPECT_FALSE(std::filesystem::exists(s.dir() / "tolvane.txt"));
}

TEST(StartupScenario, HostOptionsHelpAndVersion) {
    // No demonstration files are written here, so these options have to be answered without them.
    Scenario s;
    const RunResult help = s.run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--steps"), std::string::npos);
    const RunResult version = s.run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_FALSE(version.out.empty());
    const RunResult bad = s.run({"--no-such-option"});
    // An unknown option gives 2, which keeps it apart from the 1 of a missing or incorrect
    // demonstration file.
    EXPECT_EQ(bad.exitCode, 2);
}

}  // namespace
}  // namespace scenario
