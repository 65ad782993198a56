// Golden pictures of menu text written with attributes on both adapters:
// plain words, a highlighted word, a plain message; and the golden
// comparison helper itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/video_layer.h"
#include "support/golden_compare.h"
#include "video_fixture.h"

namespace tolvane {
namespace {

using test::ScreenFixture;

class VideoGolden : public testing::TestWithParam<AdapterKind> {};

TEST_P(VideoGolden, HighlightedMenuLine) {
    ScreenFixture f(GetParam());
    Screen& s = f.screen;
    // A few map pixels under the text rows show what the cells cover.
    for (int y = s.ega() ? 300 : 170; y < (s.ega() ? 350 : 200); y += 3) fill_span(s, 0, s.ega() ? 639 : 319, y, 1);
    set_text_cursor(s, 22, 2);
    write_text_attr(s, "Plain message in attribute 7", 7);
    set_text_cursor(s, 24, 0);
    write_text_attr(s, "Main: |", 1);
    write_text_attr(s, "Streets ", -1);
    write_text_attr(s, "|Places |Route |Quit ", 1);
    set_text_cursor(s, 23, 40);
    write_text_attr(s, " Colour 4 on 2 ", 2 * 16 + 4);
    EXPECT_TRUE(golden::screenMatches(f.video(), std::string("video_text_attr_") + (s.ega() ? "ega" : "cga")));
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, VideoGolden, testing::Values(AdapterKind::Cga, AdapterKind::Ega),
                         [](const auto& info) { return std::string(info.param == AdapterKind::Ega ? "ega" : "cga"); });

// A changed pixel fails the comparison and leaves both images behind.
TEST(GoldenCompare, MismatchWritesActualAndDifferenceImages) {
    if (const char* update = std::getenv("TOLVANE_UPDATE_GOLDENS"); update && std::string(update) == "1")
        GTEST_SKIP() << "would overwrite the golden";
    golden::Image image;
    ASSERT_TRUE(golden::readPng(golden::goldenPath("video_text_attr_cga"), image));
    image.rgb[5] ^= 0xFFFFFF;
    const auto out = std::filesystem::path(TOLVANE_BINARY_DIR) / "golden-out";
    std::filesystem::remove(out / "video_text_attr_cga.actual.png");
    const testing::AssertionResult result = golden::matches("video_text_attr_cga", image);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("1 pixels differ"), std::string::npos) << result.message();
    golden::Image diff;
    ASSERT_TRUE(golden::readPng(out / "video_text_attr_cga.diff.png", diff));
    EXPECT_EQ(diff.rgb[5], 0xFF0000u);
    EXPECT_EQ(diff.rgb[6], (image.rgb[6] >> 2) & 0x3F3F3Fu);
    EXPECT_TRUE(std::filesystem::exists(out / "video_text_attr_cga.actual.png"));
}

}  // namespace
}  // namespace tolvane
