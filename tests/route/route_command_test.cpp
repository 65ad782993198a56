// The Route command on a program with a small map: nodes inserted and
// deleted by hand, the full route, stops, the distance, the directions
// copied to the file-send file and the printer, and the route settings.
#include "route/route_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "route/route.h"
#include "route/route_drawing.h"
#include "route/route_settings_command.h"
#include "route/travel_report.h"
#include "support/ascii_map.h"
#include "support/golden_compare.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Main St runs east along y = 1000 from a (0, 1000) to c (4000, 1000) in
// two segments, the second one with the letter d (20 % longer for the
// route); Elm St runs south from b (2000, 1000) to d. The window shows
// x 0..4000.
class RouteCommandTest : public ::testing::Test {
protected:
    explicit RouteCommandTest(bool printerReady = false)
        : rig(AdapterKind::Ega, [printerReady](pc::Options& o) {
              o.trace = o.dir / "trace.txt";
              if (printerReady) o.printer = o.dir / "printer.out";
              o.date = pc::CalendarDate{1989, 3, 7};
          }) {
        town.street("ab", "Main St").street("bc", "Main St", "1d").street("bd", "Elm St");
        town.load(rig);
        applyTypeFilter(rig.map);
        rig.window(0, 0, 4000, 4000);
        rig.view.cursor = {500, 1000};
        redraw_map(rig.program);
    }
    std::string trace() const {
        std::fflush(nullptr);
        return readFile(rig.dir.path / "trace.txt");
    }
    bool traced(const std::string& text) const { return trace().find(text) != std::string::npos; }
    const Route& route() const { return rig.program.map.route; }
    RouteNode node(int16_t x, int16_t y, int16_t segment) const {
        RouteNode n;
        n.x = x;
        n.y = y;
        n.segment = segment;
        return n;
    }
    test::AsciiMap town{R"(
        a---b---c
            |
            |
            d
    )",
                        {0, 1000, 500, 500}};
    ProgramFixture rig;
};

TEST_F(RouteCommandTest, InsertAndDeleteByHand) {
    rig.record(Key::Ins, 1500, 1000)   // along Main St
        .record('0', 3000, 1000)       // the second Main St segment
        .record(Key::Ins, 3000, 2000)  // off the streets
        .record(Key::Del, 3000, 2000)
        .record('.', 3000, 2000)
        .record(Key::Ins, 2000, 2000)  // back to Elm St, south of Main
        .record(Key::Esc, 2000, 2000);
    route_command(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    ASSERT_EQ(route().count, 3);
    EXPECT_EQ(route().slots[0], node(500, 1000, -1));
    EXPECT_EQ(route().slots[1], node(1500, 1000, 0));
    EXPECT_EQ(route().slots[2], node(2000, 2000, -1));  // a diagonal leg runs along no street
    EXPECT_TRUE(traced("Manual Route Insert      ...One moment please..."));
    EXPECT_TRUE(traced("\tRoute: \n"));
}

TEST_F(RouteCommandTest, DeleteOnAOneNodeRouteMovesTheStart) {
    rig.record(Key::Backspace, 700, 1200).record(Key::Esc, 700, 1200);
    route_command(rig.program);
    ASSERT_EQ(route().count, 1);
    EXPECT_EQ(route().slots[0], node(700, 1200, -1));
}

TEST_F(RouteCommandTest, AFullRouteRefusesTheNodeWithItsMessage) {
    for (const int count : {298, 299}) {
        SCOPED_TRACE(count);
        ProgramFixture& r = rig;
        r.program.routeCommand.initialised = true;  // keep the route we made
        Route& built = r.program.map.route;
        built.count = static_cast<int16_t>(count);
        for (int i = 0; i < count; ++i)
            built.slots[static_cast<size_t>(i)] = node(static_cast<int16_t>(10 * i), 3000, -1);
        r.record(Key::Ins, 3900, 3500);
        if (count == 299) r.key('x');  // the key the message waits for
        r.key(Key::Esc);
        route_command(r.program);
        EXPECT_TRUE(r.scriptUsedUp());
        EXPECT_EQ(route().count, 299);
        EXPECT_EQ(traced("--- Route Memory Full. Strike any key to continue --- "), count == 299);
    }
}

TEST_F(RouteCommandTest, IdentifyPassesThroughAndTheRouteStays) {
    rig.record(Key::Ins, 1500, 1000).key('i').key('x').record('I', 3000, 3500).key('x').key(Key::Esc);
    route_command(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_TRUE(traced("Main St"));
    EXPECT_TRUE(traced("Nothing is under the cursor!   <strike any key to continue>"));
    EXPECT_EQ(route().count, 2);
}

// In scroll mode a cursor leaving the window moves the map: the route is
// drawn again over the new picture.
TEST(RouteCommandScroll, TheRouteIsDrawnAgainOverTheMovedMap) {
    const auto snapshot =
        std::filesystem::temp_directory_path() / ("route-scroll-" + std::to_string(::getpid()) + ".png");
    ProgramFixture f(AdapterKind::Ega, [&](pc::Options& o) { o.snaps.emplace_back(4, snapshot); });
    f.segment(0, 1000, 8000, 1000, 1, "Main St");
    applyTypeFilter(f.map);
    f.window(0, 0, 4000, 4000);
    f.view.cursor = {500, 1000};
    f.plainPicture();
    f.program.settings.scroll = true;
    redraw_map(f.program);
    // Steps of 401 units; every record puts the cursor at its own place, so
    // one step right from x = 3800 leaves the window.
    f.record(Key::Ins, 3000, 1000).key(Key::F1).record(Key::Right, 3800, 1000).key(Key::Esc);
    route_command(f.program);
    EXPECT_TRUE(f.scriptUsedUp());
    EXPECT_GT(f.program.view.x1, 0);  // the map moved
    // The route's colour, as the screen shows it.
    plot_pixel(f.program.screen, 0, 0, f.program.screen.colourTable[kRouteLegColourSlot]);
    std::vector<uint32_t> frame;
    f.machine.video.rgbFrame(frame);
    golden::Image picture;
    ASSERT_TRUE(golden::readPng(snapshot, picture));
    std::filesystem::remove(snapshot);
    const auto mapEnd = picture.rgb.begin() + (f.program.screen.mapArea.bottom + 1) * picture.width;
    EXPECT_GT(std::count(picture.rgb.begin(), mapEnd, frame[0]), 100);
}

TEST_F(RouteCommandTest, AStopWithoutAPlaceIsASpace) {
    rig.record(Key::Ins, 1500, 1000).key('s').key('x').key(Key::Esc);
    route_command(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_EQ(route().slots[1].stop_name, " ");
    EXPECT_TRUE(traced("Ok. Stop included in travel report. <strike any key>"));
}

TEST_F(RouteCommandTest, Distance) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int16_t, int16_t>> inserts;
        const char* shown;
    };
    const Case cases[] = {
        {"one node: start to cursor", {}, "Travel Distance: 0.5000 mile(s).      <strike any key>"},
        {"all nodes on the start", {{500, 1000}, {500, 1000}}, "Distance: You must first outline a known distance."},
        {"along the letter d: 1.2 times",
         {{2000, 1000}, {3000, 1000}},
         "Travel Distance: 2.7000 mile(s).      <strike any key>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFixture fresh(AdapterKind::Ega, [](pc::Options& o) { o.trace = o.dir / "trace.txt"; });
        town.load(fresh);
        applyTypeFilter(fresh.map);
        fresh.window(0, 0, 4000, 4000);
        fresh.view.cursor = {500, 1000};
        redraw_map(fresh.program);
        for (const auto& [x, y] : c.inserts) fresh.record(Key::Ins, x, y);
        fresh.record('d', 500, 1500).key('x').key(Key::Esc);
        route_command(fresh.program);
        EXPECT_TRUE(fresh.scriptUsedUp());
        std::fflush(nullptr);
        EXPECT_NE(readFile(fresh.dir.path / "trace.txt").find(c.shown), std::string::npos);
    }
}

TEST_F(RouteCommandTest, TravelDirectionsToTheFileSendFileLineForLine) {
    rig.record(Key::Ins, 2000, 1000).record(Key::Ins, 2000, 2000);
    rig.key('t').key('n').key('f').key(Key::Esc).key(Key::Esc);
    route_command(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    const TravelReport report = travelReportLines(rig.program.map, false, {" 3-07-89", "", ""});
    std::string expected = report.title + " \n";
    for (const std::string& line : report.lines) expected += line + " \n";
    EXPECT_EQ(readFile(rig.dir.path / "tolvane.txt"), expected);
    EXPECT_NE(expected.find("Turn right on Elm St and go south 1.000 mile(s). (30.00 mph)"), std::string::npos);
    EXPECT_TRUE(traced("----------- Travel Directions -----------              3-07-89"));
    EXPECT_TRUE(traced("Do you want travel information only on a street name change? "));
    EXPECT_TRUE(traced("Send a copy to: "));
}

TEST_F(RouteCommandTest, LongReportLinesReachTheFileSendFileWhole) {
    // A speed from a street file far beyond any road's: the line of the leg
    // runs past 99 characters.
    rig.map.parameters.speedType1 = 1e120;
    rig.record(Key::Ins, 2000, 1000).key('t').key('n').key('f').key(Key::Esc).key(Key::Esc);
    route_command(rig.program);
    const std::string sent = readFile(rig.dir / "tolvane.txt");
    const size_t at = sent.find("      - on Main St and go east 1.500 mile(s). (9999");
    ASSERT_NE(at, std::string::npos) << sent;
    const std::string line = sent.substr(at, sent.find('\n', at) - at);
    EXPECT_EQ(line.size(), 176u);
    EXPECT_EQ(line.substr(line.size() - 9), ".00 mph) ");
}

TEST_F(RouteCommandTest, TravelToAPrinterNotReadySaysSo) {
    rig.record(Key::Ins, 2000, 1000).key('t').key('y').key('p').key(Key::Esc).key(Key::Esc);
    route_command(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_TRUE(traced("Printer is not ON (or attached correctly).  <strike any key to continue>"));
}

class RouteCommandWithPrinter : public RouteCommandTest {
protected:
    RouteCommandWithPrinter() : RouteCommandTest(true) {}
};

TEST_F(RouteCommandWithPrinter, TravelDirectionsToThePrinter) {
    rig.record(Key::Ins, 2000, 1000).key('t').key('y').key('p').key(Key::Esc).key(Key::Esc);
    route_command(rig.program);
    const TravelReport report = travelReportLines(rig.program.map, true, {" 3-07-89", "", ""});
    std::string expected = report.title + "\n";
    for (const std::string& line : report.lines) expected += line + "\n";
    EXPECT_EQ(readFile(rig.dir.path / "printer.out"), expected);
}

TEST_F(RouteCommandTest, RouteSettings) {
    // Speeds: 0.5 is held at 1.0, an empty entry and one that is no number
    // keep theirs; cost and mileage are taken as entered, 0 included.
    rig.key('s').keys("0.5\r").key(Key::Enter).keys("abc\r");
    rig.key('c').keys("1.5\r").key('m').keys("0\r").key('x').key(Key::Esc);
    route_settings_menu(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    const MapParameters& p = rig.program.map.parameters;
    EXPECT_EQ(p.speedType0, 1.0);
    EXPECT_EQ(p.speedType1, 30.0);
    EXPECT_EQ(p.speedOther, 10.0);
    EXPECT_EQ(p.costPerMile, 1.5);
    EXPECT_EQ(p.milesPerGallon, 0.0);
    EXPECT_TRUE(traced("\tSet: \n"));
    EXPECT_TRUE(traced(" Speed: 1, 30, 10 "));
    EXPECT_TRUE(traced("Enter new ave speed for type 1 (minor streets) or ESC: "));
}

}  // namespace
}  // namespace tolvane
