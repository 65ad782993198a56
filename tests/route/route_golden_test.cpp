// Golden pictures of the Route command on both adapters: a route of four
// legs with its marks (start, a stop, the last node) and the rubber band
// from the last node to the cursor, taken while the command waits.
#include <gtest/gtest.h>

#include <string>

#include "display/redraw_ui.h"
#include "route/route_command.h"
#include "small_town.h"
#include "support/golden_compare.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

TEST(RouteGoldens, RouteWithMarksAndRubberBand) {
    const test::AsciiMap town = test::smallTown();
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        const std::string name = std::string("route_band_") + (adapter == AdapterKind::Ega ? "ega" : "cga");
        const auto snapshot =
            std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".png");
        // The snapshot is taken just before step 8, while the command
        // waits with the band drawn to the cursor of step 7.
        test::ProgramFixture f(adapter, [&](pc::Options& o) { o.snaps.emplace_back(8, snapshot); });
        town.load(f);
        applyTypeFilter(f.map);
        f.window(9700, 9500, 12000, 11500);
        const WorldPoint a = town.at('a'), b = town.at('b'), d = town.at('d'), p = town.at('P'), e = town.at('e');
        f.view.cursor = a;
        redraw_map(f.program);
        f.record(Key::Ins, b.x, b.y)
            .record(Key::Ins, d.x, d.y)
            .record(Key::Ins, p.x, p.y)
            .key('s')
            .key('x')  // the stop's message waits for a key
            .record(Key::Ins, e.x, e.y)
            .record(Key::None, 11900, 10300)  // the band follows the cursor
            .key(Key::Esc);
        route_command(f.program);
        EXPECT_TRUE(f.scriptUsedUp());
        EXPECT_EQ(f.map.route.count, 5);
        golden::Image image;
        ASSERT_TRUE(golden::readPng(snapshot, image)) << snapshot;
        std::filesystem::remove(snapshot);
        EXPECT_TRUE(golden::matches(name, image));
    }
}

}  // namespace
}  // namespace tolvane
