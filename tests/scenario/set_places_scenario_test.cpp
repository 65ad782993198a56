// The Set and Places commands in the real program: reached from the main
// loop by "-" and "p", answered by the script; what the user sees is read
// from the trace.
#include <gtest/gtest.h>

#include <string>

#include "scenario.h"

namespace scenario {
namespace {

const char* const kPlaces =
    "*---\r\n 9500 10000 shop Corner Shop\r\nOpen daily.\r\n"
    "*---\r\n10500 10500 park Oak Park\r\n"
    "*---\r\n10200  9800 park Elm Green\r\n";

TEST(SetPlacesScenario, SetSwitchesAndThePlacesOfOneType) {
    Scenario s;
    s.writeFile("town.pl", kPlaces);
    s.keys("fratown").key(Key::Enter).key(Key::Esc);  // read the places, leave the Files menu
    const int read = s.steps();
    s.keys("-c").key(Key::Esc);                 // Compass off
    s.keys("ptpark").key(Key::Enter).key('n');  // the parks listed, not shown
    s.key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.traced("  Total number of places read: 3"));
    EXPECT_NE(run.textsOfStep(read + 1).find(" --- Set Parameters --- "), std::string::npos);
    EXPECT_NE(run.textsOfStep(read + 2).find("Compass [OFF] "), std::string::npos);
    EXPECT_NE(run.textsOfStep(read + 4).find(" --- Place Search ---"), std::string::npos);
    const std::string listing = run.textsOfStep(read + 10);
    EXPECT_NE(listing.find("List of Places by type <park>:"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Oak Park"), std::string::npos);
    EXPECT_NE(listing.find("Elm Green"), std::string::npos);
    EXPECT_EQ(listing.find("Corner Shop"), std::string::npos);
    EXPECT_NE(run.textsOfStep(read + 11).find(" --- Place Search ---"), std::string::npos);  // No: the menu again
    EXPECT_FALSE(run.traced("Not available yet."));
}

}  // namespace
}  // namespace scenario
