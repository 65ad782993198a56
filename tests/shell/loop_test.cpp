/*
 * Runs quitCommand with both modified flags set and a script of answers. Each case checks the
 * returned value, that the script was used up, and how many of the three questions reached the
 * trace file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/shell_commands.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

TEST(QuitCommand, BothFlagsAskThreeQuestionsAndNoStopsAtOnce) {
    constexpr const char* kStreets = "Streets have been modified. Ignore the changes? ";
    constexpr const char* kPlaces = "Places have been modified. Ignore the changes? ";
    constexpr const char* kQuit = "Do you want to quit?";
    struct Case {
        const char* answers;
        bool quit;
        int questions;  // how many were asked
    };
    // "yy\r" gets as far as the last question and still yields false, so Enter counts as no there,
    // just as it does at the first.
    const Case cases[] = {
        {"n", false, 1}, {"\r", false, 1}, {"yn", false, 2}, {"yy\r", false, 3}, {"YyY", true, 3},
    };
    for (const Case& c : cases) {
        std::filesystem::path trace;
        ProgramFixture rig(AdapterKind::Ega, [&](pc::Options& o) { o.trace = trace = o.dir / "trace.txt"; });
        rig.program.files.StreetsModified = true;
        rig.program.files.PlacesModified = true;
        rig.keys(c.answers);
        EXPECT_EQ(quitCommand(rig.program), c.quit) << c.answers;
        EXPECT_TRUE(rig.scriptUsedUp()) << c.answers;

        // The rig is still alive here, so buffered trace output must be flushed before the file is
        // read.
        std::fflush(nullptr);
        std::ifstream in(trace);
        std::ostringstream text;
        text << in.rdbuf();
        int asked = 0;
        for (const char* question : {kStreets, kPlaces, kQuit})
            if (text.str().find(question) != std::string::npos) ++asked;
        EXPECT_EQ(asked, c.questions) << c.answers;
    }
}

}  // namespace
}  // namespace tolvane
