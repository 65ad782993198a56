// The search commands played on a small town: where they leave the cursor,
// what they count, and pictures of a found crossing and of Identify.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "display/redraw_ui.h"
#include "search/address_search_command.h"
#include "search/identify.h"
#include "search/identify_command.h"
#include "search/streets_command.h"
#include "support/ascii_map.h"
#include "support/golden_compare.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::AsciiMap;
using test::ProgramFixture;

// Main St runs east through b and d; Oak Ave crosses it at b, Elm St at d.
//   a       e
//   |       |
//   b-------d---f
//   |       |
//   c       g       P
AsciiMap town() {
    AsciiMap m(R"(
        a       e
        |       |
        b-------d---f
        |       |
        c       g       P
    )");
    m.street("bdf", "Main St").numbers(100, "E", 300, "E").zip("60601");  // 0 b-d, 1 d-f
    m.street("abc", "Oak Ave").numbers(200, "N", 200, "S").zip("60699");  // 2 a-b, 3 b-c
    m.street("edg", "Elm St").zip("61601");                               // 4 e-d, 5 d-g
    m.place('P', "SCHL", "Lincoln School");
    return m;
}

struct SearchRig {
    explicit SearchRig(AdapterKind adapter = AdapterKind::Ega, const std::function<void(pc::Options&)>& adjust = {})
        : f(adapter, adjust) {
        map.load(f);
        f.plainPicture();
        f.window(9800, 9800, 11800, 11300);
        redraw_map(f.program);
    }
    AsciiMap map = town();
    ProgramFixture f;
};

TEST(ZipSearch, CountsTheDrawnSegmentsThatMatch) {
    struct Case {
        const char* entry;
        int found;  // 0: "Zip code not found."
    };
    for (const Case& c : {Case{"606**", 4}, Case{"60601", 2}, Case{"*", 6}, Case{"61601", 2}, Case{"7", 0}}) {
        SearchRig rig;
        rig.f.keys(c.entry).key(Key::Enter).key('n');
        zip_code_search(rig.f.program);
        EXPECT_TRUE(rig.f.scriptUsedUp()) << c.entry;
        const std::string line = rig.f.rowTrimmed(24);
        if (c.found > 0)
            EXPECT_NE(line.find("Found " + std::to_string(c.found) + " street segments."), std::string::npos) << line;
        else
            EXPECT_EQ(line, "Zip code not found.   <strike any key>") << c.entry;
    }
}

TEST(ZipSearch, RecordsMissingFromAShortAddressFileCountAsNoZip) {
    SearchRig rig;
    std::filesystem::resize_file(rig.f.dir.path / "tv001.tmp", 2 * 20);  // records 0 and 1 only
    rig.f.keys(".").key(Key::Enter).key('n');
    zip_code_search(rig.f.program);
    EXPECT_NE(rig.f.rowTrimmed(24).find("Found 4 street segments."), std::string::npos) << rig.f.rowTrimmed(24);
}

// The key that answers a location brings its own cursor position with it,
// so the location shown is read back from the status line it leaves.
// At close zoom a street's far end lies hundreds of thousands of pixels
// away: the highlight is drawn from the part inside the window, so it
// passes through the street's points there.
TEST(ZipSearch, HighlightOfALongStreetAtCloseZoom) {
    ProgramFixture f;
    f.plainPicture();
    f.segment(10000, 10000, 30000, 30000, 1, "Long Rd");
    AddressRecord record;
    record.zip.assign("12345");
    ASSERT_TRUE(storeAddressRecord(f.files, f.dos, 0, record));
    f.window(10000, 10000, 10100, 10070);
    redraw_map(f.program);
    f.keys("12345").key(Key::Enter).key('n');
    zip_code_search(f.program);
    std::vector<uint8_t> frame;
    f.machine.video.indexedFrame(frame);
    const int colour = f.program.screen.colourTable[12];
    for (const int16_t w : {10010, 10030, 10050}) {
        int16_t sx = w, sy = w;
        world_to_screen(f.program.view, sx, sy);
        bool lit = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) lit |= frame[static_cast<size_t>((sy + dy) * 640 + sx + dx)] == colour;
        EXPECT_TRUE(lit) << "at " << w;
    }
}

// The frame round a street that runs past the window at close zoom is
// drawn from its visible part and kept inside the map area: the map's own
// frame beside it (column 639) is left as the redraw drew it.
TEST(NameSearch, FrameOfALongStreetStaysInsideTheMapArea) {
    test::TempDir out;
    const std::filesystem::path typed = out.path / "typed.png", shown = out.path / "shown.png";
    // Step 5 asks for the Enter (the map as drawn), step 6 for the key
    // that answers the group.
    ProgramFixture f(AdapterKind::Ega, [&](pc::Options& o) { o.snaps = {{5, typed}, {6, shown}}; });
    f.plainPicture();
    f.segment(0, 10050, 32000, 10050, 1, "Long Rd");
    f.window(10000, 10000, 10100, 10070);
    redraw_map(f.program);
    f.keys("long").key(Key::Enter).key(Key::Esc);
    street_name_search(f.program);
    golden::Image before, after;
    ASSERT_TRUE(golden::readPng(typed, before));
    ASSERT_TRUE(golden::readPng(shown, after));
    ASSERT_EQ(before.width, after.width);
    const int scale = before.width / 640;
    int framed = 0;
    for (int y = 0; y < 336; ++y) {
        const auto at = [&](const golden::Image& image, int x) {
            return image.rgb[static_cast<size_t>(y * scale * image.width + x * scale)];
        };
        EXPECT_EQ(at(after, 639), at(before, 639)) << y;
        framed += at(after, 638) != at(before, 638);
    }
    EXPECT_GT(framed, 0);  // the frame's right side is there, at the map area's edge
}

TEST(AddressSearch, ShowsEachHitInTurn) {
    SearchRig rig;
    // 150 E on Main St: on b-d (100..200) only.
    rig.f.keys("150").key(Key::Enter).key('e').key(Key::Enter).keys("main").key(Key::Enter).key(Key::Esc);
    addressSearch(rig.f.program);
    EXPECT_TRUE(rig.f.scriptUsedUp());
    EXPECT_EQ(rig.f.rowTrimmed(24), "Location (approximate):  150 E  Main St <Continue> or <ESC to stop>");
    // Continued past the only hit: the search ends without a word.
    rig.f.keys("150").key(Key::Enter).key('e').key(Key::Enter).keys("main").key(Key::Enter).key(' ');
    addressSearch(rig.f.program);
    EXPECT_EQ(rig.f.rowTrimmed(24), "Street Name Search - One moment please...");
    // Oak Ave runs through zero, 200 N at a to 200 S at c: 100 S lies on b-c.
    rig.f.keys("100").key(Key::Enter).key('s').key(Key::Enter).keys("oak").key(Key::Enter).key(Key::Esc);
    addressSearch(rig.f.program);
    EXPECT_TRUE(rig.f.scriptUsedUp());
    EXPECT_EQ(rig.f.rowTrimmed(24), "Location (approximate):  100 S  Oak Ave <Continue> or <ESC to stop>");
}

TEST(NameSearch, EscapeLeavesTheCursorOnTheGroupsFirstSegment) {
    SearchRig rig;
    rig.f.keys("st").key(Key::Enter).key(Key::Esc);  // Main St first, then Elm St
    street_name_search(rig.f.program);
    const WorldPoint b = rig.map.at('b'), d = rig.map.at('d');
    EXPECT_EQ(rig.f.view.cursor, (WorldPoint{static_cast<int16_t>((b.x + d.x) / 2), b.y}));
    rig.f.keys("st").key(Key::Enter).key(' ').key(Key::Esc);
    street_name_search(rig.f.program);
    const WorldPoint e = rig.map.at('e');
    EXPECT_EQ(rig.f.view.cursor, (WorldPoint{e.x, static_cast<int16_t>((e.y + d.y) / 2)}));
    EXPECT_TRUE(rig.f.scriptUsedUp());
}

TEST(IntersectionSearch, ACrossingOutsideTheWindowMovesTheMap) {
    SearchRig rig;
    rig.f.window(5000, 5000, 6000, 6000);
    redraw_map(rig.f.program);
    rig.f.keys("main").key(Key::Enter).keys("elm").key(Key::Enter).key(Key::Esc);
    street_intersection_search(rig.f.program);
    const WorldPoint d = rig.map.at('d');
    EXPECT_EQ(point_in_view(rig.f.program.view, d.x, d.y), 1);
    EXPECT_EQ(rig.f.rowTrimmed(24), "Intersect: [Main St] [Elm St]  <Continue> or <ESC>");
}

// An empty name is contained in every name: as the 2nd it stands for every
// other street, so each crossing of the 1st is shown; as the 1st it takes
// every street, and none is left for the 2nd.
TEST(IntersectionSearch, AnEmptyNameMatchesEveryName) {
    SearchRig rig;
    rig.f.keys("main").key(Key::Enter).key(Key::Enter).key(' ').key(' ').key(Key::Esc);
    street_intersection_search(rig.f.program);
    EXPECT_TRUE(rig.f.scriptUsedUp());
    EXPECT_EQ(rig.f.rowTrimmed(24), "Intersect: [Main St] [Elm St]  <Continue> or <ESC>");  // the third crossing

    rig.f.key(Key::Enter).keys("oak").key(Key::Enter).key('k');
    street_intersection_search(rig.f.program);
    EXPECT_TRUE(rig.f.scriptUsedUp());
    EXPECT_EQ(rig.f.rowTrimmed(24), "Street [oak] not found.  <strike any key>");
}

// ESC at a group leaves the map as it was drawn: no frame, no highlight.
TEST(NameSearch, EscapeRestoresThePicture) {
    SearchRig rig;
    std::vector<uint8_t> before, after;
    rig.f.machine.video.indexedFrame(before);
    rig.f.keys("main").key(Key::Enter).key(Key::Esc);
    street_name_search(rig.f.program);
    rig.f.machine.video.indexedFrame(after);
    const size_t mapBytes = 640 * 14 * 24;  // the rows above the status line
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + mapBytes, after.begin()));
}

// Near the right edge the dark strip under the label stops at the map
// area: the frame column beside it keeps its colour.
TEST(NameLabel, StripStaysInsideTheMapArea) {
    ProgramFixture f;
    Screen& screen = f.program.screen;
    MapView view{0, 0, 1000, 700, 0, 0, {980, 10}};
    normalize_view(view, AdapterKind::Ega);
    for (int y = 0; y < 20; ++y) fill_span(screen, 600, 639, y, 5);
    name_label(screen, view, {980, 10}, "Lincoln School", 2);
    std::vector<uint8_t> frame;
    f.machine.video.indexedFrame(frame);
    int cleared = 0;
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(frame[static_cast<size_t>(y * 640 + 639)], 5) << "row " << y;
        cleared += frame[static_cast<size_t>(y * 640 + 638)] != 5;
    }
    EXPECT_GT(cleared, 0);
}

const char* suffix(AdapterKind adapter) { return adapter == AdapterKind::Ega ? "ega" : "cga"; }

// The crossing of Main St and Oak Ave boxed, its names on the status line.
TEST(Goldens, IntersectionFound) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        std::filesystem::path snap;
        SearchRig rig(adapter, [&](pc::Options& o) { o.snaps = {{10, snap = o.dir / "snap.png"}}; });
        rig.f.keys("main").key(Key::Enter).keys("oak").key(Key::Enter).key(Key::Esc);
        street_intersection_search(rig.f.program);
        golden::Image image;
        ASSERT_TRUE(golden::readPng(snap, image));
        EXPECT_TRUE(golden::matches(std::string("search_intersection_") + suffix(adapter), image));
    }
}

// Identify on Oak Ave: the address line and the street's name label.
TEST(Goldens, IdentifyStreetLabel) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        std::filesystem::path snap;
        SearchRig rig(adapter, [&](pc::Options& o) { o.snaps = {{1, snap = o.dir / "snap.png"}}; });
        const WorldPoint a = rig.map.at('a');
        rig.f.view.cursor = {a.x, static_cast<int16_t>(a.y + 50)};
        rig.f.key(Key::Esc);
        identify(rig.f.program);
        EXPECT_TRUE(rig.f.scriptUsedUp());
        golden::Image image;
        ASSERT_TRUE(golden::readPng(snap, image));
        EXPECT_TRUE(golden::matches(std::string("search_identify_") + suffix(adapter), image));
    }
}

}  // namespace
}  // namespace tolvane
