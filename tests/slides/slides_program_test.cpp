// The slide show program itself, run headless on the virtual clock in a
// fresh directory with text pages and a picture library of the test's own:
// what it shows (snapshots at every wait, the trace of its text), in which
// order, and how it ends.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

#include "helpers.h"
#include "pc/machine.h"
#include "slides/picture_library.h"
#include "slides/slide_show.h"

namespace {

using namespace slides_test;
using slides::Rgb;

const std::string kSlides = std::string(TOLVANE_BINARY_DIR) + "/bin/slides";

// The colour each picture is painted in: the background blue, slide n
// (1..10) EGA colour n + 2, none of them black like the text pages.
Rgb backgroundColour() { return egaColours()[1]; }
Rgb slideColour(int n) { return egaColours()[(n + 1) % 16 + 1]; }

struct TraceLine {
    int row = 0, col = 0;
    std::string text;
};

struct Outcome {
    int exitCode = -1;
    std::vector<fs::path> snapshots;
    std::vector<TraceLine> trace;
    // The traced texts in order, without the "strike any key..." prompts.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const TraceLine& t : trace)
            if (t.text != "strike any key...") out.push_back(t.text);
        return out;
    }
    int prompts() const {
        return static_cast<int>(
            std::ranges::count_if(trace, [](const TraceLine& t) { return t.text == "strike any key..."; }));
    }
};

class SlidesProgramTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        std::string pages = "text before the first page is not shown\n";
        for (int i = 0; i <= 10; ++i) pages += "*---\npage " + std::to_string(i) + "\n";
        writeText(dir / "tv-demo4.d1", pages);
        writeLibrary();
    }

    // demo00.pcx full screen, the slides full screen or cut to the part
    // the show leaves them beside the background; all in one palette.
    void writeLibrary(const std::string& leaveOut = "", const std::string& cutShort = "") {
        std::vector<Member> members;
        for (int n = 0; n <= 10; ++n) {
            char name[24];
            std::snprintf(name, sizeof name, "demo%02d.pcx", n);
            if (name == leaveOut) continue;
            Picture picture = solid(640, 350, backgroundColour());
            if (n > 0) {
                const slides::Slide& slide = slides::kSlideTable[n - 1];
                picture = solid(640 - slide.x, 350 - slide.y, slideColour(n));
            }
            Member member{slides::memberName(name), pcxInSharedPalette(picture)};
            if (name == cutShort) member.claimedLength = 1 << 20;  // beyond the end of the library
            members.push_back(member);
        }
        writeBytes(dir / "tv-demo4.d2", library(members));
    }

    std::vector<uint8_t> pcxInSharedPalette(const Picture& picture) {
        const fs::path palette = dir / "palette.ppm";
        if (!fs::exists(palette)) writePpm(palette, Picture{16, 1, egaColours()});
        return netpbmPcx(dir, picture, "-palette=" + shellQuoted(palette));
    }

    Outcome slides(const std::string& args, const std::string& keys) {
        const fs::path snaps = dir / "snaps", trace = dir / "trace.txt";
        fs::remove_all(snaps);
        fs::create_directories(snaps);
        std::string command = shellQuoted(kSlides) + " " + args + " --headless --fast --dir " + shellQuoted(dir) +
                              " --snap-dir " + shellQuoted(snaps) + " --trace " + shellQuoted(trace);
        if (!keys.empty()) command += " --keys " + keys;
        Outcome result;
        result.exitCode = run(command + " > " + shellQuoted(dir / "stdout.txt") + " 2>&1");
        for (const auto& entry : fs::directory_iterator(snaps)) result.snapshots.push_back(entry.path());
        std::ranges::sort(result.snapshots);
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string step, tick, row, col, text;
            std::getline(fields, step, '\t');
            std::getline(fields, tick, '\t');
            std::getline(fields, row, '\t');
            std::getline(fields, col, '\t');
            std::getline(fields, text);
            result.trace.push_back({std::stoi(row), std::stoi(col), text});
        }
        return result;
    }
};

// One key at each tick from 1 to count.
std::string keysAtTicks(int count, const std::string& key = "space") {
    std::string keys;
    for (int t = 1; t <= count; ++t) keys += (keys.empty() ? "" : ",") + std::to_string(t) + ":" + key;
    return keys;
}

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Png readPng(const fs::path& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Png png;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        ADD_FAILURE() << "cannot read " << file;
        return png;
    }
    image.format = PNG_FORMAT_RGB;
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    png.rgb.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr);
    return png;
}

// Slide n on the screen: its colour at the bottom right, and at the top
// left (below the prompt) the background's colour or its own.
void expectSlide(const fs::path& snapshot, int n) {
    SCOPED_TRACE(snapshot.filename().string() + " should show slide " + std::to_string(n));
    const Png png = readPng(snapshot);
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 350);
    EXPECT_EQ(png.at(639, 349), slideColour(n));
    EXPECT_EQ(png.at(20, 60), slides::kSlideTable[n - 1].background ? backgroundColour() : slideColour(n));
    EXPECT_EQ(png.at(250, 120), slideColour(n));
}

// Black, with the prompt lit in light red at the top left (a display left
// blanked by the palette writes would be all black).
void expectTextScreen(const fs::path& snapshot) {
    SCOPED_TRACE(snapshot.filename().string() + " should show a text screen");
    const Png png = readPng(snapshot);
    ASSERT_EQ(png.width, 640);
    EXPECT_EQ(png.at(639, 349), (Rgb{0, 0, 0}));
    EXPECT_EQ(png.at(250, 120), (Rgb{0, 0, 0}));
    int prompt = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 17 * 8; ++x) prompt += png.at(x, y) == egaColours()[12];
    EXPECT_GT(prompt, 100);
}

TEST_F(SlidesProgramTest, ShowsEachPageThenItsSlideAndEndsAfterTheLastPage) {
    const Outcome show = slides("", keysAtTicks(21));
    EXPECT_EQ(show.exitCode, 0);
    ASSERT_EQ(show.snapshots.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        if (i % 2 == 0)
            expectTextScreen(show.snapshots[i]);
        else
            expectSlide(show.snapshots[i], i / 2 + 1);
    }
    std::vector<std::string> expected = {"One moment please..."};
    for (int i = 0; i <= 10; ++i) expected.push_back("page " + std::to_string(i));
    EXPECT_EQ(show.texts(), expected);
    EXPECT_EQ(show.prompts(), 21);
    for (const TraceLine& t : show.trace) EXPECT_EQ(t.row, t.text == "strike any key..." ? 0 : 1) << t.text;
}

TEST_F(SlidesProgramTest, ScreensInsideAPageAndLongLinesInPieces) {
    const std::string l(79, 'L'), m(79, 'M'), n(12, 'N');
    writeText(dir / "tv-demo4.d1",
              "*---\r\nalpha\r\n\r\nbeta\twith tab\r\n---- second screen\r\n" + l + m + n + "\r\nomega\r\n*---\r\n");
    const Outcome show = slides("", "1:space,2:space,3:esc");
    EXPECT_EQ(show.exitCode, 1);
    ASSERT_EQ(show.snapshots.size(), 3u);
    expectTextScreen(show.snapshots[0]);
    expectTextScreen(show.snapshots[1]);
    expectSlide(show.snapshots[2], 1);
    struct Shown {
        int row;
        std::string text;
    };
    const std::vector<Shown> expected = {{1, "One moment please..."},
                                         {1, "alpha"},
                                         {2, " "},
                                         {3, "beta with tab"},
                                         {0, "strike any key..."},
                                         {1, "---- second screen"},
                                         {2, l},
                                         {3, m},
                                         {4, n},
                                         {5, "omega"},
                                         {0, "strike any key..."},
                                         {0, "strike any key..."}};
    ASSERT_EQ(show.trace.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(show.trace[i].text, expected[i].text) << i;
        EXPECT_EQ(show.trace[i].row, expected[i].row) << i;
        EXPECT_EQ(show.trace[i].col, 0) << i;
    }
}

TEST_F(SlidesProgramTest, PagesTheTextFileLacksShowNothing) {
    writeText(dir / "tv-demo4.d1", "*---\npage 0\n*---\npage 1\n");
    const Outcome show = slides("", keysAtTicks(21));
    EXPECT_EQ(show.exitCode, 0);
    EXPECT_EQ(show.snapshots.size(), 21u);
    EXPECT_EQ(show.texts(), (std::vector<std::string>{"One moment please...", "page 0", "page 1"}));
    EXPECT_EQ(show.prompts(), 21);
}

TEST_F(SlidesProgramTest, LoopModeInAnyLetterCaseShowsOnlyTheSlidesOverAndOver) {
    fs::remove(dir / "tv-demo4.d1");  // never looked for in loop mode
    for (const char* argument : {"LOOP", "Loop"}) {
        SCOPED_TRACE(argument);
        // The pauses begin at ticks 0, 91, 182 ...: ESC at 950 is read at
        // the end of the eleventh, which shows the first slide again.
        const Outcome show = slides(argument, "950:esc");
        EXPECT_EQ(show.exitCode, 1);
        ASSERT_EQ(show.snapshots.size(), 11u);
        for (int i = 0; i < 11; ++i) expectSlide(show.snapshots[i], i % 10 + 1);
        EXPECT_TRUE(show.trace.empty());
    }
}

TEST_F(SlidesProgramTest, TheLoopPauseIsNinetyOneTicksAndOtherKeysDoNotShortenIt) {
    // The pauses run 0..91, 91..182, 182..273: ESC at 182 is seen at the end
    // of the second, ESC at 183 only at the end of the third. "a" waits
    // through the first pause and is dropped after it; had it cut the first
    // pause short, the second would end at 96 and a third would begin.
    const struct {
        const char* keys;
        size_t slidesShown;
    } cases[] = {{"182:esc", 2}, {"183:esc", 3}, {"5:a,180:esc", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const Outcome show = slides("loop", c.keys);
        EXPECT_EQ(show.exitCode, 1);
        EXPECT_EQ(show.snapshots.size(), c.slidesShown);
    }
}

TEST_F(SlidesProgramTest, EveryFailureEndsWithItsMessageAndExitCodeOne) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* args;
        int keys;  // keys needed to reach the failure = waits before it
        const char* message;
    };
    const Case cases[] = {
        {"text file missing", [&] { fs::remove(dir / "tv-demo4.d1"); }, "", 0, slides::kNoTextFileMessage},
        {"an argument other than loop", [&] { fs::remove(dir / "tv-demo4.d1"); }, "loops", 0,
         slides::kNoTextFileMessage},
        {"text file unreadable",
         [&] {
             fs::remove(dir / "tv-demo4.d1");
             fs::create_symlink("/proc/self/mem", dir / "tv-demo4.d1");
         },
         "", 0, slides::kTextReadMessage},
        {"library missing", [&] { fs::remove(dir / "tv-demo4.d2"); }, "", 1, slides::kNoPictureMessage},
        {"not a library",
         [&] {
             auto bytes = readBytes(dir / "tv-demo4.d2");
             bytes[0] = 'q';
             writeBytes(dir / "tv-demo4.d2", bytes);
         },
         "", 1, slides::kNoPictureMessage},
        {"slide missing", [&] { writeLibrary("demo03.pcx"); }, "", 5, slides::kNoPictureMessage},
        {"background missing", [&] { writeLibrary("demo00.pcx"); }, "", 11, slides::kNoPictureMessage},
        {"slide cut short", [&] { writeLibrary("", "demo01.pcx"); }, "", 1, slides::kNoPictureMessage},
        {"slide missing in loop mode", [&] { writeLibrary("demo02.pcx"); }, "loop", 0, slides::kNoPictureMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.setUp();
        const Outcome show = slides(c.args, c.keys ? keysAtTicks(c.keys) : "");
        EXPECT_EQ(show.exitCode, 1);
        EXPECT_EQ(static_cast<int>(show.snapshots.size()), c.keys + (std::string(c.args) == "loop" ? 1 : 0));
        ASSERT_FALSE(show.trace.empty());
        EXPECT_EQ(show.trace.back().text, c.message);
        EXPECT_EQ(show.trace.back().row, 1);
    }
}

// A PC without an EGA cannot be had from the command line: the show runs
// in-process on a machine whose video BIOS refuses mode 10h.
TEST_F(SlidesProgramTest, WithoutAnEgaTheShowRefusesToStart) {
    for (const bool loopMode : {false, true}) {
        SCOPED_TRACE(loopMode ? "loop mode" : "normal run");
        pc::Options options;
        options.program = "slides";
        options.headless = options.fast = true;
        options.dir = dir;
        options.cgaOnly = true;
        pc::Machine machine(options);
        EXPECT_EQ(slides::SlideShow(machine, loopMode).run(), 1);
        EXPECT_EQ(machine.video.mode(), pc::kModeText80);
        auto row = [&](int r) {
            std::string text;
            for (int c = 0; c < 80; ++c) text += static_cast<char>(machine.video.b800[(r * 80 + c) * 2]);
            return text.substr(0, text.find_last_not_of(' ') + 1);
        };
        EXPECT_EQ(row(0), "");
        EXPECT_EQ(row(1), slides::kNoEgaMessage);
        EXPECT_EQ(row(2), "");
    }
}

}  // namespace
