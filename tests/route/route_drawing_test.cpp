// The route over the map: legs in the three modes and the route marks.
#include "route/route_drawing.h"

#include <gtest/gtest.h>

#include <memory>

#include "display/video_fixture.h"
#include "mapdata/map_data.h"

namespace tolvane {
namespace {

// The window (0, 0)-(6400, ...) on EGA: a tenth of a pixel per world unit
// across, so world (1000 k, y) lands on screen x = 100 k.
class RouteDrawing : public ::testing::TestWithParam<AdapterKind> {
protected:
    // A point in screen pixels, kept apart from the world units that the tests pass to draw_leg
    // and addNode.
    struct ScreenPoint {
        int16_t x, y;
    };
    // The view must be normalised for the adapter before at() or a draw uses it, since the
    // expected pixels and the drawn ones both come from this one view.
    void SetUp() override {
        view.x1 = 0;
        view.y1 = 0;
        view.x2 = 6400;
        view.y2 = 6400;
        view.cursor = {100, 100};
        normalize_view(view, GetParam());
    }
    // Every lit pixel of the screen.
    size_t lit() { return f.screen.ega() ? f.litPixels(0, 0, 639, 349).size() : f.litPixels(0, 0, 319, 199).size(); }
    // world_to_screen changes its arguments in place, so the by-value parameters serve as work
    // copies and then as the result. On EGA, world x 4000 comes back as 400.
    ScreenPoint at(int16_t x, int16_t y) const {
        world_to_screen(view, x, y);
        return {x, y};
    }
    // Fills the slot at count and then raises count. An empty stop name makes a plain node, while
    // a single blank already makes it a stop.
    void addNode(int16_t x, int16_t y, const char* stop = "") {
        RouteNode& n = route.slots[static_cast<size_t>(route.count++)];
        n.x = x;
        n.y = y;
        n.stop_name.assign(stop);
    }
    test::ScreenFixture f{GetParam()};
    MapView view;
    Route route;
};

// The noise puts many colours under the line, so a band that restored itself by painting one
// background colour would fail here.
TEST_P(RouteDrawing, RubberBandDrawnTwiceLeavesTheMapAsItWas) {
    f.fillNoise();
    std::vector<uint8_t> before, after;
    f.video().indexedFrame(before);
    draw_leg(f.screen, view, 500, 700, 3900, 2100, kRubberBand);
    f.video().indexedFrame(after);
    // Without this check a draw that did nothing would pass the comparison below.
    EXPECT_NE(before, after);
    draw_leg(f.screen, view, 500, 700, 3900, 2100, kRubberBand);
    f.video().indexedFrame(after);
    EXPECT_EQ(before, after);
}

TEST_P(RouteDrawing, ThinAndThickLegsInTheRouteColour) {
    const int colour = f.screen.colourTable[kRouteLegColourSlot];
    const ScreenPoint a = at(1000, 2000), b = at(4000, 2000);
    draw_leg(f.screen, view, 1000, 2000, 4000, 2000, kThinLegs);
    EXPECT_EQ(f.pixel(a.x, a.y), colour);
    EXPECT_EQ(f.pixel((a.x + b.x) / 2, a.y), colour);
    EXPECT_EQ(f.pixel(a.x, a.y - 1), 0);
    // Both end pixels belong to the leg, hence the + 1: on EGA, x 100 to 400 gives 301 pixels. The
    // count also rules out stray ones.
    EXPECT_EQ(f.litPixels(0, 0, f.screen.mapArea.right, f.screen.mapArea.bottom).size(), size_t(b.x - a.x + 1));

    // The thick leg adds the line above it (a two-line band).
    draw_leg(f.screen, view, 1000, 2000, 4000, 2000, kThickLegs);
    EXPECT_EQ(f.pixel(a.x, a.y - 1), colour);
    EXPECT_EQ(f.pixel(a.x, a.y + 1), 0);
    EXPECT_EQ(f.litPixels(0, 0, f.screen.mapArea.right, f.screen.mapArea.bottom).size(), 2 * size_t(b.x - a.x + 1));
}

// The far end, world x 30000, lies well outside the view. lit() counts over the whole screen, so
// pixels spilling past the map area would show up in the total.
TEST_P(RouteDrawing, LegsAreClippedToTheMapArea) {
    draw_leg(f.screen, view, 1000, 2000, 30000, 2000, kThinLegs);
    const int colour = f.screen.colourTable[kRouteLegColourSlot];
    const ScreenPoint a = at(1000, 2000);
    EXPECT_EQ(f.pixel(f.screen.mapArea.right, a.y), colour);
    EXPECT_EQ(lit(), size_t(f.screen.mapArea.right - a.x + 1));
}

TEST_P(RouteDrawing, MarksOnTheStartTheEndAndEveryStop) {
    addNode(1000, 1000);
    addNode(2000, 1000);
    addNode(3000, 1000, " ");
    addNode(3000, 3000);
    addNode(5000, 3000);
    // The marks have to end up on top: a leg drawn after them would cut its own colour through the
    // centre of the box.
    draw_route(f.screen, view, route, kThinLegs);
    const int mark = f.screen.colourTable[kRouteMarkColourSlot];
    const int leg = f.screen.colourTable[kRouteLegColourSlot];
    auto markAt = [&](int16_t x, int16_t y) {
        const ScreenPoint p = at(x, y);
        // A solid box of half-width 1: the centre and its eight neighbours.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (f.pixel(p.x + dx, p.y + dy) != mark) return false;
        return true;
    };
    EXPECT_TRUE(markAt(1000, 1000));
    EXPECT_FALSE(markAt(2000, 1000));
    EXPECT_TRUE(markAt(3000, 1000));
    EXPECT_FALSE(markAt(3000, 3000));
    EXPECT_TRUE(markAt(5000, 3000));
    // Halfway down the leg between the third and fourth nodes, well away from both, so the leg's
    // own colour must show.
    const ScreenPoint between = at(3000, 2000);
    EXPECT_EQ(f.pixel(between.x, between.y), leg);
}

// The only node is both start and end, and there is no leg: one box of 3 by 3 pixels.
TEST_P(RouteDrawing, AOneNodeRouteIsItsMarkAlone) {
    addNode(2000, 2000);
    draw_route(f.screen, view, route, kThinLegs);
    EXPECT_EQ(lit(), 9u);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, RouteDrawing, ::testing::Values(AdapterKind::Cga, AdapterKind::Ega),
                         [](const auto& info) { return info.param == AdapterKind::Cga ? "Cga" : "Ega"; });

}  // namespace
}  // namespace tolvane
