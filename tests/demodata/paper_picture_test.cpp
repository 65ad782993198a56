// The printed page as a slide picture: the inked part turned clockwise
// (the title written upwards at the page's right comes to read along the
// foot) and shrunk into the picture, on black.
#include "lib/paper_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "pc/machine.h"
#include "support/golden_compare.h"
#include "support/temp_dir.h"

namespace {

TEST(PaperPicture, TurnsTheInkedPartClockwiseAndShrinksIt) {
    tolvane::test::TempDir dir;
    // A white page 400 x 300 with ink from (100, 50) to (299, 249): a
    // square whose top-left quarter is solid black, the rest white inside
    // a thin black outline.
    const int pw = 400, ph = 300;
    std::vector<uint32_t> page(size_t(pw) * ph, 0xFFFFFF);
    for (int y = 50; y < 250; ++y)
        for (int x = 100; x < 300; ++x) {
            const bool edge = x == 100 || x == 299 || y == 50 || y == 249;
            const bool quarter = x < 200 && y < 150;
            if (edge || quarter) page[size_t(y) * pw + x] = 0;
        }
    ASSERT_TRUE(pc::writePng(dir.path / "page-001.png", pw, ph, page));
    ASSERT_TRUE(demodata::paperPicture(dir.path / "page-001.png", dir.path / "out.png", 140, 100));

    golden::Image out;
    ASSERT_TRUE(golden::readPng(dir.path / "out.png", out));
    ASSERT_EQ(out.width, 140);
    ASSERT_EQ(out.height, 100);
    auto grey = [&](int x, int y) { return out.rgb[size_t(y) * out.width + x] & 0xFF; };
    // The inked square with its margin of 40 is 280 across: shrunk to 100
    // high, centred in 140, it spans columns 20..119.
    EXPECT_EQ(grey(5, 50), 0u) << "black beside the paper";
    EXPECT_GT(grey(22, 2), 200u) << "paper in the margin";
    // Turned clockwise, the page's top-left quarter lies at the top right.
    EXPECT_LT(grey(95, 30), 40u) << "the black quarter at the top right";
    EXPECT_GT(grey(45, 30), 200u) << "white at the top left";
    EXPECT_GT(grey(45, 70), 200u) << "white at the bottom left";
    EXPECT_GT(grey(95, 70), 200u) << "white at the bottom right";
}

TEST(PaperPicture, NoPageOrABlankPageIsNoPicture) {
    tolvane::test::TempDir dir;
    EXPECT_FALSE(demodata::paperPicture(dir.path / "page-001.png", dir.path / "out.png", 140, 100));
    ASSERT_TRUE(pc::writePng(dir.path / "blank.png", 50, 40, std::vector<uint32_t>(50 * 40, 0xFFFFFF)));
    EXPECT_FALSE(demodata::paperPicture(dir.path / "blank.png", dir.path / "out.png", 140, 100));
}

}  // namespace
