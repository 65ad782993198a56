#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "support/ascii_map.h"
#include "support/golden_compare.h"
#include "support/program_fixture.h"
#include "ui/print_map_command.h"
#include "ui/screen_dump.h"

namespace tolvane {
namespace {

using test::ProgramFixture;
using Bytes = std::vector<uint8_t>;

Bytes contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A small town drawn on the screen and saved, with a printer attached.
struct PrintRig : ProgramFixture {
    // `trace`: where the strings written on the text grid go (none when empty).
    explicit PrintRig(AdapterKind adapter, const std::filesystem::path& trace = {})
        : ProgramFixture(adapter, [this, trace](pc::Options& o) {
              o.printer = printed();
              if (!trace.empty()) o.trace = trace;
          }) {
        test::AsciiMap m(R"(
            a-------b
            |        \
            c---d----e
        )");
        m.street("ab", "North St").street("cde", "Low Rd", "0").street("ac", "West Ln").street("be", "Bend");
        m.place('d', "park", "Mill Park");
        m.load(*this);
        window(9800, 9900, 10900, 10300);
        redraw_map(program);
    }
    std::filesystem::path printed() { return dir.path / "printer.out"; }
};

// The stream a printer must get for a screen, worked out from the pixels
// of a snapshot alone: reset, 8/72-inch spacing, then one band of 8 screen
// columns a line (two lines in the large size), right band first; in each
// column byte pixel x + 7 is the top pin.
Bytes expectedStream(const pc::Video& video, bool ega, bool large) {
    std::vector<uint8_t> frame;
    video.indexedFrame(frame);
    const int rows = ega ? 350 : 200, columns = ega ? 700 : 800, repeat = ega ? 2 : 4;
    auto lit = [&](int x, int y) { return frame[size_t(y * 640 + x)] != 0; };
    Bytes out = {0x1B, '@', 0x1B, 'A', 8};
    for (int x = 632; x >= 0; x -= 8) {
        for (int half = 0; half < (large ? 2 : 1); ++half) {
            out.insert(out.end(),
                       {'\r', '\n', 0x1B, uint8_t(large ? 'K' : 'L'), uint8_t(columns & 0xFF), uint8_t(columns >> 8)});
            for (int y = 0; y < rows; ++y) {
                uint8_t column = 0;
                if (!large) {
                    for (int i = 0; i < 8; ++i)
                        if (lit(x + i, y)) column |= uint8_t(1 << i);
                } else {
                    const int first = half == 0 ? x + 4 : x;  // the upper half: pixels x+4..x+7
                    for (int j = 0; j < 4; ++j)
                        if (lit(first + j, y)) column |= uint8_t(3 << (2 * j));
                }
                out.insert(out.end(), size_t(repeat), column);
            }
        }
    }
    return out;
}

TEST(PrintMap, TheStreamMatchesTheScreenOnBothAdaptersInBothSizes) {
    struct Case {
        AdapterKind adapter;
        KeyCode size;
        size_t lineBytes, linesPerBand;
    };
    for (const Case c : {Case{AdapterKind::Cga, '1', 806, 1}, Case{AdapterKind::Cga, '2', 806, 2},
                         Case{AdapterKind::Ega, '1', 706, 1}, Case{AdapterKind::Ega, '2', 706, 2}}) {
        SCOPED_TRACE(testing::Message() << (c.adapter == AdapterKind::Ega ? "EGA " : "CGA ") << char(c.size));
        PrintRig rig(c.adapter);
        rig.map.MapTitle.assign("Mill Town");
        rig.key(c.size).key('n').key('y');
        printMapCommand(rig.program, 0);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.rowTrimmed(24), "Mill Town");  // the title is part of the picture
        const Bytes stream = contents(rig.printed());
        EXPECT_EQ(stream.size(), 5 + 80 * c.linesPerBand * c.lineBytes);
        EXPECT_TRUE(stream == expectedStream(rig.machine.video, c.adapter == AdapterKind::Ega, c.size == '2'));
    }
}

TEST(PrintMap, FromTheRouteTheRouteIsPrintedOverTheMap) {
    // CGA leaves the printed picture on the screen, route and all.
    auto printed = [](int routeFlag) {
        PrintRig rig(AdapterKind::Cga);
        Route& route = rig.map.route;
        route.slots[0] = RouteNode{10000, 10200, -1, {}};
        route.slots[1] = RouteNode{10400, 10200, 1, {}};
        route.slots[2] = RouteNode{10800, 10200, 1, {}};
        route.count = 3;
        rig.key('1').key('n').key('y');
        printMapCommand(rig.program, routeFlag);
        const Bytes stream = contents(rig.printed());
        EXPECT_TRUE(stream == expectedStream(rig.machine.video, false, false));
        return stream;
    };
    EXPECT_NE(printed(1), printed(0));
}

TEST(PrintMap, ANotReadyPrinterIsReportedAndNothingIsSent) {
    ProgramFixture rig;  // no printer
    rig.key('1');
    printMapCommand(rig.program, 0);
    EXPECT_EQ(rig.rowTrimmed(24), "Printer is not ON (or attached correctly).  <strike any key to continue>");
    EXPECT_EQ(rig.program.input.script.position, 0);  // no question was asked
}

TEST(PrintMap, OnlyOneOrTwoChooseTheSizeAndOnlyYStarts) {
    PrintRig rig(AdapterKind::Ega);
    rig.key('3').key(Key::Esc).key('x').key('1').key('n').key(Key::Esc);
    printMapCommand(rig.program, 0);
    EXPECT_TRUE(rig.scriptUsedUp());
    EXPECT_FALSE(std::filesystem::exists(rig.printed()));
}

TEST(PrintMap, TheTitleQuestion) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;  // after the size; then "n" at the start question
        const char* title;
    };
    const std::vector<Case> cases = {
        {"No keeps it", {'n'}, "Old Town"},
        {"a new title", {'y', 'N', 'e', 'w', Key::Enter}, "New"},
        {"Enter alone empties it", {'y', Key::Enter}, ""},
        {"ESC keeps it", {'y', 'N', 'e', Key::Esc}, "Old Town"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintRig rig(AdapterKind::Cga);
        rig.map.MapTitle.assign("Old Town");
        rig.key('2');
        for (const KeyCode k : c.keys) rig.key(k);
        rig.key('n');
        printMapCommand(rig.program, 0);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.map.MapTitle.view(), c.title);
    }
}

TEST(PrintMap, ALongTitleIsCutToTheStatusLineSoThePictureNeverScrolls) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        PrintRig rig(adapter);
        const std::string title = std::string(60, 'T') + std::string(29, 'U');  // 89 characters
        rig.map.MapTitle.assign(title);
        rig.key('1').key('n').key('y');
        restore_map_image(rig.program.screen);
        std::vector<uint8_t> map;
        rig.machine.video.indexedFrame(map);
        printMapCommand(rig.program, 0);
        std::vector<uint8_t> printedScreen;
        rig.machine.video.indexedFrame(printedScreen);
        const size_t mapPixels = size_t(adapter == AdapterKind::Ega ? 336 : 192) * 640;
        EXPECT_TRUE(std::equal(map.begin(), map.begin() + long(mapPixels), printedScreen.begin()));
        EXPECT_EQ(rig.rowTrimmed(24), title.substr(0, 79));
        EXPECT_EQ(rig.map.MapTitle.view(), title);  // kept whole
    }
}

TEST(PrintMap, TheTitleQuestionShowsAsMuchOfALongTitleAsANewOneMayHave) {
    test::TempDir traces;
    {
        PrintRig rig(AdapterKind::Ega, traces.path / "trace.txt");
        rig.map.MapTitle.assign(std::string(60, 'T') + std::string(29, 'U'));
        rig.key('1').key('n').key(Key::Esc);
        printMapCommand(rig.program, 0);
    }
    std::ifstream in(traces.path / "trace.txt");
    const std::string trace((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(trace.find("\tTitle:[" + std::string(50, 'T') + "] Change it?  \n"), std::string::npos) << trace;
}

TEST(ScreenDump, EscapeEndsTheDumpAtOnceAndAnErrorStopsOnlyTheCurrentLine) {
    PrintRig rig(AdapterKind::Cga);
    Bytes sent;
    int polls = 0;
    // ESC at the 450th row polled: two bands of 200 rows are sent, the third is not.
    const bool completed = dumpScreen(
        rig.program.screen, false,
        [&](uint8_t b) {
            sent.push_back(b);
            return uint8_t(0x90);
        },
        [&] { return ++polls == 450; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(sent.size(), 5u + 2 * 806);

    // The printer fails at the 100th byte of the second band's line and is
    // back for the third: that line stops there, the others are whole.
    const Bytes whole = expectedStream(rig.machine.video, false, false);
    sent.clear();
    const size_t failing = 5 + 806 + 99;
    EXPECT_TRUE(dumpScreen(
        rig.program.screen, false,
        [&](uint8_t b) {
            sent.push_back(b);
            return uint8_t(sent.size() == failing + 1 ? 0x28 : 0x90);
        },
        [] { return false; }));
    Bytes expected(whole.begin(), whole.begin() + long(failing + 1));
    expected.insert(expected.end(), whole.begin() + 5 + 2 * 806, whole.end());
    EXPECT_TRUE(sent == expected);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// What the printer puts on paper for a small printout (one page) and a
// large one (two pages, the picture running on over the perforation).
TEST(PrintedMap, SmallAndLargePrintoutsOnPaper) {
    struct Case {
        AdapterKind adapter;
        KeyCode size;
        std::vector<std::string> goldens;
    };
    for (const Case& c : {Case{AdapterKind::Ega, '1', {"printout_small_ega"}},
                          Case{AdapterKind::Cga, '2', {"printout_large_cga_1", "printout_large_cga_2"}}}) {
        test::TempDir paper;
        {
            ProgramFixture rig(c.adapter, [&](pc::Options& o) { o.printerPages = paper.path; });
            test::AsciiMap m(R"(
                a-------b
                |        \
                c---d----e
            )");
            m.street("ab", "North St").street("cde", "Low Rd", "0").street("ac", "West Ln").street("be", "Bend");
            m.place('d', "park", "Mill Park");
            m.load(rig);
            rig.window(9800, 9900, 10900, 10300);
            redraw_map(rig.program);
            rig.map.MapTitle.assign("Mill Town, printed");
            rig.key(c.size).key('n').key('y');
            printMapCommand(rig.program, 0);
        }  // the last page comes out when the PC is switched off
        for (size_t i = 0; i < c.goldens.size(); ++i) {
            golden::Image page;
            char name[32];
            std::snprintf(name, sizeof name, "page-%03zu.png", i + 1);
            ASSERT_TRUE(golden::readPng(paper.path / name, page)) << name;
            EXPECT_TRUE(golden::matches(c.goldens[i], page));
        }
        EXPECT_FALSE(std::filesystem::exists(paper.path / ("page-00" + std::to_string(c.goldens.size() + 1) + ".png")));
    }
}

}  // namespace
}  // namespace tolvane
