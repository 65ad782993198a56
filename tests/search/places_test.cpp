/*
 * Plays the place commands on one small town with scripted keys and checks what they print, which
 * settings they leave and how the map picture ends up. A PlacesRig loads the town, opens the
 * window and draws the map; a test then queues keys, runs a command and asks scriptUsedUp whether
 * the whole script was read. Printed text is read back from a trace file that keeps growing while
 * the rig lives, so text from an earlier command is still found after a later one. Picture
 * comparisons leave out the rows below the map area, where prompts would disturb them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "display/map_view.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "search/place_display_command.h"
#include "search/place_search.h"
#include "search/places_command.h"
#include "support/ascii_map.h"
#include "support/golden_compare.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// A highway, two side streets and five places, drawn in a grid of 400
// world units from (5200, 5200); the window (5000, 5000)-(10000, 10000)
// shows rows 0 to 7 and columns 0 to 12. Three places are schools, Birch
// School far outside the window.
const test::AsciiMap& town() {
    // Built on first use and then shared by the tests; load takes it as const and fills the rig's
    // own map, so a test that changes its map does not disturb the next one.
    static const test::AsciiMap map = [] {
        test::AsciiMap m(R"(
            c                       B
      a-----+-----b
        A   |
            |   O
          H |
            |
            | T
      e-----d-----f
        )",
                         test::AsciiGrid{5200, 5200, 400, 400});
        m.street("ab", "Central Hwy", "0").street("cd", "Mill Rd").street("edf", "Lake St");
        // The order of these calls gives the place indices that the drawn lists below rely on: 0
        // Alder School, 1 Birch School, 2 City Hall, 3 Oak School, 4 Town Hall Park.
        m.place('A', "SCH", "Alder School");
        m.place('B', "sch", "Birch School");
        m.place('H', "GOV", "City Hall");
        m.place('O', "SCHL", "Oak School");
        m.place('T', "PARK", "Town Hall Park");
        return m;
    }();
    return map;
}

// A program with the town loaded and drawn once. The first redraw belongs to the set-up because
// tests take the picture, or start a command, straight after construction.
struct PlacesRig : ProgramFixture {
    explicit PlacesRig(AdapterKind adapter = AdapterKind::Ega, const std::function<void(pc::Options&)>& adjust = {})
        : ProgramFixture(adapter, [&](pc::Options& o) {
              // The trace path is set before adjust runs, so a test can add snapshots or a
              // printer, or replace the trace, and has the last word.
              o.trace = o.dir / "trace.txt";
              if (adjust) adjust(o);
          }) {
        // The order matters: the places and streets must be there before the type filter is
        // applied to them, and filter and window must both be set before the redraw that uses
        // them.
        town().load(*this);
        applyTypeFilter(map);
        plainPicture();
        window(5000, 5000, 10000, 10000);
        redraw_map(program);
    }
    std::string traced() const {
        // Flushes all open output streams, as text still sitting in a stdio buffer would be
        // missing from the file when it is read here.
        std::fflush(nullptr);
        std::ifstream in(dir.path / "trace.txt");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool traced(const std::string& text) const { return traced().find(text) != std::string::npos; }
    // The places that got a token at the last redraw.
    std::vector<int> drawnPlaces() const {
        std::vector<int> drawn;
        for (int i = 0; i < program.map.placeCount; ++i)
            if (program.map.places[i].notDrawn == 0) drawn.push_back(i);
        return drawn;
    }
    std::vector<uint8_t> picture() const {
        std::vector<uint8_t> frame;
        machine.video.indexedFrame(frame);
        // One byte a pixel and 640 a row: cutting the frame after row mapArea.bottom drops the
        // lines below the map, whose text differs from prompt to prompt.
        frame.resize(size_t(640) * (program.screen.mapArea.bottom + 1));
        return frame;
    }
};

// Type and name are each searched for the pattern anywhere inside, ignoring case, and only the
// field that the mode selects counts. "diner" is in the name but not in the type, "rest" is the
// type but not in the name, and both fail in the other mode.
TEST(PlaceSearch, TakingPartByModeAndPattern) {
    Place place;
    place.type.assign("ResT");
    place.name.assign("Lakeside Diner");
    EXPECT_TRUE(placeTakesPart(place, kShowAllPlaces, "zzz"));
    EXPECT_TRUE(placeTakesPart(place, 7, "zzz"));  // an unknown mode counts as all
    EXPECT_TRUE(placeTakesPart(place, kShowPlacesOfType, "res"));
    EXPECT_TRUE(placeTakesPart(place, kShowPlacesOfType, "ST"));
    EXPECT_FALSE(placeTakesPart(place, kShowPlacesOfType, "diner"));
    // The match may start inside a word and run over the space: "SIDE d" is found in "Lakeside
    // Diner".
    EXPECT_TRUE(placeTakesPart(place, kShowPlacesNamed, "SIDE d"));
    EXPECT_FALSE(placeTakesPart(place, kShowPlacesNamed, "rest"));
    EXPECT_TRUE(placeTakesPart(place, kShowPlacesNamed, ""));
}

// The keys of a case choose the list, give the pattern and answer 'n' to the display question. The
// lists by type and by name then return to the menu and need an ESC to leave it; the list of all
// places ends the command, so its script has none.
TEST(PlacesCommand, ListsOnlyMatchingPlacesInTheView) {
    struct Case {
        const char* name;
        const char* keys;
        const char* header;
        std::vector<const char*> listed;
    };
    const Case cases[] = {
        {"all on the screen",
         "a",
         "List of All Places (on the screen):",
         {"Alder School", "City Hall", "Oak School", "Town Hall Park"}},
        {"by type, either case", "tsc\rn\x1b", "List of Places by type <sc>:", {"Alder School", "Oak School"}},
        {"by name", "lhall\rn\x1b", "Place Name Search <hall>:", {"City Hall", "Town Hall Park"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacesRig rig;
        rig.keys(c.keys);
        if (c.keys[0] == 'a') rig.key('n');
        placesCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        const std::string text = rig.traced();
        EXPECT_NE(text.find("----------"), std::string::npos);
        EXPECT_NE(text.find(c.header), std::string::npos);
        for (const char* place : c.listed) EXPECT_NE(text.find(place), std::string::npos) << place;
        int lines = 0;
        // Finding the expected names would not notice a place too many. Counting the places that
        // have a line of their own, tab, name and newline, makes the list exact.
        for (int i = 0; i < rig.program.map.placeCount; ++i)
            if (text.find("\t" + rig.program.map.places[i].name.str() + "\n") != std::string::npos) ++lines;
        EXPECT_EQ(lines, int(c.listed.size()));
        EXPECT_EQ(text.find("Birch School"), std::string::npos);  // outside the view
        EXPECT_NE(text.find("Do you want to display the places found?"), std::string::npos);
    }
}

TEST(PlacesCommand, NothingFoundGoesBackToTheMenu) {
    // "zz" is in no type of the town. "Birch" is a real name, but its place lies outside the
    // window, so the search by name finds nothing either.
    for (const char* keys : {"tzz\r\x1b", "lBirch\r\x1b"}) {
        SCOPED_TRACE(keys);
        PlacesRig rig;
        rig.keys(keys);
        placesCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_TRUE(rig.traced("*** Nothing Found ***"));
        // With no places found there is no display question, which is why the scripts hold only
        // the ESC for the menu and no answer.
        EXPECT_FALSE(rig.traced("Do you want to display"));
    }
    // "A" leaves the command even when nothing was found.
    PlacesRig rig;
    // A window east of the whole town, so that even the list of all places is empty.
    rig.program.view = MapView{20000, 5000, 25000, 10000};
    redraw_map(rig.program);
    rig.key('A');
    placesCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_TRUE(rig.traced("*** Nothing Found ***"));
    // An empty type or name goes back to the list.
    PlacesRig empty;
    // Enter on the empty type goes back to the list, the first ESC leaves the name entry in the
    // same way, and the second ESC leaves the command. No search ran, so no separator line was
    // printed.
    empty.keys("t\rl\x1b\x1b");
    placesCommand(empty.program);
    EXPECT_TRUE(empty.scriptUsedUp());
    EXPECT_FALSE(empty.traced("----------"));
}

// The token chosen for the found places is borrowed: mode, pattern, shape, size and colour must be
// back at their earlier values whether or not the screen is saved. Only the kept map image depends
// on the answer.
TEST(PlacesCommand, FoundPlacesShownWithTheirOwnTokenThenTheSettingsComeBack) {
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "not saved");
        PlacesRig rig;
        const std::vector<uint8_t> regular = rig.picture();
        // Type "sch", display them, token: plus, large, white; save?
        rig.keys("tsch\ry").keys("+37").key(save ? 'y' : 'n');
        placesCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_TRUE(rig.traced("--- Found: 2 place(s) --- Do you want to save the screen?"));
        const Settings& s = rig.program.settings;
        EXPECT_EQ(s.placeDisplayMode, kShowAllPlaces);
        EXPECT_EQ(s.placeTokenShape, kTokenTriangle);
        EXPECT_EQ(s.placeTokenSize, 1);
        EXPECT_EQ(s.placeTokenColour, 14);
        EXPECT_TRUE(s.placePattern.empty());
        // Puts the kept map image on the screen, so the comparison shows what the answer stored
        // and not what the command last drew. After 'n' it is the regular map at once; after 'y'
        // it needs a redraw with the restored settings.
        restore_map_image(rig.program.screen);
        if (save) {
            // The plus tokens stand over the regular picture until the next redraw.
            EXPECT_NE(rig.picture(), regular);
            redraw_map(rig.program);
        }
        EXPECT_EQ(rig.picture(), regular);
    }
}

TEST(PlacesCommand, ListByNameAsksOnlyToSave) {
    PlacesRig rig;
    // A box takes one answer more than a plus sign: Enter here, where the golden test below
    // answers 'y' for a solid one. Size 1 and colour 7 follow, then 'n' to saving.
    rig.keys("lschool\ry").keys("b\r17").key('n');
    placesCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_TRUE(rig.traced("\tDo you want to save the screen?"));
    EXPECT_FALSE(rig.traced("--- Found:"));
}

TEST(PlacesCommand, HelpAndEscReturnTheMap) {
    PlacesRig rig;
    const std::vector<uint8_t> regular = rig.picture();
    rig.keys("h\x1b");
    placesCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_TRUE(rig.traced(" Help file: places.hlp cannot be found."));
    // Compared without a call to restore_map_image, so the command itself has to put the map back
    // under its menu and help message.
    EXPECT_EQ(rig.picture(), regular);
}

TEST(PlacesCommand, PrintPlaceNamesKeptOrNot) {
    for (const bool keep : {true, false}) {
        PlacesRig rig;
        // Names are switched off and the map drawn again to get a picture without them. The names
        // drawn by 'p' may then differ from it in the kept image only if the answer was 'y'.
        rig.program.settings.printPlaceNames = false;
        redraw_map(rig.program);
        const std::vector<uint8_t> plain = rig.picture();
        rig.key('p').key(keep ? 'y' : 'n');
        placesCommand(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_TRUE(rig.traced("Do you want to save the names? "));
        restore_map_image(rig.program.screen);
        EXPECT_EQ(rig.picture() != plain, keep);
    }
}

TEST(MoveToPlace, StepsThroughTheMatchesCentringOnThoseOutsideTheView) {
    PlacesRig rig;
    // A copy, since the search moves the program's own view.
    const MapView start = rig.program.view;
    // "school": Alder (in view), Birch (outside), Oak (outside once the
    // view was moved to Birch).
    rig.keys("nschool\r");
    // One key for each of the three matches. Any key but ESC continues, and after the last match
    // the command ends without going back to the menu, so no ESC follows.
    rig.key(Key::Enter).key(' ').key('x');
    placesCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    for (const char* name : {"Alder School", "Birch School", "Oak School"})
        EXPECT_TRUE(rig.traced(std::string(name) + "  <Continue> or <ESC to stop>")) << name;
    const Program& p = rig.program;
    // (The cursor itself is the script's again once the next key is read.)
    EXPECT_NE(p.view.x1, start.x1);
    const WorldPoint oak = town().at('O');
    EXPECT_TRUE(point_in_view(p.view, oak.x, oak.y));
    // Being in view is not enough to show that the map moved for Oak School; the exact middle of
    // the window is.
    EXPECT_EQ((p.view.x1 + p.view.x2) / 2, oak.x);  // centred on Oak School
}

TEST(MoveToPlace, EscStopsAtThePlaceShownWithItsBoxRemoved) {
    PlacesRig rig;
    rig.keys("nschool\r");
    // The space passes Alder School and ESC stops at Birch School, so the window must stay there
    // and Oak School must never be announced.
    rig.key(' ').key(Key::Esc);
    placesCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    const Program& p = rig.program;
    EXPECT_EQ((p.view.x1 + p.view.x2) / 2, town().at('B').x);  // centred on Birch School
    EXPECT_FALSE(rig.traced("Oak School  <Continue>"));
    const std::vector<uint8_t> shown = rig.picture();
    // If the box were still on the screen, putting back the kept map image would wipe it and
    // change the picture. Equal pictures before and after mean that it was already gone.
    restore_map_image(rig.program.screen);
    EXPECT_EQ(rig.picture(), shown);
}

TEST(MoveToPlace, BoxAroundThePlaceWhileItWaits) {
    std::filesystem::path snap;
    // Steps count the keys asked for: 'c' is 1, Enter is 2, and 3 is the ESC, so the snapshot is
    // taken while the box is waiting. The path is assigned during construction, so snap has to be
    // declared before the rig.
    PlacesRig rig(AdapterKind::Ega, [&](pc::Options& o) { o.snaps = {{3, snap = o.dir / "box.png"}}; });
    rig.keys("c\r").key(Key::Esc);  // Alder School is the first name with a "c"
    moveToPlace(rig.program);
    golden::Image boxed, plain;
    ASSERT_TRUE(golden::readPng(snap, boxed));
    // Taken after the command has ended and removed its box, which gives the same map to compare
    // with.
    plain = golden::frameOf(rig.machine.video);
    int16_t sx = town().at('A').x, sy = town().at('A').y;
    // Converts sx and sy in place, from world units to pixels.
    world_to_screen(rig.program.view, sx, sy);
    // Only the box differs from the map: inside 11 pixels of the place.
    int changed = 0, outside = 0;
    for (int y = 0; y <= rig.program.screen.mapArea.bottom; ++y)
        for (int x = 0; x < 640; ++x) {
            if (boxed.rgb[size_t(y) * 640 + x] == plain.rgb[size_t(y) * 640 + x]) continue;
            ++changed;
            if (std::abs(x - sx) > 11 || std::abs(y - sy) > 11) ++outside;
        }
    // The bound works out at 120 pixels, three quarters of the 160 in four sides of 20 pixels, two
    // lines thick.
    EXPECT_GT(changed, 4 * 20 * 3 / 2);  // two lines of colour on each side, less the crossings
    EXPECT_EQ(outside, 0);
}

TEST(MoveToPlace, NothingFoundAndTheCopiesToPrinterAndFile) {
    test::TempDir out;
    const auto printed = out.path / "printer.out";
    PlacesRig rig(AdapterKind::Ega, [&](pc::Options& o) { o.printer = printed; });
    rig.program.settings.printer = true;
    rig.program.settings.fileSend = true;
    // The first run finds nothing and the second has a single match; each needs one key after the
    // name. The first message is checked in the trace only, since the expected printer text has
    // just the heading, twice.
    rig.keys("zzz\r").key(Key::Enter);
    moveToPlace(rig.program);
    rig.keys("Oak\r").key(Key::Enter);
    moveToPlace(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_TRUE(rig.traced("Nothing found on the map. <strike any key to continue>"));
    std::ifstream in(printed);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "----------\nMove to a Place (Search) <zzz>:\nMove to a Place (Search) <zzz>:\n"
              "----------\nMove to a Place (Search) <Oak>:\nOak School  <Continue> or <ESC to stop>\n");
    std::ifstream sent(rig.dir.path / "tolvane.txt");
    std::ostringstream sentText;
    sentText << sent.rdbuf();
    // The copy in the file ends the line with a space before the newline, unlike the printed one.
    EXPECT_NE(sentText.str().find("Oak School  <Continue> or <ESC to stop> \n"), std::string::npos);
    // An empty name asks nothing more.
    rig.key(Key::Enter);
    moveToPlace(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
}

TEST(PlaceDisplaySetup, FourModesInTheNextRedraw) {
    struct Case {
        const char* name;
        const char* keys;
        bool shown;
        int mode;
        std::vector<int> drawn;
    };
    // Each mode with its token: plus sign, size 1, colour 7, then the "Ok" key.
    const Case cases[] = {
        {"all", "a+17 ", true, kShowAllPlaces, {0, 2, 3, 4}},
        {"one type", "bsch\r+17 ", true, kShowPlacesOfType, {0, 3}},
        {"name match", "chall\r+17 ", true, kShowPlacesNamed, {2, 4}},
        {"none", "d", false, kShowAllPlaces, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacesRig rig;
        rig.keys(c.keys);
        placeDisplaySetup(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        const Settings& s = rig.program.settings;
        EXPECT_EQ(s.placesShown, c.shown);
        EXPECT_EQ(s.placeDisplayMode, c.mode);
        if (c.shown) {
            EXPECT_EQ(s.placeTokenShape, kTokenPlus);
            EXPECT_EQ(s.placeTokenColour, 7);
            EXPECT_TRUE(rig.traced("Ok - The new token is ready to use.  <strike any key to continue>"));
        }
        // The drawn flags still date from the rig's own redraw until the map is drawn with the new
        // settings.
        redraw_map(rig.program);
        EXPECT_EQ(rig.drawnPlaces(), c.drawn);
    }
}

TEST(PlaceDisplaySetup, TypeIsCutAndEmptyAnswersGoBack) {
    PlacesRig rig;
    rig.keys("b\rc\r");      // empty type, empty name: the list again
    // The last two letters must be swallowed by the entry; otherwise they would be taken as
    // answers to the token questions.
    rig.keys("bschoolx\r");  // at most 5 characters: "schoo"
    rig.key(Key::Esc);       // ESC at the token shape: the mode is set all the same
    rig.key(' ');
    placeDisplaySetup(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_EQ(rig.program.settings.placePattern.view(), "schoo");
    EXPECT_EQ(rig.program.settings.placeDisplayMode, kShowPlacesOfType);
}

TEST(PlaceDisplaySetup, PrintNamesSwitchedTwiceComesBack) {
    PlacesRig rig;
    // The second key answers the message that reports the new state. The rig starts with names on,
    // so the first run switches them off and the second, given in upper case, on again.
    rig.keys("p ");
    placeDisplaySetup(rig.program);
    EXPECT_FALSE(rig.program.settings.printPlaceNames);
    EXPECT_TRUE(rig.traced("Print names set [OFF].   <strike any key to continue>"));
    rig.keys("P ");
    placeDisplaySetup(rig.program);
    EXPECT_TRUE(rig.program.settings.printPlaceNames);
    EXPECT_TRUE(rig.traced("Print names set [ON].   <strike any key to continue>"));
    // Printed by the second run: its menu shows the state that the first run left.
    EXPECT_TRUE(rig.traced("P. Print place names [OFF] "));
    EXPECT_TRUE(rig.scriptUsedUp());
}

// One place type shown with another token: the schools as large solid
// boxes, every other place left out.
TEST(Goldens, OnePlaceTypeWithAnotherToken) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        PlacesRig rig(adapter);
        rig.keys("bsch\r").keys("by3");
        // The colour is asked for on the EGA only. On the CGA this key would be taken by the next
        // prompt and the script would no longer fit.
        if (adapter == AdapterKind::Ega) rig.key('c');
        rig.key(' ');
        placeDisplaySetup(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        redraw_map(rig.program);
        EXPECT_TRUE(golden::screenMatches(rig.machine.video,
                                          adapter == AdapterKind::Ega ? "places_one_type_ega" : "places_one_type_cga"));
    }
}

}  // namespace
}  // namespace tolvane
