/*
 * Drives the Set Parameters list and the Setup Streets list reached from it with scripted keys,
 * then checks settings, street filter and screen. A switch may draw at once, cause a redraw or
 * wait for the next one, and the tests pin down which. SetRig tells these apart with a mark in the
 * saved picture, which a redraw wipes out but closing a list does not. Texts that have left the
 * screen when a command returns are looked up in a trace file, which is flushed before it is read.
 */
#include "ui/set_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "display/primitives.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "support/golden_compare.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// A program with its first settings and a few streets in the window.
struct SetRig : ProgramFixture {
    // Through adjust a test changes the machine's options, for instance to attach a printer, a
    // trace file or a snapshot.
    explicit SetRig(AdapterKind adapter = AdapterKind::Ega, const std::function<void(pc::Options&)>& adjust = {})
        : ProgramFixture(adapter, adjust) {
        window(5000, 5000, 10000, 10000);
        // The order matters: tests refer to the highway as segments[0] and to the side street as
        // segments[1].
        segment(5200, 6000, 9800, 6000, kHighway);
        segment(6000, 5200, 6000, 9800, kSideStreet);
        segment(5200, 9000, 9800, 8000, kDottedLine);
        // The filter carries showType over to the segments' shown state, so it has to run before
        // the map is drawn.
        applyTypeFilter(map);
        redraw_map(program);
    }
    // The map area's pixels (the status line left out).
    std::vector<uint8_t> picture() const {
        std::vector<uint8_t> frame;
        machine.video.indexedFrame(frame);
        frame.resize(size_t(640) * (program.screen.mapArea.bottom + 1));
        return frame;
    }
    // A line across the saved picture that only a redraw removes.
    void markPicture() {
        // Drawing alone is not enough: closing a list puts the saved picture back, and a line
        // missing from it would vanish without any redraw.
        fill_span(program.screen, 100, 300, 50, program.screen.colourTable[12]);
        save_map_image(program.screen);
    }
    // Compares pixel (200, 50), inside the mark, with the one right above it. This relies on the
    // map itself having the same colour at both spots.
    bool markShown() const { return picture()[size_t(640) * 50 + 200] != picture()[size_t(640) * 49 + 200]; }
};

TEST(SetParameters, SwitchesTakeEffectLater) {
    struct Case {
        const char* name;
        KeyCode key;
        bool Settings::*setting;
        bool before;
    };
    const Case cases[] = {
        {"Compass", 'c', &Settings::compass, true},
        {"Mile scale", 'M', &Settings::mileScale, true},
        {"File send", '&', &Settings::fileSend, false},
        {"Scroll", '-', &Settings::scroll, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRig rig;
        const std::vector<uint8_t> before = rig.picture();
        // An odd number of presses leaves the switch opposite to its first value, and using up all
        // of them shows that the list stays open after a switch.
        rig.key(c.key).key(c.key).key(c.key).key(Key::Esc);  // three switches
        setCommand(rig.program);
        EXPECT_EQ(rig.program.settings.*c.setting, !c.before);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.picture(), before);  // nothing drawn until the next redraw
    }
}

TEST(SetParameters, CompassAndMileScaleOffShowAtTheNextRedraw) {
    SetRig rig;
    const std::vector<uint8_t> withBoth = rig.picture();
    rig.key('c').key('m').key(Key::Esc);
    setCommand(rig.program);
    redraw_map(rig.program);
    const std::vector<uint8_t> without = rig.picture();
    EXPECT_NE(without, withBoth);
    // Set directly, not through the list: the same values must give the same picture again, pixel
    // for pixel.
    rig.program.settings.compass = rig.program.settings.mileScale = true;
    redraw_map(rig.program);
    EXPECT_EQ(rig.picture(), withBoth);
}

TEST(SetParameters, GridOnDrawsAtOnceAndOffRedraws) {
    SetRig rig;
    rig.markPicture();
    const std::vector<uint8_t> plain = rig.picture();
    rig.key('g').key(Key::Esc);
    setCommand(rig.program);
    EXPECT_TRUE(rig.program.settings.grid);
    EXPECT_TRUE(rig.markShown());  // drawn over the picture, no redraw
    const std::vector<uint8_t> gridded = rig.picture();
    EXPECT_NE(gridded, plain);
    // If the grid had been drawn on the screen only, putting the saved picture back would lose it.
    restore_map_image(rig.program.screen);
    EXPECT_EQ(rig.picture(), gridded);  // and saved with it

    // A fresh redraw with the grid on gives the same streets and grid.
    rig.key('g').key(Key::Esc);
    // This 'g' finds the grid on and switches it off. The lines have to come off the picture, so
    // the map is redrawn and the mark goes with them.
    setCommand(rig.program);
    EXPECT_FALSE(rig.program.settings.grid);
    EXPECT_FALSE(rig.markShown());  // redrawn
    // plain was taken with the mark in it, so the mark must be put back before the two can match.
    rig.markPicture();
    EXPECT_EQ(rig.picture(), plain);
}

TEST(SetParameters, PrinterOnlyWhenReady) {
    {
        std::filesystem::path trace;
        SetRig rig(AdapterKind::Ega, [&](pc::Options& o) { o.trace = trace = o.dir / "trace.txt"; });  // no printer
        rig.key('*').key(Key::Esc);
        setCommand(rig.program);
        EXPECT_FALSE(rig.program.settings.printer);
        EXPECT_TRUE(rig.scriptUsedUp());  // the message has a timed wait
        // The rig is still alive, so trace text may still sit in a buffer; fflush(nullptr) writes
        // out every open C output stream before the file is read.
        std::fflush(nullptr);
        std::ifstream in(trace);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("Printer is not ON (or attached correctly). <strike any key to continue>"),
                  std::string::npos);
    }
    // Declared before the rig and so destroyed after it: the printer's file has its directory for
    // as long as the machine exists.
    test::TempDir out;
    SetRig rig(AdapterKind::Ega, [&](pc::Options& o) { o.printer = out.path / "printer.out"; });
    rig.key('*').key(Key::Esc);
    setCommand(rig.program);
    EXPECT_TRUE(rig.program.settings.printer);
    rig.key('*').key(Key::Esc);
    setCommand(rig.program);
    EXPECT_FALSE(rig.program.settings.printer);
}

TEST(SetParameters, ListTextsFollowTheSettings) {
    std::filesystem::path trace;
    SetRig rig(AdapterKind::Ega, [&](pc::Options& o) { o.trace = trace = o.dir / "trace.txt"; });
    rig.program.settings.grid = true;
    rig.program.settings.compass = false;
    // The trace keeps what was written before and after the switch, so one run yields both Compass
    // texts.
    rig.key(Key::Down).key(Key::Down).key(Key::Enter);  // Compass [OFF] becomes [ON]
    rig.key(Key::Esc);
    setCommand(rig.program);
    EXPECT_TRUE(rig.program.settings.compass);
    std::fflush(nullptr);
    std::ifstream in(trace);
    std::ostringstream text;
    text << in.rdbuf();
    // Each item padded to the width of the longest line (24).
    for (const char* item : {" --- Set Parameters --- ", "Street Parameters       ", "Place  Parameters       ",
                             "Compass [OFF]           ", "Compass [ON]            ", "Mile scale [ON]         ",
                             "*Printer [OFF]          ", "&File send [OFF]        ", "-Scroll [OFF]           ",
                             "Grid [ON]               ", "Help Information        ", "ESC -return to main menu"})
        EXPECT_NE(text.str().find(item), std::string::npos) << item;
}

TEST(SetParameters, SelectionStaysBetweenRoundsAndStartsAtTheTop) {
    SetRig rig;
    // Enter on "Mile scale" switches it; the next Enter switches it back.
    rig.key(Key::Down).key(Key::Down).key(Key::Down).key(Key::Enter).key(Key::Enter).key(Key::Esc);
    // Three steps down reach index 3, Mile scale. If the selection went back to the top after the
    // first switch, the second Enter would open Setup Streets and the mile scale would stay off.
    setCommand(rig.program);
    EXPECT_TRUE(rig.program.settings.mileScale);
    EXPECT_TRUE(rig.scriptUsedUp());
    // A new visit starts on the first item: Enter opens Setup Streets.
    rig.key(Key::Enter).key(Key::Esc);
    // One Esc is enough for both lists, because setCommand ends when Setup Streets does.
    setCommand(rig.program);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_EQ(rig.program.settings.mileScale, true);
}

// Pressing a street type's key leads to a redraw even if the type ends as it began, as with the
// side streets switched twice. Street names and their colour do not. In the third case 'P' turns
// the names on again, which opens the colour list, and that list takes the '9'.
TEST(SetupStreets, EscRedrawsOnlyWhenAStreetTypeChanged) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        bool redrawn;
    };
    const Case cases[] = {
        {"nothing", {Key::Esc}, false},
        {"street names off", {'p', Key::Esc}, false},
        {"street names off and on, colour chosen", {'p', 'P', '9', Key::Esc}, false},
        {"highways", {'h', Key::Esc}, true},
        {"side streets twice", {'s', 'S', Key::Esc}, true},
        {"borders", {'b', Key::Esc}, true},
        {"help", {Key::F1, Key::Esc}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRig rig;
        rig.markPicture();
        for (const KeyCode k : c.keys) rig.key(k);
        setupStreets(rig.program);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.markShown(), !c.redrawn);
    }
}

TEST(SetupStreets, SwitchesAndTheFilter) {
    SetRig rig;
    Settings& s = rig.program.settings;
    MapData& map = rig.program.map;
    s.streetNameColour = 9;
    // Hiding a type must reach the segments as well as the showType table. Switching the names off
    // leaves their colour at 9 for the next time they are on.
    rig.key('s').key('p').key(Key::Esc);
    setupStreets(rig.program);
    EXPECT_FALSE(map.showType[kSideStreet]);
    EXPECT_FALSE(map.segments[1].shown());
    EXPECT_TRUE(map.segments[0].shown());
    EXPECT_FALSE(s.printStreetNames);
    EXPECT_EQ(s.streetNameColour, 9);

    // On again: the colour list; ESC there keeps the colour.
    rig.key('p').key(Key::Esc).key(Key::Esc);
    setupStreets(rig.program);
    EXPECT_TRUE(s.printStreetNames);
    EXPECT_EQ(s.streetNameColour, 9);
    // The names are on, so the first 'p' switches them off and the second on again; only the
    // second opens the colour list, where 'c' chooses 12.
    rig.key('p').key('p').key('c').key(Key::Esc);
    setupStreets(rig.program);
    EXPECT_EQ(s.streetNameColour, 12);
}

TEST(SetupStreets, ListTextsFollowTheSwitches) {
    std::filesystem::path trace;
    SetRig rig(AdapterKind::Ega, [&](pc::Options& o) { o.trace = trace = o.dir / "trace.txt"; });
    // The list is drawn again after a switch, so the trace holds the texts of both states. The
    // search is exact, down to the capital that sets "Print Street names [OFF]" apart from "Print
    // street names [ON]".
    rig.key('p').key('s').key(Key::Esc);
    setupStreets(rig.program);
    std::fflush(nullptr);
    std::ifstream in(trace);
    std::ostringstream text;
    text << in.rdbuf();
    for (const char* item :
         {" --- Setup Streets ---", "Each time the screen is redrawn,", "these features will be displayed.",
          "Print street names [ON] ", "Print Street names [OFF] ", "Highways (type 0) [ON] ",
          "Side streets (type 1) [ON]  ", "Side streets (type 1) [OFF] ", "Borders (dotted lines) (type 2) [ON]  ",
          "F1  -help Information", "ESC"})
        EXPECT_NE(text.str().find(item), std::string::npos) << item;
}

TEST(SetupStreets, ReachedFromSetParametersWhichThenEnds) {
    SetRig rig;
    // The 's' picks Street Parameters; the 'h' already goes to the list which that opens.
    rig.key('s').key('h').key(Key::Esc);
    setCommand(rig.program);
    EXPECT_FALSE(rig.program.map.showType[kHighway]);
    EXPECT_TRUE(rig.scriptUsedUp());
}

// The list as the user sees it after switching the grid on: drawn again
// over the map with its new grid, "Grid [ON] " and the selection on it.
TEST(Goldens, SetParametersList) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        const char* name = adapter == AdapterKind::Ega ? "set_list_ega" : "set_list_cga";
        std::filesystem::path snap;
        // The snapshot has to be taken while setCommand runs, since the Esc that ends it also
        // takes the list off the map. The path is copied out for reading the image afterwards.
        SetRig rig(adapter, [&](pc::Options& o) { o.snaps = {{2, snap = o.dir / "snap.png"}}; });
        rig.key('g').key(Key::Esc);
        setCommand(rig.program);
        golden::Image image;
        // A snapshot that cannot be read ends the whole test here, before anything is compared and
        // without trying a further adapter.
        ASSERT_TRUE(golden::readPng(snap, image));
        EXPECT_TRUE(golden::matches(name, image));
    }
}

}  // namespace
}  // namespace tolvane
