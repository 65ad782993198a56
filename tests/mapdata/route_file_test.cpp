// The route file: its byte image, the reader's refusals, the map-match
// rule, the directory of route files and failed writes.
#include "mapdata/route_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapdata/files_fixture.h"
#include "mapdata/le_bytes.h"
#include "mapdata/records.h"

namespace tolvane {
namespace {

// A route file image: the three blocks, the count word and the slots.
std::string routeImage(const std::string& header, const std::string& mapName, const std::string& description,
                       int16_t count, const std::vector<RouteNode>& slots) {
    std::string image;
    for (const std::string& text : {header, mapName, description}) {
        std::string block = text;
        block.resize(100, '\0');
        image += block;
    }
    uint8_t word[2];
    le::putI16(word, count);
    image.append(reinterpret_cast<const char*>(word), 2);
    for (const RouteNode& node : slots) {
        uint8_t bytes[36];
        putRecord(bytes, node);
        image.append(reinterpret_cast<const char*>(bytes), 36);
    }
    return image;
}

RouteNode node(int16_t x, int16_t y, int16_t segment, const char* stop = "") {
    RouteNode n;
    n.x = x;
    n.y = y;
    n.segment = segment;
    n.stop_name.assign(stop);
    return n;
}

class RouteFileTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        files.StreetFileName = "C:\\MAPS\\TOWN.ST";
        makeRoute();
    }
    void makeRoute() {
        map.route.count = 3;
        map.route.slots[0] = node(100, 200, -1);
        map.route.slots[1] = node(300, 200, 4, "Town Hall");
        map.route.slots[2] = node(300, 900, 7, " ");
        map.route.slots[3] = node(350, 950, -1);  // the rubber band's free end
    }
    bool read(const std::string& name) {
        files.RouteFileName = name;
        const int handle = openRead(name);
        EXPECT_GE(handle, 0);
        return readRouteFile(map, files, dos, handle, ui);
    }
};

TEST_F(RouteFileTest, WritesTheImageAndReadsItBack) {
    ui.answers = {true};
    ui.texts = {"Along the river to the hall and on to the market, a description longer than sixty"};
    ASSERT_TRUE(writeRouteFile(map, files, dos, "TRIP", ui));
    EXPECT_EQ(ui.questions, (std::vector<std::string>{"Do you want to create (or change) the route description? "}));
    const std::string description = "Along the river to the hall and on to the market, a descript";
    EXPECT_EQ(map.RouteDescription, description.substr(0, 60));
    EXPECT_EQ(map.RouteStreetMapName, "TOWN.ST");
    const std::vector<RouteNode> slots(map.route.slots.begin(), map.route.slots.begin() + 4);
    EXPECT_EQ(dir.read("TRIP.RTE"),
              routeImage("Route File Version 1.0", "TOWN.ST", description.substr(0, 60), 3, slots));
    EXPECT_EQ(ui.lines,
              (std::vector<std::string>{" ", "TRIP.RTE", "Each travel route can be saved along with a description.",
                                        "No description is now in memory.", "Enter description:  ", " ",
                                        "Route for use with street map: [TOWN.ST]",
                                        "Description: [" + description.substr(0, 60) + "]", "Route Nodes: 3"}));

    const Route written = map.route;
    map.route = Route();
    map.RouteDescription.clear();
    map.RouteStreetMapName.clear();
    ui = ScriptedDialogue();
    ASSERT_TRUE(read("TRIP.RTE"));
    EXPECT_EQ(map.route.count, 3);
    EXPECT_EQ(map.route.slots, written.slots);
    EXPECT_EQ(map.RouteDescription, description.substr(0, 60));
    EXPECT_EQ(map.RouteStreetMapName, "TOWN.ST");
    EXPECT_EQ(ui.lines,
              (std::vector<std::string>{" ", "Route for use with street map: [TOWN.ST]",
                                        "Description: [" + description.substr(0, 60) + "]", "Route Nodes: 3"}));
}

TEST_F(RouteFileTest, KeepsTheDescriptionWhenNotChanged) {
    map.RouteDescription.assign("Old one");
    files.StreetFileName = "B:TOWN.ST\rjunk";
    ASSERT_TRUE(writeRouteFile(map, files, dos, "trip.xyz", ui));
    EXPECT_THAT(ui.lines, ::testing::Contains("Description: [Old one]"));
    EXPECT_EQ(map.RouteStreetMapName, "TOWN.ST");
    EXPECT_TRUE(dir.exists("trip.xyz") || dir.exists("TRIP.XYZ"));
    EXPECT_TRUE(files.RouteFileName.empty());
}

TEST_F(RouteFileTest, ReaderRefusals) {
    const std::vector<RouteNode> two = {node(1, 2, -1), node(3, 4, 5), node(6, 7, -1)};
    std::string noNul(120, 'N');
    struct Case {
        const char* what;
        std::string image;
        bool ok;
        std::string lastLine;
        int count;  // the node count afterwards (3 is the one before reading)
    };
    const std::string problem = "*** Read/Write problem with file: IN.RTE ***";
    const std::string good = routeImage("Route File Version 1.0", "TOWN.ST", "d", 2, two);
    const Case cases[] = {
        {"short header", good.substr(0, 99), false, problem, 3},
        {"a street file's header", routeImage("Street File Version 2.0", "", "", 0, {}), false,
         "The input file is not a valid route file.", 3},
        {"version 2.0", routeImage("Route File Version 2.0", "", "", 0, {}), false,
         "The input file is not a version 1.0 file.", 3},
        {"short map name block", good.substr(0, 150), false, problem, 3},
        {"no count word", good.substr(0, 300), false, problem, 3},
        {"count above 299", routeImage("Route File Version 1.0", "TOWN.ST", "d", 300, two), false,
         "*** The file holds 300 route nodes; a route has 0 to 299. ***", 3},
        {"negative count", routeImage("Route File Version 1.0", "TOWN.ST", "d", -2, two), false,
         "*** The file holds -2 route nodes; a route has 0 to 299. ***", 3},
        {"slots missing", good.substr(0, good.size() - 1), false, problem, 2},
        {"a good file", good, true, "Route Nodes: 2", 2},
        {"299 nodes",
         routeImage("Route File Version 1.0", "TOWN.ST", "d", 299, std::vector<RouteNode>(300, node(9, 9, 1))), true,
         "Route Nodes: 299", 299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeRoute();
        ui = ScriptedDialogue();
        dir.write("IN.RTE", c.image);
        EXPECT_EQ(read("IN.RTE"), c.ok);
        EXPECT_EQ(ui.lines.back(), c.lastLine);
        EXPECT_EQ(map.route.count, c.count);
        if (c.count == 3) {
            EXPECT_EQ(map.route.slots[1], node(300, 200, 4, "Town Hall"));
        }
    }
}

TEST_F(RouteFileTest, BlocksWithoutANulAreCutToTheirFields) {
    const std::string longName(100, 'M');
    const std::string longDescription(100, 'D');
    // Even a count of 0 is followed by one slot, the free end.
    dir.write("IN.RTE", routeImage("Route File Version 1.0", longName, longDescription, 0, {node(1, 1, -1)}));
    ASSERT_TRUE(read("IN.RTE"));
    // The fields in memory hold 49 and 99 characters, so both texts are cut although their blocks
    // are 100 bytes long.
    EXPECT_EQ(map.RouteStreetMapName, std::string(49, 'M'));
    EXPECT_EQ(map.RouteDescription, std::string(99, 'D'));
    EXPECT_EQ(map.route.count, 0);
}

TEST_F(RouteFileTest, MapMatchIgnoresDriveDirectoriesExtensionAndCase) {
    struct Case {
        const char* stored;
        const char* inUse;
        bool matches;
    };
    const Case cases[] = {
        {"C:\\MAPS\\TOWN.ST", "town", true},
        {"TOWN.ST", "a:\\other\\dir\\Town.st", true},
        {"town", "B:TOWN.XYZ", true},
        {"To wn.st", "TOWN", true},
        {"TOWN.ST", "TOWM.ST", false},
        {"TOWNS.ST", "TOWN.ST", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.inUse);
        dir.write("R.RTE", routeImage("Route File Version 1.0", c.stored, "about it", 0, {node(1, 1, -1)}));
        files.StreetFileName = c.inUse;
        std::string description;
        EXPECT_EQ(routeMatchesMap(files, dos, "r.rte", &description), c.matches);
        EXPECT_EQ(description, "about it");
    }
    EXPECT_FALSE(routeMatchesMap(files, dos, "MISSING.RTE"));
    dir.write("S.RTE", routeImage("Street File Version 2.0", "", "", 0, {}));
    files.StreetFileName = "";
    EXPECT_FALSE(routeMatchesMap(files, dos, "S.RTE"));
}

TEST_F(RouteFileTest, TheDirectoryListsOnlyTheRoutesOfTheMapInUse) {
    dir.write("A.RTE", routeImage("Route File Version 1.0", "OTHER.ST", "not this one", 0, {node(1, 1, -1)}));
    dir.write("B.RTE", routeImage("Route File Version 1.0", "TOWN.ST", "the second", 0, {node(1, 1, -1)}));
    dir.write("C.RTE", routeImage("Route File Version 1.0", "TOWNS.ST", "nor this", 0, {node(1, 1, -1)}));
    listRouteFiles(files, dos, "*.rte", ui);
    EXPECT_EQ(ui.lines, (std::vector<std::string>{" --- Route File Directory for Street Map: [TOWN.ST] --- ",
                                                  "          B.RTE   (the second)"}));
}

TEST_F(RouteFileTest, AnEmptyDirectoryOffersAnotherOne) {
    const auto other = dir / "OTHER";
    std::filesystem::create_directory(other);
    dir.write("OTHER/TRIP.RTE", routeImage("Route File Version 1.0", "TOWN.ST", "over there", 0, {node(1, 1, -1)}));
    ui.answers = {true};
    ui.patterns = {"other\\*.rte"};
    listRouteFiles(files, dos, "*.rte", ui);
    EXPECT_EQ(ui.questions, (std::vector<std::string>{"Would you like to see a different directory?"}));
    EXPECT_EQ(ui.lines,
              (std::vector<std::string>{
                  " --- Route File Directory for Street Map: [TOWN.ST] --- ", "File(s) not found.",
                  " --- Route File Directory for Street Map: [TOWN.ST] --- ", "       TRIP.RTE   (over there)"}));
}

TEST_F(RouteFileTest, AFailedWriteLeavesTheExistingFileByteIdentical) {
    dir.write("TRIP.RTE", "old route");
    for (int budget = 0; budget < 100 * 3 + 2 + 36 * 4; budget += 17) {
        SCOPED_TRACE(budget);
        ui = ScriptedDialogue();
        dos.failWritesAfter(budget);
        EXPECT_FALSE(writeRouteFile(map, files, dos, "TRIP", ui));
        dos.failWritesAfter(-1);
        EXPECT_EQ(ui.lines.back(), "*** Read/Write problem with file: TRIP.RTE ***");
        EXPECT_EQ(dir.read("TRIP.RTE"), "old route");
        EXPECT_FALSE(dir.exists("tv002.tmp"));
    }
    EXPECT_TRUE(writeRouteFile(map, files, dos, "TRIP", ui));
    EXPECT_EQ(dir.read("TRIP.RTE").size(), 100u * 3 + 2 + 36 * 4);
}

TEST_F(RouteFileTest, ANameThatCannotBeWrittenIsRefusedBeforeTheDescription) {
    std::filesystem::create_directory(dir / "TRIP.RTE");
    dir.write("TRIP.RTE/inside", "kept");
    EXPECT_FALSE(writeRouteFile(map, files, dos, "TRIP", ui));
    EXPECT_EQ(ui.lines, (std::vector<std::string>{" ", "TRIP.RTE", "*** Can't read/write file: TRIP.RTE ***"}));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(dir.read("TRIP.RTE/inside"), "kept");
    EXPECT_FALSE(dir.exists("tv002.tmp") || dir.exists("tv003.tmp"));
}

TEST_F(RouteFileTest, AReadOnlyDirectoryLeavesTheExistingFileByteIdentical) {
    dir.write("TRIP.RTE", "old route");
    if (!makeDirectoryReadOnly())
        GTEST_SKIP() << "neither permissions nor a read-only bind mount make a directory read-only here";
    EXPECT_FALSE(writeRouteFile(map, files, dos, "TRIP", ui));
    EXPECT_EQ(ui.lines.back(), "*** Can't read/write file: TRIP.RTE ***");
    EXPECT_EQ(dir.read("TRIP.RTE"), "old route");
}

}  // namespace
}  // namespace tolvane
