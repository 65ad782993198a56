// The route settings menu: what is typed at its number prompts.
#include <gtest/gtest.h>

#include <string>

#include "route/route_settings_command.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

// A number is taken; anything else, a number no arithmetic can use ("nan",
// "inf") included, keeps the value; a speed below 1 becomes 1.
TEST(RouteSettings, OnlyUsableNumbersReplaceTheSettings) {
    struct Case {
        const char* typed;
        double cost, mileage, speed;
    } cases[] = {
        {"0.4", 0.4, 0.4, 1},  {"55", 55, 55, 55},     {"-3", -3, -3, 1},
        {"abc", 0.25, 20, 50}, {"nan", 0.25, 20, 50},  {"-nan", 0.25, 20, 50},
        {"inf", 0.25, 20, 50}, {"-INF", 0.25, 20, 50}, {"1e999", 0.25, 20, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::ProgramFixture f;
        f.key('c').keys(c.typed).key(Key::Enter);
        f.key('m').keys(c.typed).key(Key::Enter);
        f.key('s').keys(c.typed).key(Key::Enter).key(Key::Enter).key(Key::Enter).key(Key::Esc);
        route_settings_menu(f.program);
        const MapParameters& p = f.map.parameters;
        EXPECT_EQ(p.costPerMile, c.cost);
        EXPECT_EQ(p.milesPerGallon, c.mileage);
        EXPECT_EQ(p.speedType0, c.speed);
        EXPECT_EQ(p.speedType1, 30);
        EXPECT_EQ(p.speedOther, 10);
    }
}

}  // namespace
}  // namespace tolvane
