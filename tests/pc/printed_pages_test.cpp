#include "pc/printed_pages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "pc/bios_fonts.h"
#include "support/golden_compare.h"
#include "support/temp_dir.h"

namespace pc {
namespace {

using golden::Image;

void send(PrintedPages& pages, const std::string& bytes) {
    for (const char c : bytes) pages.receive(uint8_t(c));
}

// The rows of the page that have ink, as runs [first, last].
std::vector<std::pair<int, int>> inkedRows(const Image& page) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < page.height; ++y) {
        bool ink = false;
        for (int x = 0; x < page.width && !ink; ++x) ink = page.rgb[size_t(y * page.width + x)] != 0xFFFFFF;
        if (!ink) continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t at(const Image& page, int x, int y) { return page.rgb[size_t(y * page.width + x)] & 0xFF; }

TEST(PrintedPages, TextLinesFollowTheLineSpacingAndAFormFeedStartsAPage) {
    tolvane::test::TempDir dir;
    {
        PrintedPages pages(dir.path);
        send(pages, "AB\r\n");  // 1/6 inch after a reset
        send(pages,
             "\x1b"
             "3"
             "\x48"
             "C\r\n");  // 72/216 inch
        send(pages,
             "\x1b"
             "A"
             "\x0c"
             "E\r\n\f");  // 12/72 inch, then a form feed
        send(pages, "D");
        EXPECT_EQ(pages.written().size(), 1u);  // the first sheet is out at the form feed
    }
    Image first, second;
    ASSERT_TRUE(golden::readPng(dir.path / "page-001.png", first));
    ASSERT_TRUE(golden::readPng(dir.path / "page-002.png", second));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "page-003.png"));
    // Both pages bound in one PDF, a page each, the same file every time.
    const std::string pdf = readFile(dir.path / "printout.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    EXPECT_LT(pdf.size(), 200000u);
    EXPECT_EQ(first.width, 14 * 240);
    EXPECT_EQ(first.height, 11 * 240);

    // Lines at 0, 1/6 and 1/6 + 1/3 inch (40 and 120 pixels); the letters
    // use the pins of glyph rows 0 to 6, 1/72 inch apart, each dot reaching
    // 1.5 pixels round its centre.
    using Runs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(inkedRows(first), (Runs{{0, 21}, {39, 61}, {119, 141}}));
    EXPECT_EQ(inkedRows(second), (Runs{{0, 21}}));

    // "A" of the PC font, 10 characters an inch: each set bit is a dark dot
    // (columns 1/120 inch apart, rows 1/72 inch), row 7 of the glyph is blank.
    const int left = PrintedPages::kLeftMargin;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            if (kBiosFont8x8['A' * 8 + row] & (0x80 >> col)) {
                EXPECT_LT(at(first, left + 2 * col, row * 10 / 3), 60u) << row << "," << col;
            }
        }
    for (int x = left - 3; x < left + 24; ++x) EXPECT_EQ(at(first, x, 23), 255u);
    // "B" starts 1/10 inch on: its left column is full from row 0 to 6.
    EXPECT_LT(at(first, left + 24, 0), 60u);
    EXPECT_LT(at(first, left + 24, 20), 60u);
}

TEST(PrintedPages, BitImageDensitiesSpaceTheirColumns) {
    tolvane::test::TempDir dir;
    {
        PrintedPages pages(dir.path);
        // Two columns of the top pin each, at 60, 120 and 240 dots an inch,
        // one line each.
        for (const char density : {'K', 'L', 'Z'})
            send(pages, std::string("\x1b") + density + std::string("\x02\x00\x80\x80\r\n", 6));
    }
    Image page;
    ASSERT_TRUE(golden::readPng(dir.path / "page-001.png", page));
    // The dark stretches of each line's pin row: dots 1/60 inch apart
    // stand apart, 1/120 and 1/240 inch apart they merge.
    auto stretches = [&](int y) {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < 100; ++x) {
            if (at(page, x, y) >= 128) continue;
            if (!runs.empty() && runs.back().second == x - 1)
                runs.back().second = x;
            else
                runs.emplace_back(x, x);
        }
        return runs;
    };
    using Runs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(stretches(0), (Runs{{47, 49}, {51, 53}}));
    EXPECT_EQ(stretches(40), (Runs{{47, 51}}));
    EXPECT_EQ(stretches(80), (Runs{{47, 50}}));
}

}  // namespace
}  // namespace pc
