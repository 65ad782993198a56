// The Route command in the real program: a route built with INS and DEL
// and two stops on a small town read at start-up, its directions sent to
// the file-send file, and the route written to a route file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mapdata/le_bytes.h"
#include "scenario/scenario.h"
#include "small_town.h"

namespace tolvane {
namespace {

constexpr uint8_t kIns = 0xCE, kDel = 0xCF, kEnter = 0x0D, kEsc = 0x1B, kNone = 0x00;

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A fixed block of a route file: the text and zero bytes to 100.
std::string block(std::string_view text) {
    std::string b(text);
    b.resize(100, '\0');
    return b;
}

std::string nodeImage(int16_t x, int16_t y, int16_t segment, std::string_view stop) {
    uint8_t bytes[36] = {};
    le::putI16(bytes, x);
    le::putI16(bytes + 2, y);
    le::putI16(bytes + 4, segment);
    for (size_t i = 0; i < stop.size(); ++i) bytes[6 + i] = static_cast<uint8_t>(stop[i]);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(RouteScenario, DirectionsToTheFileSendFileAndTheRouteToARouteFile) {
    const test::AsciiMap town = test::smallTown();
    const WorldPoint a = town.at('a'), b = town.at('b'), d = town.at('d'), e = town.at('e'), f = town.at('f'),
                     p = town.at('P');
    scenario::Scenario s;
    s.readAllAtStartUp("tv-demo");
    s.record(kNone, a.x, a.y).key('r');
    s.record(kIns, b.x, b.y).record(kIns, d.x, d.y).record(kIns, p.x, p.y);
    s.key('s').key('x');                              // a stop at the diner; its message waits for a key
    s.record(kIns, 12000, 11000).record(kDel, 12000, 11000);  // a node put in and taken out again
    s.record(kIns, e.x, e.y).key('s').key('x');       // a stop on Lake Rd
    s.record(kIns, f.x, f.y);
    s.record(kNone, 12300, 10300);                    // the rubber band's end
    s.key('t').key('n').key('f').key(kEsc);           // every leg, a copy to the file send area
    // Files, Write, Routes: no other route files (no other directory), the
    // name (".RTE" added to it), a description.
    s.key('f').key('w').key('r').key('n').keys("trip").key(kEnter).key('y').keys("Lake loop").key(kEnter);
    s.key(kEsc).key(kEsc).key(kEsc);
    town.writeFiles(s.dir(), "tv-demo");
    s.writeScript();
    const scenario::RunResult run = s.run({"--steps", std::to_string(s.steps() + 1), "--date", "1989-03-07"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.traced("Writing complete."));

    const std::vector<std::string> expected = {
        "----------- Travel Directions -----------              3-07-89 ",
        "Start: ",
        "      - on Main St and go east 0.800 mile(s). (50.00 mph) ",
        "Turn right on Oak Ave and go south 0.600 mile(s). (30.00 mph) ",
        "Hard left and go northeast 0.447 mile(s). (10.00 mph) ",
        "Stop: Corner Diner ",
        "Turn right and go southeast 0.447 mile(s). (10.00 mph) ",
        "Stop:   ",
        "Slight turn left on Lake Rd and go east 0.800 mile(s). (30.00 mph) ",
        "Finish. ",
        "----------- ",
        "Totals: ",
        "Travel Distance: 3.09  mile(s) = 4.98  kilometer(s). ",
        "Travel Time:     0 hr(s), 9.13 min. ( = 0.152 hrs) ",
        "Gas Usage:       0.15 gallons = 0.59 liter(s). ",
        "Travel Cost:    $0.77 ",
        "----------- ",
        "Based on: ",
        "Travel Cost: $0.25/mi ",
        "Mileage: 20.0 mi/gal ",
        "Average Speed (type 0 -Major Highways): 50 mi/hr ",
        "Average Speed (type 1 -Minor Streets ): 30 mi/hr ",
        "Average Speed (type 2 -all other     ): 10 mi/hr ",
    };
    const std::vector<std::string> sent = linesOf(s.dir() / "tolvane.txt");
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sent[i], expected[i]) << "line " << i + 1;

    std::string rte = block("Route File Version 1.0") + block("TV-DEMO.ST") + block("Lake loop");
    uint8_t count[2];
    le::putI16(count, 6);
    rte.append(reinterpret_cast<const char*>(count), 2);
    auto segment = [&](const char* nodes) { return static_cast<int16_t>(town.segment(nodes)); };
    rte += nodeImage(a.x, a.y, -1, "");
    rte += nodeImage(b.x, b.y, segment("ab"), "");
    rte += nodeImage(d.x, d.y, segment("bd"), "");
    rte += nodeImage(p.x, p.y, -1, "Corner Diner");
    rte += nodeImage(e.x, e.y, -1, " ");
    rte += nodeImage(f.x, f.y, segment("ef"), "");
    rte += nodeImage(12300, 10300, -1, "");  // the band's slot holds the cursor
    EXPECT_EQ(bytesOf(s.dir() / "trip.RTE"), rte);

}

}  // namespace
}  // namespace tolvane
