#include "pc/machine.h"

#include <gtest/gtest.h>
#include <png.h>

#include "pc_test_util.h"

namespace {

pc::Options fastHeadless(std::vector<pc::KeyPress> keys = {}) {
    pc::Options o;
    o.headless = true;
    o.fast = true;
    o.keys = std::move(keys);
    return o;
}

// Part of a program's delay: for each tick, read the count and wait until it changes.
void waitTicks(pc::Machine& m, int n) {
    for (int i = 0; i < n; ++i) {
        // Testing for a change, not for a larger value, keeps the wait right when the 16-bit count
        // wraps from FFFFh to 0.
        uint16_t start = m.ticksLow();
        while (m.ticksLow() == start) {
        }
    }
}

TEST(VirtualClock, AWaitOfNTicksAdvancesTheCountByN) {
    for (int n : {1, 2, 5, 91}) {
        pc::Machine m(fastHeadless());
        uint32_t before = m.ticks();
        waitTicks(m, n);
        EXPECT_EQ(m.ticks() - before, static_cast<uint32_t>(n)) << n;
    }
    // Polling for a target count reaches it one tick a poll at most.
    pc::Machine m(fastHeadless());
    uint32_t start = m.ticks();
    int reads = 0;
    while (m.ticks() - start < 18) ++reads;
    EXPECT_LE(reads, 2 * 18);
    EXPECT_EQ(m.peekTicks() - start, 18u);
}

// A long fast run passes 2^32 ticks: the count the BIOS shows starts again
// at 0 and the delays and key waits keep going.
TEST(VirtualClock, KeepsCountingPastTheLastTickOfThirtyTwoBits) {
    pc::Machine m(fastHeadless({{0xFFFFFFF0u, 0x1C, 0x0D}, {0xFFFFFFFFu, 0x01, 0x1B}}));
    EXPECT_EQ(m.readKey(), 0x1C0D);
    EXPECT_EQ(m.peekTicks(), 0xFFFFFFF0u);
    waitTicks(m, 40);
    EXPECT_EQ(m.peekTicks(), 0x18u);
    // The key due before the turn is waiting by now.
    EXPECT_TRUE(m.keyWaiting());
    EXPECT_EQ(m.readKey(), 0x011B);
}

TEST(VirtualClock, AnEmptyKeyTestLetsOneMillisecondPass) {
    pc::Machine m(fastHeadless());
    for (int i = 0; i < 54; ++i) EXPECT_FALSE(m.keyWaiting());
    EXPECT_EQ(m.peekTicks(), 0u);  // 54 ms: still tick 0 (one tick is 54.9 ms)
    EXPECT_FALSE(m.keyWaiting());
    EXPECT_EQ(m.peekTicks(), 1u);
}

TEST(Keyboard, InjectedKeysArriveAtTheirTicks) {
    auto a = *pc::keyFromName("a");
    auto up = *pc::keyFromName("up");
    pc::Machine m(fastHeadless({{5, a.first, a.second}, {5, up.first, up.second}, {40, 0x01, 0x1B}}));
    // A program waiting for a key by polling reaches the next injected one.
    long polls = 0;
    while (!m.keyWaiting()) ++polls;
    EXPECT_EQ(m.peekTicks(), 5u);
    EXPECT_GT(polls, 0);
    // A key is one word, scan code in the high byte and character in the low one: 1Eh and 61h make
    // 1E61h. The arrow has no character, so its low byte is 0.
    EXPECT_EQ(m.readKey(), 0x1E61);
    EXPECT_EQ(m.readKey(), 0x4800);
    // A blocking read skips the virtual clock to the next key.
    EXPECT_EQ(m.readKey(), 0x011B);
    EXPECT_EQ(m.peekTicks(), 40u);
    EXPECT_FALSE(m.closeRequested());
    // No key is left to come: the wait ends with ESC instead of hanging.
    EXPECT_EQ(m.readKey(), 0x011B);
    // The injected ESC above returned the same word, so only this flag tells a closing program
    // from a pressed key.
    EXPECT_TRUE(m.closeRequested());
}

TEST(Keyboard, AClosedWindowIsAnEscOrACloseRequestTheProgramAnswers) {
    const auto a = *pc::keyFromName("a");
    const std::vector<pc::KeyPress> keys = {{5, 0, 0, true}, {9, a.first, a.second}};
    {
        // By default the close is a real ESC, and the machine is closed.
        pc::Machine m(fastHeadless(keys));
        EXPECT_EQ(m.readKey(), 0x011B);
        EXPECT_TRUE(m.closeRequested());
        EXPECT_FALSE(m.closeRequestWaiting());
    }
    {
        // Answered by the program: a request that comes before the keys
        // after it, and is taken once; then the machine runs on.
        pc::Machine m(fastHeadless(keys));
        m.answerCloseRequests();
        EXPECT_FALSE(m.waitForKeyOrClose());
        EXPECT_EQ(m.peekTicks(), 5u);
        EXPECT_TRUE(m.closeRequestWaiting());
        EXPECT_FALSE(m.keyWaiting()) << "a close request is no key";
        EXPECT_TRUE(m.takeCloseRequest());
        EXPECT_FALSE(m.takeCloseRequest());
        EXPECT_TRUE(m.waitForKeyOrClose());
        EXPECT_EQ(m.readKey(), 0x1E61);
        EXPECT_FALSE(m.closeRequested());
        // No key left to come: closed, as without close requests.
        EXPECT_FALSE(m.waitForKeyOrClose());
        EXPECT_TRUE(m.closeRequested());
    }
}

TEST(Keyboard, FlushQueueCapacityAndConsoleInput) {
    pc::Machine m(fastHeadless({{1000, 0x1E, 'a'}}));
    for (int i = 0; i < 20; ++i) m.pushKey(0x02, '1');
    int queued = 0;
    while (m.keyWaiting() && queued < 100) {
        m.readKey();
        ++queued;
    }
    // The queue holds 15 keys; five of the 20 pushed are lost.
    EXPECT_EQ(queued, 15);

    m.pushKey(0x02, '1');
    m.pushKey(0x03, '2');
    m.flushKeyboard();
    EXPECT_FALSE(m.keyWaiting());

    // Extended keys come through DOS as 0 and then the scan code.
    EXPECT_EQ(m.directConsoleInput(), -1);
    m.pushKey(0x3B, 0);
    m.pushKey(0x1C, 0x0D);
    // One key takes two reads here. The second half, 3Bh, must come before the Enter already
    // queued behind it.
    EXPECT_EQ(m.readCharNoEcho(), 0);
    EXPECT_EQ(m.readCharNoEcho(), 0x3B);
    EXPECT_EQ(m.directConsoleInput(), 0x0D);
}

TEST(Keyboard, ScanCodesOfNamedKeys) {
    struct Case {
        const char* name;
        uint8_t scan, ch;
    } cases[] = {
        {"esc", 0x01, 0x1B},    {"enter", 0x1C, 0x0D}, {"space", 0x39, ' '},   {"backspace", 0x0E, 0x08},
        {"tab", 0x0F, 0x09},    {"up", 0x48, 0},       {"down", 0x50, 0},      {"left", 0x4B, 0},
        {"right", 0x4D, 0},     {"home", 0x47, 0},     {"end", 0x4F, 0},       {"pgup", 0x49, 0},
        {"pgdn", 0x51, 0},      {"ins", 0x52, 0},      {"del", 0x53, 0},       {"f1", 0x3B, 0},
        {"F5", 0x3F, 0},        {"f10", 0x44, 0},      {"ctrl-left", 0x73, 0}, {"ctrl-right", 0x74, 0},
        {"ctrl-home", 0x77, 0}, {"ctrl-end", 0x75, 0}, {"a", 0x1E, 'a'},       {"A", 0x1E, 'A'},
        {"8", 0x09, '8'},       {"?", 0x35, '?'},      {":", 0x27, ':'},       {"comma", 0x33, ','},
        {"COMMA", 0x33, ','},
    };
    for (const auto& c : cases) {
        auto key = pc::keyFromName(c.name);
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(key->first, c.scan) << c.name;
        EXPECT_EQ(key->second, c.ch) << c.name;
    }
    for (const char* bad : {"", "f0", "f11", "escape", "ctrl-up", "\x80"}) EXPECT_FALSE(pc::keyFromName(bad)) << bad;
}

TEST(Mouse, TheInteractiveEditionsDriverCountsPressesAndMovements) {
    pc::Options o = fastHeadless({{5000, 0x01, 0x1B}});
    EXPECT_EQ(pc::Machine(o).mouse.reset(), 0);  // the demonstration edition: no driver
    o.interactive = true;
    o.mouse = false;
    EXPECT_FALSE(pc::Machine(o).mouseVectorSet());
    o.mouse = true;
    // A click quicker than any poll (down and up in one tick), then the
    // pointer pushed past the frame's corner with both buttons down.
    o.pointer = {{10, 100, 50, 1}, {10, 100, 50, 0}, {20, 900, -5, 3}};
    pc::Machine m(o);
    EXPECT_EQ(m.mouse.reset(), 0xFFFF);
    EXPECT_FALSE(m.waitForKeyOrClose(true));  // the mouse has news, no key
    EXPECT_EQ(m.peekTicks(), 10u);
    EXPECT_TRUE(m.mouse.takeMoved());
    const pc::Mouse::Status click = m.mouse.takePresses(pc::kLeftButton);
    EXPECT_EQ(click.buttons, 1);  // one press
    EXPECT_EQ(click.x, 100);
    EXPECT_EQ(click.y, 50);
    EXPECT_EQ(m.mouse.takePresses(pc::kLeftButton).buttons, 0);
    EXPECT_FALSE(m.mouse.hasNews());
    EXPECT_FALSE(m.waitForKeyOrClose(true));
    EXPECT_EQ(m.mouse.status().x, 639);
    EXPECT_EQ(m.mouse.status().y, 0);
    EXPECT_EQ(m.mouse.status().buttons, 3);
    EXPECT_EQ(m.mouse.takePresses(pc::kRightButton).buttons, 1);
    EXPECT_EQ(m.mouse.takePresses(pc::kLeftButton).buttons, 1);
    EXPECT_TRUE(m.mouse.takeMoved());
    EXPECT_TRUE(m.waitForKeyOrClose(true));  // then the key
}

TEST(Console, WritesThroughTheTeletype) {
    pc::Machine m(fastHeadless());
    EXPECT_EQ(m.video.mode(), pc::kModeText80);
    m.consoleWrite("ab\ncd");
    EXPECT_EQ(m.video.b800[0], 'a');
    // Two bytes a cell put row 1 at byte 160. The c stands in column 0 although the text has no
    // carriage return, so a lone line feed returns the column too.
    EXPECT_EQ(m.video.b800[80 * 2], 'c');
    EXPECT_EQ(m.video.cursorRow(), 1);
    EXPECT_EQ(m.video.cursorCol(), 2);
}

TEST(HostHooks, TraceLinesAndSnapshots) {
    pc_test::TempDir dir;
    pc::Options o = fastHeadless();
    o.trace = dir.path / "trace.txt";
    o.snapDir = dir.path;
    {
        pc::Machine m(o);
        m.setTraceStep(12);
        waitTicks(m, 3);
        m.traceText(24, 0, "Hello\tworld");
        m.traceText(1, 0, "\nA:\\X\r\nend");  // one line: breaks and backslashes escaped
        m.video.setMode(pc::kModeEga640);
        m.video.writePixel(1, 1, 14);
        m.snapToDir();
        m.snapToDir();
        EXPECT_TRUE(m.writeSnapshot(dir.path / "shot.png"));
        EXPECT_FALSE(m.writeSnapshot(dir.path / "no-such-dir" / "shot.png"));
    }
    EXPECT_EQ(pc_test::readFile(dir.path / "trace.txt"),
              "12\t3\t24\t0\tHello\tworld\n12\t3\t1\t0\t\\nA:\\\\X\\r\\nend\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path / "001.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "002.png"));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir.path / "shot.png").c_str()));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 350u);
    EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP) << "an indexed image";
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(rgb[(640 + 1) * 3], 0xFF);
    EXPECT_EQ(rgb[(640 + 1) * 3 + 1], 0xFF);
    EXPECT_EQ(rgb[(640 + 1) * 3 + 2], 0x55);
    EXPECT_EQ(rgb[0], 0);
}

TEST(Machine, DirAndPrinterOptionsReachDos) {
    pc_test::TempDir dir;
    pc_test::writeFile(dir.path / "tv-demo.key", "k");
    pc::Options o = fastHeadless();
    o.dir = dir.path;
    o.printer = dir.path / "lpt.out";
    pc::Machine m(o);
    // DOS keeps handles 0 to 4 for its standard devices, so an opened file gets 5 or more. The
    // upper-case name must find the lower-case file.
    EXPECT_GE(m.dos.open("TV-DEMO.KEY", pc::OpenMode::Read), 5);
    EXPECT_EQ(m.printer.printByte('p'), 0x90);
    EXPECT_EQ(pc_test::readFile(dir.path / "lpt.out"), "p");
}

TEST(Machine, ACgaOnlyMachineRefusesOnlyTheEgaMode) {
    pc::Options o = fastHeadless();
    o.cgaOnly = true;
    pc::Machine m(o);
    EXPECT_FALSE(m.video.setMode(pc::kModeEga640));
    EXPECT_EQ(m.video.mode(), pc::kModeText80);
    EXPECT_TRUE(m.video.setMode(pc::kModeCga640));
    EXPECT_TRUE(m.video.setMode(pc::kModeText80));
    EXPECT_TRUE(pc::Machine(fastHeadless()).video.setMode(pc::kModeEga640));
}

}  // namespace
