// The route pieces the route file and the route builders share: a fresh
// route, near points, the street a leg runs along, and the route test.
#include "route/route.h"

#include <gtest/gtest.h>

#include <memory>

#include "display/map_view.h"
#include "mapdata/map_data.h"
#include "mapdata/route_file.h"

namespace tolvane {
namespace {

// Sets only the ends and the type; the other fields keep their defaults. Type 0 is the highway, 1
// a side street and 2 the border.
StreetSegment segment(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int type) {
    StreetSegment s;
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.setTypeNumber(type);
    return s;
}

// A highway with a side street 40 units below it, a vertical side street
// and a dotted border, seen in a window 3200 units high (tolerance 100,
// cursor square +-50).
class RouteTest : public ::testing::Test {
protected:
    // The array positions matter: the tests expect these indices, 0 to 3, back as segment numbers,
    // and 4 is the first number beyond the map.
    void SetUp() override {
        map->segments[0] = segment(0, 1000, 3000, 1000, 0);
        map->segments[1] = segment(0, 1040, 3000, 1040, 1);
        map->segments[2] = segment(2000, 0, 2000, 3000, 1);
        map->segments[3] = segment(500, 500, 500, 2500, 2);
        map->segmentCount = 4;
        applyTypeFilter(*map);
        view.x1 = 0;
        view.y1 = 0;
        view.x2 = 3200;
        view.y2 = 3200;
    }
    // Overwrites slots from 0 up but does not clear those above the new count, so they may still
    // hold nodes of an earlier route.
    void setRoute(std::initializer_list<RouteNode> nodes) {
        map->route.count = 0;
        for (const RouteNode& n : nodes) map->route.slots[static_cast<size_t>(map->route.count++)] = n;
    }
    std::unique_ptr<MapData> map = std::make_unique<MapData>();
    MapFiles files;
    MapView view;
};

RouteNode node(int16_t x, int16_t y, int16_t seg) {
    RouteNode n;
    n.x = x;
    n.y = y;
    n.segment = seg;
    return n;
}

TEST(NearPoint, TwoUnitsOnBothAxesEdgesIncluded) {
    struct Case {
        int16_t x1, y1, x2, y2;
        bool near;
    };
    const Case cases[] = {
        {100, 100, 100, 100, true},  {100, 100, 102, 98, true},  {100, 100, 98, 102, true},
        {100, 100, 103, 100, false}, {100, 100, 100, 97, false}, {0, 0, -2, 2, true},
    };
    for (const Case& c : cases) EXPECT_EQ(near_point(c.x1, c.y1, c.x2, c.y2), c.near) << c.x2 << "," << c.y2;
}

// A cleared route is not empty: it holds one node at the cursor, without a segment or the old stop
// name. The file name and the autoroute's counters and start mark belong to the old route and go
// with it.
TEST_F(RouteTest, ClearRouteStartsAtTheCursor) {
    setRoute({node(1, 2, 3), node(4, 5, 6)});
    map->route.slots[0].stop_name.assign("Stop");
    files.RouteFileName = "TRIP.RTE";
    view.cursor = {1234, 2345};
    auto autoroute = std::make_unique<AutorouteState>();
    autoroute->routeCountAtRun = 3;
    autoroute->segmentsEvaluated = 40;
    autoroute->startMark = {10, 20};
    clear_route(*map, files, view.cursor, *autoroute);
    EXPECT_EQ(map->route.count, 1);
    EXPECT_EQ(map->route.slots[0], node(1234, 2345, -1));
    EXPECT_TRUE(files.RouteFileName.empty());
    EXPECT_EQ(autoroute->routeCountAtRun, -1);
    EXPECT_EQ(autoroute->segmentsEvaluated, 0);
    EXPECT_EQ(autoroute->startMark, (WorldPoint{-1, -1}));
}

// Nodes fill slots 0 to 298, and slot 299 is kept for the end of the rubber band. Passing the
// count as the first node to check leaves nothing to compare with, so only the limit decides.
TEST_F(RouteTest, AppendTakesAtMost299Nodes) {
    Route& route = map->route;
    route.count = 298;
    EXPECT_EQ(tryAppendRouteNode(route, 500, 600, 7, route.count), RouteAppend::Appended);
    EXPECT_EQ(route.count, 299);
    EXPECT_EQ(route.slots[298], node(500, 600, 7));
    // Copied before the refused call, to show that Full writes nothing into the band's slot.
    const RouteNode rubberBand = route.slots[299];
    EXPECT_EQ(tryAppendRouteNode(route, 900, 900, 7, route.count), RouteAppend::Full);
    EXPECT_EQ(route.count, 299);
    EXPECT_EQ(route.slots[299], rubberBand);
}

// A repeat needs both a near point and the same segment, among the nodes from the given one to the
// last. With three nodes, from = 2 checks only node 2, so a copy of node 1 is taken; from = 3
// checks none.
TEST_F(RouteTest, AppendChecksForRepeatsFromNodeFrom) {
    struct Case {
        const char* what;
        int16_t x, y, segment;
        int from;
        RouteAppend expected;
    };
    // Nodes 0 (100, 100, none), 1 (1000, 1000, segment 0), 2 (2000, 1000, segment 0).
    const Case cases[] = {
        {"within 2 units of the last node on its segment", 2002, 998, 0, 1, RouteAppend::Repeat},
        {"3 units off", 2003, 1000, 0, 1, RouteAppend::Appended},
        {"on another segment", 2000, 1000, 1, 1, RouteAppend::Appended},
        {"inserted by hand: no check", 2000, 1000, 0, 3, RouteAppend::Appended},
        {"an earlier node outside the checked ones", 1000, 1000, 0, 2, RouteAppend::Appended},
        {"an earlier node checked", 1001, 1001, 0, 0, RouteAppend::Repeat},
        {"the start without a segment", 101, 99, -1, 0, RouteAppend::Repeat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRoute({node(100, 100, -1), node(1000, 1000, 0), node(2000, 1000, 0)});
        // A reused slot can hold a stop name from an earlier route, so one is planted here before
        // the new node is compared with a freshly made one.
        map->route.slots[3].stop_name.assign("old stop");
        EXPECT_EQ(tryAppendRouteNode(map->route, c.x, c.y, c.segment, c.from), c.expected);
        EXPECT_EQ(map->route.count, c.expected == RouteAppend::Appended ? 4 : 3);
        if (c.expected == RouteAppend::Appended) {
            EXPECT_EQ(map->route.slots[3], node(c.x, c.y, c.segment));
        }
    }
}

TEST_F(RouteTest, LegSegment) {
    struct Case {
        const char* what;
        int16_t x1, y1, x2, y2;
        int expected;
    };
    // The highway at y 1000 and the street at y 1040 meet halfway at 1020. Six evenly spaced
    // points on the leg from y 995 to 1045 lie at 995, 1005, 1015, 1025, 1035 and 1045, three on
    // each side; the first five give 3 to 2 for segment 0. Ten units lower, they give 2 to 3 for
    // segment 1.
    const Case cases[] = {
        {"identical ends", 2000, 500, 2000, 500, -1},
        {"the one candidate in the leg's box and direction", 2000, 200, 2000, 800, 2},
        {"two candidates: the samples find the nearer", 100, 1010, 1500, 1010, 0},
        {"two candidates, the other one nearer", 1500, 1030, 100, 1030, 1},
        {"samples split 3 to 3: the first five vote", 100, 995, 1500, 1045, 0},
        {"samples split 2 to 4", 100, 1005, 1500, 1055, 1},
        {"a leg shorter than 5 units", 1000, 1010, 1003, 1010, 0},
        {"no street along the leg (the border does not count)", 100, 2800, 1500, 2800, -1},
        {"a leg across the streets' direction", 1000, 900, 1000, 1100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No segment crosses the cursor square around this point, so the answer has to come from
        // the ends of the leg.
        view.cursor = {777, 888};
        EXPECT_EQ(leg_segment(*map, view, c.x1, c.y1, c.x2, c.y2), c.expected);
    }
}

// With four segments, 4 is just past the end and -5 is below the -1 that means none. Node 0 has no
// leg leading to it, which is why even its 99 stays.
TEST_F(RouteTest, TestRouteSetsReferencesBeyondTheMapToNone) {
    setRoute(
        {node(100, 1000, 99), node(1500, 1000, 0), node(1500, 1040, 4), node(1600, 1040, -5), node(1700, 1040, -1)});
    EXPECT_FALSE(testRoute(*map, view));
    EXPECT_EQ(map->route.slots[0].segment, 99);  // node 0 is never changed
    EXPECT_EQ(map->route.slots[1].segment, 0);
    EXPECT_EQ(map->route.slots[2].segment, -1);
    EXPECT_EQ(map->route.slots[3].segment, -1);
    EXPECT_EQ(map->route.slots[4].segment, -1);
}

// The node sits at x 2000, right on segment 2, so its reference holds although the leg follows
// segment 0.
TEST_F(RouteTest, TestRouteLeavesANodeWithin5UnitsOfItsSegment) {
    // The leg runs along the highway, but the node lies on the vertical street.
    setRoute({node(100, 1000, -1), node(2000, 1000, 2)});
    EXPECT_TRUE(testRoute(*map, view));
    EXPECT_EQ(map->route.slots[1].segment, 2);
}

// Both nodes are 500 units from segment 2. The first leg, at y 1010, is 10 units from the highway
// and 30 from the side street, so the highway wins.
TEST_F(RouteTest, TestRouteGivesAFarNodeTheStreetOfItsLeg) {
    setRoute({node(100, 1010, -1), node(1500, 1010, 2), node(1500, 2800, 2)});
    EXPECT_FALSE(testRoute(*map, view));
    EXPECT_EQ(map->route.slots[1].segment, 0);
    EXPECT_EQ(map->route.slots[2].segment, -1);  // its leg runs along no street
}

}  // namespace
}  // namespace tolvane
