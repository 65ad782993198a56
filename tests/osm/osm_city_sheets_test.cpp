// A real city too large for one map (Neubrandenburg, tests/osm/data/) cut
// into sheets by build/bin/osm_import --sheets, and every sheet opened in
// the interactive edition as a user opens it: the first from the command
// line, each further one with Files, Read, All and its name, all in one
// run of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "osm/sheets.h"
#include "osm_tool.h"
#include "pc/png.h"
#include "scenario/scenario.h"
#include "support/golden_compare.h"

namespace osmtest {
namespace {

const fs::path kCity = kSource / "tests/osm/data/neubrandenburg.osm.bz2";

// A sheet as its line of the index lists it.
struct IndexedSheet {
    std::string name, title;
    int segments = 0, names = 0, places = 0;
};

std::vector<IndexedSheet> readIndex(const fs::path& file) {
    std::istringstream in(readText(file));
    std::vector<IndexedSheet> sheets;
    std::string line;
    std::getline(in, line);  // the grid
    std::getline(in, line);  // the column heads
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        IndexedSheet s;
        std::string area;
        fields >> s.name >> area >> s.segments >> s.names >> s.places >> std::ws;
        std::getline(fields, s.title);
        if (fields.fail() && s.title.empty()) continue;
        sheets.push_back(s);
    }
    return sheets;
}

// The pixels of the map area (above the menu line, the compass's corner
// left out) in the colours streets are drawn in: white and light grey.
long streetPixels(const golden::Image& image) {
    long count = 0;
    for (int y = 0; y < image.height - 20; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (x > image.width - 100 && y < 70) continue;
            const uint32_t c = image.rgb[static_cast<size_t>(y) * image.width + x];
            count += c == 0xFFFFFF || c == 0xAAAAAA;
        }
    return count;
}

TEST(OsmCitySheets, EverySheetOpensInTheInteractiveEdition) {
    scenario::Scenario s;
    const ToolRun run = runImport(kCity, s.dir(), "nb", "--sheets");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("25 sheets in a grid of 5 x 5; index NB.TXT, picture NB.PNG"), std::string::npos) << run.out;
    const std::vector<IndexedSheet> sheets = readIndex(s.dir() / "NB.TXT");
    ASSERT_EQ(sheets.size(), 25u);
    EXPECT_EQ(sheets[0].name, "NB_A1");
    EXPECT_EQ(sheets[0].title, "NB A1 (E B1 S A2)");
    // The picture of the grid (looked at): each cell's name in yellow in
    // its top left corner, and nothing else yellow.
    const auto picture = pc::readPng(s.dir() / "NB.PNG");
    ASSERT_TRUE(picture);
    const int width = picture->width, height = picture->height;
    ASSERT_EQ(width, 800);
    ASSERT_NEAR(height, 800, 2) << "the city's shape";
    std::vector<long> yellow(25, 0);
    long strayYellow = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (picture->rgb[static_cast<size_t>(y) * width + x] != 0xFFFF00) continue;
            const int column = x * 5 / width, row = y * 5 / height;
            const bool corner = x - column * width / 5 < 80 && y - row * height / 5 < 50;
            (corner ? yellow[static_cast<size_t>(row * 5 + column)] : strayYellow) += 1;
        }
    for (size_t i = 0; i < yellow.size(); ++i) EXPECT_GT(yellow[i], 100) << sheets[i].name << ": its name";
    EXPECT_EQ(strayYellow, 0);

    // The first sheet from the command line: its name is typed for the
    // Read files menu ('a', the name, Enter), then Files; each further sheet
    // Read, All, its name, Enter, from the File commands menu the read
    // leaves open; ESC, Quit and Yes at the end. A key every 1000 ticks,
    // after the strike-any-key wait that ends each read (603 ticks).
    std::string keys;
    long tick = 0;
    const auto press = [&](const std::string& key) {
        tick += 1000;
        keys += (keys.empty() ? "" : ",") + std::to_string(tick) + ":" + key;
    };
    std::vector<long> readStep;  // the step at whose Enter each sheet is read
    long step = static_cast<long>(sheets[0].name.size()) + 2;
    readStep.push_back(step);
    press("f"), ++step;
    for (size_t i = 1; i < sheets.size(); ++i) {
        press("r"), press("a");
        for (char c : sheets[i].name) press(std::string(1, c));
        press("enter");
        step += static_cast<long>(sheets[i].name.size()) + 3;
        readStep.push_back(step);
    }
    press("esc"), press("q"), press("y");
    s.realKeys = keys;
    std::vector<std::string> options = {"--adapter", "ega", "--interactive", sheets[0].name};
    for (size_t i = 0; i < sheets.size(); ++i)
        options.insert(options.end(), {"--snap", s.snap(readStep[i] + 1, sheets[i].name + ".png")});
    const scenario::RunResult shown = s.run(options);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.last().text, "bye!");

    golden::Image before;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const IndexedSheet& sheet = sheets[i];
        std::vector<std::string> texts;
        for (const scenario::TraceLine& line : shown.trace)
            if (line.step == readStep[i]) texts.push_back(line.text);
        const auto has = [&](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        const std::string all = shown.textsOfStep(readStep[i]);
        EXPECT_TRUE(has(sheet.name + ".ST") && has(sheet.name + ".PL")) << sheet.name << ": " << all;
        EXPECT_TRUE(has("Street segments: " + std::to_string(sheet.segments))) << sheet.name << ": " << all;
        EXPECT_TRUE(has("Unique street names: " + std::to_string(sheet.names))) << sheet.name << ": " << all;
        EXPECT_TRUE(has("  Total number of places read: " + std::to_string(sheet.places))) << sheet.name << ": " << all;
        EXPECT_TRUE(has(sheet.title)) << sheet.name << ": the title of the index, " << sheet.title << ": " << all;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Reading complete."), 2) << sheet.name << ": " << all;
        EXPECT_EQ(all.find("***"), std::string::npos) << sheet.name << ": " << all;

        const golden::Image map = shown.snapshot(sheet.name + ".png");
        ASSERT_EQ(map.height, 350) << sheet.name;
        EXPECT_GT(streetPixels(map), 300) << sheet.name << ": the main map has its streets";
        EXPECT_NE(map.rgb, before.rgb) << sheet.name << ": drawn afresh";
        before = map;
    }
}

// More places than the largest grid's sheets hold: refused while the
// extract is read (the limit here below the small town's places mapped
// as nodes: a school, a bakery, a museum, a hospital ...).
TEST(OsmSheetsRead, MorePlacesThanAnyGridHoldsAreRefusedWhileRead) {
    osmimport::ImportOptions options;
    options.whole = true;
    EXPECT_EQ(osmimport::readSheetsExtract(kTownExtract.string(), options, {}, 1000).ways.size(),
              osmimport::readExtract(kTownExtract.string()).ways.size());
    try {
        (void)osmimport::readSheetsExtract(kTownExtract.string(), options, {}, 2);
        ADD_FAILURE() << "read";
    } catch (const osmimport::ImportError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("the extract has more than 2 places, more than 26 x 99 sheets hold.", 0),
                  0u)
            << e.what();
    }
    options.placeTypes = {"park"};
    EXPECT_NO_THROW((void)osmimport::readSheetsExtract(kTownExtract.string(), options, {}, 0))
        << "only the places of the types kept count";
}

}  // namespace
}  // namespace osmtest
