// The tour compiler and printer: statements to records, the file layout,
// errors with their line, padding, and printing back to the same bytes.
#include "lib/keyscript.h"

#include <gtest/gtest.h>

namespace {

using demodata::compileTour;
using demodata::ScriptRecord;

struct LineCase {
    const char* source;
    std::vector<ScriptRecord> records;
};

class TourLines : public testing::TestWithParam<LineCase> {};

// Compares played, which holds the statements' records without padding, so the cases can list just
// what their source makes.
TEST_P(TourLines, CompileToRecords) {
    auto tour = compileTour(GetParam().source, "t");
    ASSERT_TRUE(tour.ok) << tour.error;
    EXPECT_EQ(tour.played, GetParam().records);
}

// Records carry the position left by the statement before; until one sets it, that is 10000,
// 10000. A glide divides the distance by its steps and drops the fraction: from 0, 0 to 10, -7 in
// 3 steps, step 1 is 10/3 = 3 and -7/3 = -2, step 2 is 20/3 = 6 and -14/3 = -4, and step 3 lands
// on the target. type makes one record a character; at, glide and pause make records with key 0.
INSTANTIATE_TEST_SUITE_P(
    Statements, TourLines,
    testing::Values(LineCase{"at 12000 9000\n", {{0, 12000, 9000}}}, LineCase{"key m\n", {{'m', 10000, 10000}}},
                    LineCase{"key enter esc space backspace tab\n",
                             {{0x0D, 10000, 10000},
                              {0x1B, 10000, 10000},
                              {0x20, 10000, 10000},
                              {0x08, 10000, 10000},
                              {0x09, 10000, 10000}}},
                    LineCase{"key up down left right home end pgup pgdn\n",
                             {{0x1E, 10000, 10000},
                              {0x1F, 10000, 10000},
                              {0x1D, 10000, 10000},
                              {0x1C, 10000, 10000},
                              {0xC8, 10000, 10000},
                              {0xC9, 10000, 10000},
                              {0xCA, 10000, 10000},
                              {0xCB, 10000, 10000}}},
                    LineCase{"key ctrl-home ctrl-end ins del ctrl-right ctrl-left f1 f10 0x01 0xff\n",
                             {{0xCC, 10000, 10000},
                              {0xCD, 10000, 10000},
                              {0xCE, 10000, 10000},
                              {0xCF, 10000, 10000},
                              {0xD0, 10000, 10000},
                              {0xD1, 10000, 10000},
                              {0xD2, 10000, 10000},
                              {0xDB, 10000, 10000},
                              {0x01, 10000, 10000},
                              {0xFF, 10000, 10000}}},
                    LineCase{"at 5 6\ntype a, b\n", {{0, 5, 6}, {'a', 5, 6}, {',', 5, 6}, {' ', 5, 6}, {'b', 5, 6}}},
                    LineCase{"at 0 0\nglide 10 -7 3\n", {{0, 0, 0}, {0, 3, -2}, {0, 6, -4}, {0, 10, -7}}},
                    LineCase{"at 1 2\npause 2\nrestart\n", {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0x03, 1, 2}}},
                    LineCase{"record # 300 -400\nkey $\n", {{'#', 300, -400}, {'$', 300, -400}}},
                    LineCase{"# a comment\n\n   # another\r\nat 32767 -32768\r\n", {{0, 32767, -32768}}}));

TEST(TourCompiler, ErrorsNameTheLine) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"at 1 2\njump 3\n", "t:2: unknown statement \"jump\""},
        {"key enter returns\n", "t:1: unknown key name \"returns\""},
        {"\n\nat 1\n", "t:3: expected \"at X Y\""},
        {"at 40000 1\n", "t:1: coordinates must be whole numbers from -32768 to 32767"},
        {"glide 1 2 0\n", "t:1: a count must be a whole number from 1 to 2000"},
        {"pause x\n", "t:1: a count must be a whole number from 1 to 2000"},
        {"type\n", "t:1: expected \"type TEXT\""},
        {"pause 1999\nat 1 1\nkey a b\n", "t:3: the tour needs more than 2000 records"},
    };
    for (const auto& c : cases) {
        auto tour = compileTour(c.source, "t");
        EXPECT_FALSE(tour.ok) << c.source;
        EXPECT_EQ(tour.error, c.error) << c.source;
        // A failed compile gives no partial file image.
        EXPECT_TRUE(tour.bytes.empty());
    }
}

TEST(TourCompiler, FillsExactlyTwoThousandRecords) {
    // The pauses take records 1 to 1999, and key q, the 2000th played, wraps round to record 0.
    auto tour = compileTour("pause 1999\nkey q\n", "t");
    ASSERT_TRUE(tour.ok) << tour.error;
    ASSERT_EQ(tour.bytes.size(), 10000u);
    // The last record played is file record 0.
    EXPECT_EQ(tour.bytes[0], 'q');
}

// A record is the key byte, then x and y as 16-bit values, low byte first: 300 is 0x012C, stored
// 2C 01, and -2 is stored FE FF. The at statement gives the second record, with key 0.
TEST(TourCompiler, FileLayoutAndPadding) {
    auto tour = compileTour("key a\nat 300 -2\nrestart\n", "t");
    ASSERT_TRUE(tour.ok) << tour.error;
    const std::vector<uint8_t>& b = tour.bytes;
    ASSERT_EQ(b.size(), 10000u);
    // Record 1 is played first: key a at the start-up cursor (10000 = 0x2710).
    EXPECT_EQ(
        std::vector<uint8_t>(b.begin() + 5, b.begin() + 20),
        (std::vector<uint8_t>{'a', 0x10, 0x27, 0x10, 0x27, 0, 0x2C, 0x01, 0xFE, 0xFF, 0x03, 0x2C, 0x01, 0xFE, 0xFF}));
    // Padding: pause records at the last position, through record 1999 and record 0.
    for (int r : {4, 1000, 1999, 0}) {
        // The tour's own records take 1 to 3, so 4 is the first padding record; 0 comes last
        // because it is played last.
        const auto at = static_cast<size_t>(r) * 5;
        EXPECT_EQ(std::vector<uint8_t>(b.begin() + at, b.begin() + at + 5),
                  (std::vector<uint8_t>{0, 0x2C, 0x01, 0xFE, 0xFF}))
            << "record " << r;
    }
}

TEST(TourPrinter, PrintedSourceCompilesToTheSameBytes) {
    // The list includes a tour with no statements and one whose final at is the 2000th record, so
    // both a file of padding alone and one without padding are printed.
    const char* tours[] = {
        "key a\ntype tv-demo\nkey enter esc\npause 6\nglide 14000 12000 8\nkey m\nkey r\n"
        "glide 14000 12000 3\nkey z + + -\nat 9000 7000\nkey z\nkey b w\ntype 8000\nkey enter\nrestart\n",
        "record 0x03 1 1\nat 5 5\nglide 6 5 4\nkey space # a b f3\ntype a b\nrecord 0xd0 -1 -1\n",
        "",
        "pause 1999\nat 1 2\n",
    };
    for (const char* t : tours) {
        auto first = compileTour(t, "t");
        ASSERT_TRUE(first.ok) << first.error;
        const std::string printed = demodata::printScript(first.bytes);
        auto again = compileTour(printed, "printed");
        ASSERT_TRUE(again.ok) << again.error << "\n" << printed;
        EXPECT_EQ(again.bytes, first.bytes) << printed;
    }
}

// The 24 records are key f 1, pause 2, type 7, enter and esc 2, glide 8, pause 3 and restart 1;
// the padding after restart is neither counted nor printed.
TEST(TourPrinter, ReadsAsTheTourWasWritten) {
    auto tour =
        compileTour("key f\npause 2\ntype tv-demo\nkey enter esc\nglide 14000 12000 8\npause 3\nrestart\n", "t");
    ASSERT_TRUE(tour.ok) << tour.error;
    EXPECT_EQ(
        demodata::printScript(tour.bytes),
        "# 24 of 2000 records\nkey f\npause 2\ntype tv-demo\nkey enter esc\nglide 14000 12000 8\npause 3\nrestart\n");
}

TEST(TourPrinter, AnyFileImagePrintsBackExactly) {
    // Arbitrary bytes: every key code and scattered coordinates.
    std::vector<uint8_t> image(10000);
    // A fixed seed, so each run tests the same image and a failure can be repeated.
    uint32_t seed = 12345;
    for (auto& byte : image) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are used because the low bits of such a generator repeat after short
        // cycles.
        byte = static_cast<uint8_t>(seed >> 16);
    }
    // Every third key becomes 0 while the coordinates stay, so the printer meets key 0 records
    // that jump about among the key codes.
    for (size_t r = 0; r < 2000; r += 3) image[r * 5] = 0;  // some pauses and moves
    auto again = compileTour(demodata::printScript(image), "printed");
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.bytes, image);
}

}  // namespace
