// The autoroute on a small town: Route 9, a highway, runs above Main St
// and joins it at both ends by two lanes. With speeds 50/30/10 a trip along
// Main St is quicker by the highway; narrowing the search area or slowing
// the highway keeps it on Main St.
#include "route/autoroute_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/redraw_ui.h"
#include "route/autoroute.h"
#include "route/route.h"
#include "route/travel_report.h"
#include "support/ascii_map.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// The segment is the street of the leg that ends at this node; -1 marks a node with no street leg
// before it, such as the route's first.
RouteNode node(int16_t x, int16_t y, int16_t segment) {
    RouteNode n;
    n.x = x;
    n.y = y;
    n.segment = segment;
    return n;
}

constexpr SearchArea kWholeTown{5000, 5000, 20000, 20000};
constexpr SearchArea kMainStOnly{5000, 10150, 20000, 20000};  // Route 9 lies north of it

// The town with Route 9 of the type given ("0", "0j" ...) on a program
// whose window shows it all, the route cleared.
struct SmallTown {
    explicit SmallTown(std::string_view highwayType = "0")
        : rig(AdapterKind::Ega, [](pc::Options& o) { o.trace = o.dir / "trace.txt"; }) {
        town.street("hi", "Route 9", highwayType)
            .street("abc", "Main St")
            .street("ah", "West Ln")
            .street("ci", "East Ln");
        town.load(rig);
        applyTypeFilter(rig.map);
        rig.window(9000, 9000, 15000, 13000);
        redraw_map(rig.program);
        clear_route(rig.map, rig.files, rig.view.cursor, rig.program.autoroute);
    }
    // A route of one node at `start`, the cursor at `to`, the search area.
    void trip(WorldPoint start, WorldPoint to, SearchArea area) {
        Route& route = rig.map.route;
        route.count = 1;
        route.slots[0] = node(start.x, start.y, -1);
        rig.view.cursor = to;
        rig.program.autoroute.searchArea = area;
    }
    std::vector<RouteNode> nodes() const {
        const Route& route = rig.map.route;
        return {route.slots.begin(), route.slots.begin() + route.count};
    }
    std::string trace() const {
        std::fflush(nullptr);
        std::ifstream in(rig.dir.path / "trace.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool traced(const std::string& text) const { return trace().find(text) != std::string::npos; }
    int16_t seg(std::string_view twoNodes) const { return static_cast<int16_t>(town.segment(twoNodes)); }

    test::AsciiMap town{R"(
        h-------------------i
        |                   |
        a---------b---------c
    )",
                        {10000, 10000, 200, 100}};
    ProgramFixture rig;
    const WorldPoint start{10200, 10200}, destination{13800, 10200};
};

TEST(AutorouteCosts, ByTypeAndLetterClass) {
    StreetSegment highway, sideStreet, dotted;
    highway.setTypeNumber(0);
    sideStreet.setTypeNumber(1);
    dotted.setTypeNumber(2);
    StreetSegment highwayB = highway, sideStreetD = sideStreet;
    highwayB.setLetterClass(2);
    sideStreetD.setLetterClass(4);
    MapParameters speeds;  // 50, 30, 10
    MapParameters stopped = speeds, extreme = speeds;
    stopped.speedType0 = 0;  // a street file may hold it
    stopped.speedOther = -3;
    extreme.speedOther = 1e9;
    extreme.speedType0 = 1;
    struct Case {
        const char* what;
        const StreetSegment* segment;
        const MapParameters* parameters;
        int32_t distance, cost;
    };
    const Case cases[] = {
        {"highway 0.2 a unit", &highway, &speeds, 1000, 200},
        {"side street a third", &sideStreet, &speeds, 1000, 333},
        {"dotted line the distance", &dotted, &speeds, 1000, 1000},
        {"letter class 2: 1.1 times", &highwayB, &speeds, 1000, 220},
        {"letter class 4 after the weight", &sideStreetD, &speeds, 1000, 399},
        {"speeds held at 1.0", &highway, &stopped, 1000, 1000},
        {"a cost beyond 32 bits held", &highway, &extreme, 1000, kLargestReachedCost},
    };
    for (const Case& c : cases)
        EXPECT_EQ(travelCost(*c.segment, c.distance, typeWeights(*c.parameters)), c.cost) << c.what;

    EXPECT_EQ(point_distance(100, 100, 100, 40), 60);
    EXPECT_EQ(point_distance(0, 0, 3, 4), 5);
    EXPECT_EQ(point_distance(0, 0, 1, 1), 1);
    EXPECT_EQ(point_distance(0, 0, 32000, 32000), 45254);
    EXPECT_EQ(addCosts(2000000000, 200000000), kLargestReachedCost);
    EXPECT_EQ(addCosts(1000, 234), 1234);
}

TEST(Autoroute, QuickestNotShortest) {
    struct Case {
        const char* what;
        const char* highwayType;
        SearchArea area;
        std::vector<char> via;  // the nodes of the town passed on the way
    };
    const Case cases[] = {
        {"the quickest way takes the highway", "0", kWholeTown, {'a', 'h', 'i', 'c'}},
        {"the area narrowed below the highway", "0", kMainStOnly, {'b'}},
        {"a highway of letter class 10 is too slow", "0j", kWholeTown, {'b'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallTown t(c.highwayType);
        t.trip(t.start, t.destination, c.area);
        EXPECT_EQ(autoroute_run(t.rig.program), 1);
        // Each node where the street of the leg before it meets the next.
        std::vector<RouteNode> expected{node(t.start.x, t.start.y, -1)};
        // Holds the segment that leads into the next node. For the highway, a is reached on ab, h
        // on ah, i on hi, c on ci, and the destination on bc.
        int16_t along = t.seg("ab");
        for (const char v : c.via) {
            const WorldPoint p = t.town.at(v);
            expected.push_back(node(p.x, p.y, along));
            along = t.seg(v == 'a' ? "ah" : v == 'h' ? "hi" : v == 'i' ? "ci" : "bc");
        }
        expected.push_back(node(13798, 10200, t.seg("bc")));  // the nearest point of Main St to the cursor
        EXPECT_EQ(t.nodes(), expected);
        // The count kept is the route's length before the run, here the start node alone, not the
        // length after it. The cases of the next test, which complete no search, show -1.
        EXPECT_EQ(t.rig.program.autoroute.routeCountAtRun, 1);
        EXPECT_EQ(t.rig.program.autoroute.startMark, t.start);
    }
}

// A start 4 units off Main St: the leg to the street's nearest point is
// too short for a line, so the directions open with the start line, not
// with a turn from that leg's heading; the totals still count it.
TEST(Autoroute, TheDirectionsOpenWithTheStartLine) {
    SmallTown t;
    t.trip({10200, 10204}, t.destination, kWholeTown);
    ASSERT_EQ(autoroute_run(t.rig.program), 1);
    const std::vector<RouteNode> route = t.nodes();
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route[1].segment, -1);  // the snapped start
    const TravelReport report = travelReportLines(t.rig.map, false, {" 1-04-27", "", ""});
    ASSERT_GE(report.lines.size(), 2u);
    EXPECT_EQ(report.lines[1].rfind("      - on Main St and go west ", 0), 0u) << report.lines[1];
    double miles = 0;
    for (size_t i = 1; i < route.size(); ++i)
        miles += legMiles(t.rig.map, route[i - 1].x, route[i - 1].y, route[i].x, route[i].y) *
                 route_distance_factor(t.rig.map, route[i].segment);
    EXPECT_DOUBLE_EQ(report.miles, miles);
}

TEST(Autoroute, RunsWithoutASearchOrWithoutAWay) {
    constexpr const char* kStopped = "Autoroute stopped. Complete path not found. <strike any key>";
    struct Case {
        const char* what;
        WorldPoint start, to;
        SearchArea area;
        int result;
        std::vector<RouteNode> nodes;
        const char* message;  // "" none
    };
    const Case cases[] = {
        {"start and destination on one segment: their snapped points, no search",
         {10200, 10200},
         {10800, 10200},
         kWholeTown,
         1,
         {node(10200, 10200, -1), node(10799, 10200, 1)},
         ""},
        {"the cursor within 2 units of the last node: nothing",
         {10200, 10200},
         {10202, 10198},
         kWholeTown,
         1,
         {node(10200, 10200, -1)},
         ""},
        {"no street near the destination: the snapped start stays",
         {10200, 10230},
         {10200, 12900},
         kWholeTown,
         0,
         {node(10200, 10230, -1), node(10199, 10200, -1)},
         kStopped},
        {"no street in the search area: said",
         {10200, 10200},
         {13800, 10200},
         {20000, 20000, 25000, 25000},
         0,
         {node(10200, 10200, -1)},
         kStopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallTown t;
        t.trip(c.start, c.to, c.area);
        t.rig.key('x');  // for the message's wait
        EXPECT_EQ(autoroute_run(t.rig.program), c.result);
        EXPECT_EQ(t.nodes(), c.nodes);
        EXPECT_EQ(t.rig.program.autoroute.routeCountAtRun, -1);
        EXPECT_EQ(t.rig.scriptUsedUp(), *c.message != 0);
        if (*c.message) {
            EXPECT_TRUE(t.traced(c.message));
        }
    }
}

TEST(Autoroute, SearchAreaWidenedAndNarrowed) {
    // From (10200, 10200) to (13800, 10200): the centre (12000, 10200), half
    // the larger extent 1.2 times (2160), doubled with fewer than 20 streets.
    struct Case {
        const char* keys;
        SearchArea area;
    };
    const Case cases[] = {
        {"r", {7680, 5880, 16320, 14520}},     {"4r", {6816, 5880, 17184, 14520}},
        {"\x1dr", {6816, 5880, 17184, 14520}},  // the left arrow
        {"46r", {7852, 5880, 16148, 14520}},   {"8r", {7680, 5016, 16320, 15384}},
        {"\x1er", {7680, 5016, 16320, 15384}},  // the up arrow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SmallTown t;
        t.trip(t.start, t.destination, {});
        for (const char* k = c.keys; *k; ++k) t.rig.record(static_cast<KeyCode>(*k), t.destination.x, t.destination.y);
        EXPECT_EQ(search_area_menu(t.rig.program), 1);
        EXPECT_EQ(t.rig.program.autoroute.searchArea, c.area);
    }

    // Narrowing stops before an edge would pass the start or the
    // destination: x by whole fifths (9788 and 14212 are the last before
    // 10200 and 13800); y, with both ends at 10200, creeps up to it.
    SmallTown t;
    t.trip(t.start, t.destination, {});
    for (int i = 0; i < 30; ++i)
        t.rig.record('6', t.destination.x, t.destination.y).key(Key::Right).key('2').key(Key::Down);
    t.rig.key('r');
    EXPECT_EQ(search_area_menu(t.rig.program), 1);
    const SearchArea a = t.rig.program.autoroute.searchArea;
    EXPECT_EQ(a.x1, 9788);
    EXPECT_EQ(a.x2, 14212);
    EXPECT_TRUE(a.y1 < 10200 && a.y1 > 10190 && a.y2 > 10200 && a.y2 < 10210) << a.y1 << " " << a.y2;
}

TEST(Autoroute, FreewaysOnlyNeedsTheRouteOnAHighway) {
    for (const bool onHighway : {false, true}) {
        SCOPED_TRACE(onHighway);
        SmallTown t;
        // The start lies on Route 9 in both rounds, yet its node has segment -1. The second round
        // sets the segment, which shows that the answer comes from the node's recorded street and
        // not from its position.
        t.trip({10500, 10000}, t.destination, {});
        if (onHighway) t.rig.map.route.slots[0].segment = t.seg("hi");
        // The 'x' answers the message shown in either case; Esc then leaves the menu, which
        // returns 0 where Run returns 1.
        t.rig.record('@', t.destination.x, t.destination.y).key('x').key(Key::Esc);
        EXPECT_EQ(search_area_menu(t.rig.program), 0);
        EXPECT_TRUE(t.rig.scriptUsedUp());
        EXPECT_EQ(t.rig.program.autoroute.freewaysOnly, onHighway ? 1 : 0);
        EXPECT_TRUE(t.traced(onHighway ? "Search Freeways/Expressways Only           <strike any key to continue>"
                                       : "The route is not on a freeway/expressway.  <strike any key to continue>"));
    }
}

TEST(Autoroute, ViewAndAlterNeedARunFirst) {
    SmallTown t;
    t.trip(t.start, t.destination, kWholeTown);
    // One call of the menu takes all four keys: each refused command shows its message, and the
    // 'x' after it ends the wait.
    t.rig.record('v', t.destination.x, t.destination.y).key('x').key('a').key('x');
    autoroute_menu(t.rig.program);
    EXPECT_TRUE(t.rig.scriptUsedUp());
    const std::string trace = t.trace();
    const std::string message = "Autoroute needs to be run first.   <strike any key to continue>";
    const size_t first = trace.find(message);
    ASSERT_NE(first, std::string::npos);
    // Searching from one past the first match finds a second message, not the same one again.
    EXPECT_NE(trace.find(message, first + 1), std::string::npos);  // View, then Alter
    EXPECT_EQ(t.nodes(), std::vector<RouteNode>{node(t.start.x, t.start.y, -1)});
}

TEST(Autoroute, ViewAndAlterAfterARun) {
    SmallTown t;
    t.trip(t.start, t.destination, kWholeTown);
    // Continue, Run; then View; then Alter to the middle of Route 9.
    t.rig.record('c', t.destination.x, t.destination.y).key('r');
    autoroute_menu(t.rig.program);
    // The start, the corners a, h, i and c, and the end near the cursor.
    EXPECT_EQ(t.nodes().size(), 6u);
    t.rig.key('v').key('x').key(Key::Esc);
    autoroute_menu(t.rig.program);
    EXPECT_TRUE(t.traced("--- Autoroute streets evaluated ---   <strike any key to continue>"));
    EXPECT_TRUE(t.traced("time:[     0]"));  // five candidates: the countdown at 0
    // Alter takes its new destination from the cursor and uses the tree of the finished run, so no
    // second Run is queued.
    t.rig.record('a', 12000, 10000);
    autoroute_menu(t.rig.program);
    EXPECT_TRUE(t.rig.scriptUsedUp());
    const WorldPoint a = t.town.at('a'), h = t.town.at('h');
    // The route is rebuilt from its start rather than extended: i, c and the old end are gone, and
    // the last leg stops part-way along hi.
    EXPECT_EQ(t.nodes(), (std::vector<RouteNode>{node(t.start.x, t.start.y, -1), node(a.x, a.y, t.seg("ab")),
                                                 node(h.x, h.y, t.seg("ah")), node(11999, 10000, t.seg("hi"))}));
}

}  // namespace
}  // namespace tolvane
