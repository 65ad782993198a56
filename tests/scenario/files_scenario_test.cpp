// The File commands in the real program: the script opens the Files menu
// from the main loop and answers its menus; what the user sees is read
// from the trace, and the files from the case's directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenario.h"

namespace scenario {
namespace {

void putI16(std::string& bytes, int v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
}

std::string block(const std::string& text, size_t size) {
    std::string b = text;
    b.resize(size, '\0');
    return b;
}

// A street file of three segments on two streets.
std::string townStreetFile() {
    std::string f = block("Street File Version 2.0", 100);
    putI16(f, 2);  // the last segment index
    const int segments[3][5] = {{9000, 11000, 10000, 10000, 0}, {11000, 12000, 10000, 10000, 0}, {10000, 10000, 9000, 11000, 1}};
    for (const auto& s : segments) {
        for (int i = 0; i < 5; ++i) putI16(f, s[i]);  // x1 x2 y1 y2 name
        putI16(f, 1);                                 // a side street
    }
    putI16(f, 1);  // the last name index
    f += block("Main St", 30) + block("Oak Ave", 30);
    f += block("Scenario town", 100);
    f += block("1.000000 16000 16000 0.250000 20.000000 50.000000 30.000000 10.000000 \r\n", 100);
    return f;
}

const char* const kTownPlaces = "*---\r\n 9500 10000 shop Corner Shop\r\nOpen daily.\r\n*---\r\n10500 10500 park Oak Park\r\n";

// A route file made with the street map `mapName`.
std::string routeFile(const std::string& mapName) {
    std::string f = block("Route File Version 1.0", 100) + block(mapName, 100) + block("to the park", 100);
    putI16(f, 1);
    for (int slot = 0; slot < 2; ++slot) {
        putI16(f, 9500);
        putI16(f, 10000);
        putI16(f, -1);
        f += block("", 30);
    }
    return f;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Files, Read, All with the name: the town is read at the first Files menu.
Scenario& readTown(Scenario& s, const std::string& name = "town") {
    s.keys("fra").keys(name).key(Key::Enter);
    return s;
}

// The screen the command loop first shows once start-up has read the
// town through the Read files menu, on both adapters.
TEST(FilesScenario, StartUpReadsTheTownAndShowsItsMainMap) {
    for (const auto& [keys, golden] : {std::pair{"0:1", "startup_town_cga"}, std::pair{"0:2", "startup_town_ega"}}) {
        Scenario s;
        s.realKeys = keys;
        s.streetFile = townStreetFile();
        s.placeFile = kTownPlaces;
        s.readAllAtStartUp("tv-demo");
        s.writeDemoFiles();
        const RunResult run = s.run({"--steps", std::to_string(s.steps()), "--snap", s.snap(s.steps() + 1, "map.png")});
        EXPECT_TRUE(run.traced("Read files:")) << golden;
        EXPECT_TRUE(run.traced("Reading complete.")) << golden;
        EXPECT_TRUE(run.traced("  Total number of places read: 2")) << golden;
        EXPECT_TRUE(golden::matches(golden, run.snapshot("map.png")));
    }
}

TEST(FilesScenario, ReadAllWithAnotherExtensionReadsBothFilesOfItsBaseName) {
    Scenario s;
    s.writeFile("town.st", townStreetFile());
    s.writeFile("town.pl", kTownPlaces);
    readTown(s, "town.xyz").key('s').key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* line : {"town.ST", "Reading Streets...", "Street segments: 3", "Unique street names: 2",
                             "town.PL", "Reading Places...", "  Total number of places read: 2", "Street filename: TOWN.ST",
                             "Place filename: TOWN.PL", "Total number of places: 2"})
        EXPECT_TRUE(run.traced(line)) << line;
}

TEST(FilesScenario, ReadAllWithoutTheStreetFileStillReadsThePlaces) {
    Scenario s;
    s.writeFile("town.pl", kTownPlaces);
    readTown(s).key('s').key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_TRUE(run.traced("*** Can't find file: town.ST ***"));
    EXPECT_FALSE(run.traced("Reading Streets..."));
    EXPECT_TRUE(run.traced("  Total number of places read: 2"));
    EXPECT_TRUE(run.traced("No street file is in use."));
    EXPECT_TRUE(run.traced("Place filename: TOWN.PL"));
    // readAll read something: the Read files menu was left for the Files menu.
    EXPECT_NE(run.textsOfStep(s.steps() - 1).find("Status"), std::string::npos);
}

TEST(FilesScenario, ARouteForAnotherMapAnsweredNoLeavesTheRouteAlone) {
    Scenario s;
    s.writeFile("town.st", townStreetFile());
    s.writeFile("town.pl", kTownPlaces);
    s.writeFile("trip.rte", routeFile("C:\\MAPS\\OTHER.ST"));
    readTown(s);
    s.keys("rrn").keys("trip").key(Key::Enter).key('n');  // Read, Routes, no list; the name; do not continue
    s.key(Key::Esc).key('s').key(Key::Esc);                // back to the Files menu; Status
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_TRUE(run.traced("The route: [trip.RTE] was not created using street map: [TOWN.ST]."));
    EXPECT_TRUE(run.traced("Do you wish to continue anyway? "));
    EXPECT_FALSE(run.traced("Reading..."));
    EXPECT_FALSE(run.traced("Route for use with street map"));
    EXPECT_TRUE(run.traced("No route file is in use."));
}

TEST(FilesScenario, ARouteOfTheMapInUseIsReadAndTested) {
    Scenario s;
    s.writeFile("town.st", townStreetFile());
    s.writeFile("town.pl", kTownPlaces);
    s.writeFile("trip.rte", routeFile("a:\\maps\\Town.ST"));
    readTown(s);
    s.keys("rry").keys("trip").key(Key::Enter);  // Read, Routes, with the list; the name
    s.key(Key::Esc).key('s').key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_TRUE(run.traced(" --- Route File Directory for Street Map: [TOWN.ST] --- "));
    EXPECT_TRUE(run.traced("       trip.rte   (to the park)"));
    EXPECT_TRUE(run.traced("Reading complete. The new route is in memory."));
    EXPECT_TRUE(run.traced("Tests complete."));
    EXPECT_TRUE(run.traced("Route filename: TRIP.RTE (to the park)"));
    EXPECT_TRUE(run.traced("Route Nodes: 1"));
}

TEST(FilesScenario, UpdateWithNothingChangedWritesNothing) {
    Scenario s;
    s.writeFile("town.st", townStreetFile());
    s.writeFile("town.pl", kTownPlaces);
    readTown(s).key('u').key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_TRUE(run.traced("--- Update File(s) ---"));
    EXPECT_TRUE(run.traced("Street file update isn't necessary. Nothing has changed."));
    EXPECT_TRUE(run.traced("Place file update isn't necessary. Nothing has changed."));
    EXPECT_FALSE(run.traced("Writing"));
    EXPECT_EQ(fileText(s.dir() / "town.st"), townStreetFile());
    EXPECT_EQ(fileText(s.dir() / "town.pl"), kTownPlaces);
}

TEST(FilesScenario, TheTemporaryDriveStaysWhenItIsTheSameOrMissing) {
    Scenario s;
    s.keys("ftc0").key(Key::Enter);   // "0": the default drive, already in use
    s.keys("tcc:").key(Key::Enter);   // the default drive by its letter
    s.keys("tcb").key(Key::Enter);    // a drive this machine lacks
    s.key('t').key(Key::Esc).key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_TRUE(run.traced("Old drive: [0=default],  Enter a new drive (a:,b:,c:,... or 0=default) : "));
    EXPECT_TRUE(run.traced("Can't use drive letter. <strike any key to continue>"));
    // The menu line shown last still names the default drive.
    std::string lastMenu;
    for (const TraceLine& line : run.trace)
        if (line.text.rfind("Temporary files use drive: ", 0) == 0) lastMenu = line.text;
    EXPECT_EQ(lastMenu, "Temporary files use drive: [0=default]  ");
}

TEST(FilesScenario, StatusAfterWritingTheStreetsUnderANewNameShowsTheOldName) {
    Scenario s;
    s.writeFile("town.st", townStreetFile());
    s.writeFile("town.pl", kTownPlaces);
    readTown(s);
    s.keys("ws").keys("new").key(Key::Enter).key(Key::Esc);  // Write, Streets, to NEW.ST
    s.key('s').key(Key::Esc);
    s.writeDemoFiles();
    const RunResult run = s.run({"--steps", std::to_string(s.steps() + 1)});
    EXPECT_TRUE(run.traced("Writing complete."));
    EXPECT_TRUE(fs::exists(s.dir() / "new.ST"));
    EXPECT_TRUE(run.traced("Street filename: TOWN.ST"));
    EXPECT_FALSE(run.traced("Street filename: NEW.ST"));
}

}  // namespace
}  // namespace scenario
