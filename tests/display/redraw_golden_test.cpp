// The fixture town drawn by the full redraw, compared pixel for pixel with
// golden images, on both adapters.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/redraw_fixture.h"
#include "support/golden_compare.h"

namespace tolvane {
namespace {

struct GoldenCase {
    const char* name;
    std::function<void(test::MapFixture&)> draw;
};

const GoldenCase kGoldens[] = {
    {"map_town", [](test::MapFixture& f) { main_map(f.program); }},
    // About 450 units wide around the crossing of the two highways: the
    // wide EGA style (CGA keeps the normal one).
    {"map_close",
     [](test::MapFixture& f) {
         f.window(11800, 11000, 12250, 11290);
         redraw_map(f.program);
     }},
    {"map_grid",
     [](test::MapFixture& f) {
         f.program.settings.grid = true;
         main_map(f.program);
     }},
    {"map_names_off",
     [](test::MapFixture& f) {
         f.program.settings.printStreetNames = false;
         f.program.settings.printPlaceNames = false;
         main_map(f.program);
     }},
    {"map_places_res",
     [](test::MapFixture& f) {
         f.program.settings.placeDisplayMode = kShowPlacesOfType;
         f.program.settings.placePattern.assign("res");
         f.program.settings.placeTokenShape = kTokenSolidBox;
         f.program.settings.placeTokenSize = 2;
         main_map(f.program);
     }},
};

TEST(RedrawGolden, FixtureTown) {
    for (const GoldenCase& c : kGoldens) {
        for (AdapterKind kind : {AdapterKind::Cga, AdapterKind::Ega}) {
            test::MapFixture f(kind);
            test::buildFixtureTown(f);
            f.program.view.cursor = {12000, 11200};
            c.draw(f);
            const std::string name = std::string(c.name) + (kind == AdapterKind::Ega ? "_ega" : "_cga");
            EXPECT_TRUE(golden::screenMatches(f.machine.video, name));
        }
    }
}

}  // namespace
}  // namespace tolvane
