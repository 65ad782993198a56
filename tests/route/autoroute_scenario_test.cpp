// The autoroute in the real program: on a small town read at start-up, a
// run from Main St to Main St that takes Route 9 above it, written to a
// route file; then Alter to the middle of Route 9 from the same search
// tree, written to a second one. Both files are read back node by node.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mapdata/le_bytes.h"
#include "scenario/scenario.h"
#include "support/ascii_map.h"

namespace tolvane {
namespace {

constexpr uint8_t kEnter = 0x0D, kEsc = 0x1B, kNone = 0x00;

struct Node {
    int16_t x, y, segment;
    friend bool operator==(const Node&, const Node&) = default;
};
std::ostream& operator<<(std::ostream& out, const Node& n) {
    return out << "(" << n.x << ", " << n.y << ", " << n.segment << ")";
}

// The nodes of a route file: three 100-byte texts, the node count, then
// 36 bytes a node; the rubber band's slot after the last node is left out.
std::vector<Node> routeNodes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    std::vector<Node> nodes;
    if (data.size() < 302) return nodes;
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    const int count = le::getI16(p + 300);
    for (int i = 0; i < count && 302 + size_t(i + 1) * 36 <= data.size(); ++i) {
        const uint8_t* n = p + 302 + i * 36;
        nodes.push_back({le::getI16(n), le::getI16(n + 2), le::getI16(n + 4)});
    }
    return nodes;
}

TEST(AutorouteScenario, ARunAndItsAlterWrittenToRouteFiles) {
    test::AsciiMap town(R"(
        h-------------------i
        |                   |
        a---------b---------c
    )",
                        {10000, 10000, 200, 100});
    town.street("hi", "Route 9", "0").street("abc", "Main St").street("ah", "West Ln").street("ci", "East Ln");
    auto seg = [&](const char* nodes) { return static_cast<int16_t>(town.segment(nodes)); };
    const WorldPoint a = town.at('a'), h = town.at('h'), i = town.at('i'), c = town.at('c');

    scenario::Scenario s;
    s.readAllAtStartUp("tv-demo");
    // Files, Write, Routes; a directory without route files asks whether
    // to look at another one.
    auto writeRoute = [&](const char* name, bool firstFile) {
        s.key('f').key('w').key('r');
        if (firstFile) s.key('n');
        s.keys(name).key(kEnter).key('y').keys("Autoroute").key(kEnter);
        s.key(kEsc).key(kEsc);  // Write files, File commands: back in the Route command
    };
    s.record(kNone, 10200, 10200).key('r');         // the route starts on Main St
    s.record('a', 13800, 10200).key('c').key('r');  // Autoroute, Continue, Run to Main St's east end
    writeRoute("trip1", true);
    s.record('a', 12000, 10000).key('a');  // Autoroute, Alter to the middle of Route 9
    writeRoute("trip2", false);
    s.key(kEsc);
    town.writeFiles(s.dir(), "tv-demo");
    s.writeScript();
    const scenario::RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.traced("Calculating routes...  <ESC to stop>"));

    const Node start{10200, 10200, -1};
    EXPECT_EQ(routeNodes(s.dir() / "trip1.RTE"), (std::vector<Node>{start,
                                                                    {a.x, a.y, seg("ab")},
                                                                    {h.x, h.y, seg("ah")},
                                                                    {i.x, i.y, seg("hi")},
                                                                    {c.x, c.y, seg("ci")},
                                                                    {13798, 10200, seg("bc")}}));
    EXPECT_EQ(routeNodes(s.dir() / "trip2.RTE"),
              (std::vector<Node>{start, {a.x, a.y, seg("ab")}, {h.x, h.y, seg("ah")}, {11999, 10000, seg("hi")}}));
}

}  // namespace
}  // namespace tolvane
