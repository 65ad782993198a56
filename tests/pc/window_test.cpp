// The window under a real X server (Xvfb): what the window shows is the
// headless frame, scaled to 4:3 by whole steps; its keys and its closing
// reach the program as PC key strokes.
#include "pc/host/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc/machine.h"
#include "support/golden_compare.h"
#include "support/xvfb.h"
#include "x11_screenshot.h"

namespace {

// The machine's window, or null when it runs headless.
pc::Window* window(const pc::Machine& m) { return dynamic_cast<pc::Window*>(&m.host()); }

// Every test gets an X server of its own. The machines are locals of the test bodies, so they and
// their windows are gone before the fixture member that runs the server.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the bodies can rely on a
        // running server.
        if (!xvfb_.running()) GTEST_SKIP() << "Xvfb could not be started";
        // SDL reads these variables when its video starts, so they have to be set before a machine
        // is made. They stay set for the rest of the process.
        setenv("DISPLAY", xvfb_.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("WAYLAND_DISPLAY");
    }
    pc::Options windowOptions(int scale) {
        pc::Options o;
        o.fast = true;
        o.scale = scale;
        return o;
    }
    // A machine with its window open. A fresh Xvfb may refuse the first
    // connections while the machine is loaded, so try again for a while.
    std::unique_ptr<pc::Machine> openWindow(int scale) {
        // A machine that got no window runs headless and is dropped before the next try. The
        // pauses add up to about five seconds; after that the result is null, which callers have
        // to check before they use the machine.
        for (int attempt = 0; attempt < 50; ++attempt) {
            auto m = std::make_unique<pc::Machine>(windowOptions(scale));
            if (window(*m) != nullptr) return m;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return nullptr;
    }
    // Lets the window appear and the frame reach the server.
    static void settle(pc::Machine& m) {
        // Asking for a key also makes the machine take in the window's events, so these calls are
        // what drives the window along. One round lasts at least 250 ms: 20 pauses of 10 ms, then
        // 50 ms after the frame is presented.
        for (int i = 0; i < 20; ++i) {
            m.keyWaiting();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m.present();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    tolvane::test::Xvfb xvfb_;
};

// The mode must be set beforehand, as the height comes from it. Stripes in steps of 7 columns and
// 5 lines do not line up with the 8 pixels of a byte, and the diagonal marks one point on each
// line, so a shifted or wrongly stretched picture shows.
void drawTestPicture(pc::Video& v) {
    for (int y = 0; y < v.height(); ++y)
        for (int x = 0; x < 640; ++x)
            if ((x / 7 + y / 5) % 3 == 0 || x == y) v.writePixel(x, y, static_cast<uint8_t>((x / 40 + y) % 16));
    v.setCursor(1, 1);
    for (char c : std::string("Window test 0123")) v.teletype(static_cast<uint8_t>(c), 15);
}

TEST_F(WindowTest, ShowsTheHeadlessFrameAtFourByThree) {
    struct Case {
        int mode;
        int scale;
    } cases[] = {{pc::kModeEga640, 1}, {pc::kModeCga640, 1}, {pc::kModeText80, 1}, {pc::kModeEga640, 2}};
    for (const auto& c : cases) {
        auto machine = openWindow(c.scale);
        ASSERT_NE(machine, nullptr) << "Xvfb runs, yet no window";
        pc::Machine& m = *machine;
        m.video.setMode(c.mode);
        if (c.mode == pc::kModeText80) {
            // Steps of 7 run through all 256 character codes, since 7 and 256 share no factor. The
            // attributes stay below 128, so bit 7 is clear in all of them.
            for (int i = 0; i < 2000; ++i) {
                m.video.b800[i * 2] = static_cast<uint8_t>(i * 7);
                m.video.b800[i * 2 + 1] = static_cast<uint8_t>(i % 128);
            }
        } else {
            drawTestPicture(m.video);
        }
        // Palette register 3 gets a value other than its standard one, to show that the window
        // follows palette changes. The last write sets bit 5 of the index, without which the
        // display would stay off. The expected frame is taken after this, so it includes the
        // change.
        m.video.in(0x3DA);
        m.video.out(0x3C0, 3);
        m.video.out(0x3C0, 0x2A);
        m.video.out(0x3C0, 0x20);
        std::vector<uint32_t> frame;
        m.video.rgbFrame(frame);
        const int fh = m.video.height();
        // The X server shows the frame some time after it was presented: under
        // load that can take a while, so look again until it is there.
        long mismatches = 0;
        std::vector<std::string> firstMismatches;
        for (int attempt = 0; attempt < 100; ++attempt) {
            settle(m);
            int w = 0, h = 0;
            std::vector<uint32_t> shot = pc_test::x11Screenshot(window(m)->window(), w, h);
            ASSERT_EQ(w, 640 * c.scale);
            ASSERT_EQ(h, 480 * c.scale);
            EXPECT_EQ(window(m)->wholeStepScale(), c.scale);
            ASSERT_EQ(shot.size(), static_cast<size_t>(w) * h);
            // Back to the frame's size: the middle window pixel of each frame pixel.
            mismatches = 0;
            firstMismatches.clear();
            for (int y = 0; y < fh; ++y) {
                int wy = static_cast<int>((y + 0.5) * h / fh);
                for (int x = 0; x < 640; ++x) {
                    // At scale 2 a frame column covers two window columns and the second is read:
                    // column 1 covers 2 and 3, and 3 is compared.
                    uint32_t got = shot[static_cast<size_t>(wy) * w + x * c.scale + c.scale / 2];
                    uint32_t want = frame[static_cast<size_t>(y) * 640 + x];
                    // The count rises for every differing pixel, but only the first five are
                    // described, so a wholly wrong picture does not flood the log.
                    if (got != want && mismatches++ < 5) {
                        std::ostringstream line;
                        line << "pixel " << x << "," << y << ": window " << std::hex << got << ", frame " << want;
                        firstMismatches.push_back(line.str());
                    }
                }
            }
            if (mismatches == 0) break;
        }
        // The descriptions are cleared on each attempt, so what is reported here belongs to the
        // last screenshot and not to a frame that had yet to arrive.
        for (const auto& line : firstMismatches)
            ADD_FAILURE() << "mode " << c.mode << " scale " << c.scale << " " << line;
        EXPECT_EQ(mismatches, 0) << "mode " << c.mode << " scale " << c.scale;
    }
}

// Window pixels that differ from the frame, for a picture shown at `area`
// (whole step `scale`): the middle window pixel of each frame pixel.
long mismatchesAt(const std::vector<uint32_t>& shot, int w, const std::vector<uint32_t>& frame, int fh,
                  const pc::Window::Area& area, int scale) {
    long mismatches = 0;
    for (int y = 0; y < fh; ++y) {
        // Like the comparison for an unscaled window, but moved by the picture's corner. The
        // columns step by `scale`, so this holds just for a picture that is 640 * scale wide.
        const int wy = area.y + static_cast<int>((y + 0.5) * area.height / fh);
        for (int x = 0; x < 640; ++x)
            if (shot[static_cast<size_t>(wy) * w + area.x + x * scale + scale / 2] !=
                frame[static_cast<size_t>(y) * 640 + x])
                ++mismatches;
    }
    return mismatches;
}

// Window pixels outside the picture that are not black.
long litOutside(const std::vector<uint32_t>& shot, int w, int h, const pc::Window::Area& a) {
    long lit = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The right and bottom bounds are exclusive: a picture at x = 60 and 1280 wide ends at
            // column 1339, and column 1340 must be black.
            const bool inside = x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
            if (!inside && shot[static_cast<size_t>(y) * w + x] != 0) ++lit;
        }
    return lit;
}

// In 1400 x 1000 two steps fit, 1280 x 960, which leaves margins of 60 and 20. In 900 x 600 just
// one step would fit, so the picture takes the full height, 600 * 4 / 3 = 800 wide, with 50 on
// either side.
TEST_F(WindowTest, ResizedTheWindowKeepsTheFourByThreePicture) {
    // Resized windows: the picture at the largest whole step that fits,
    // centred on black; below two whole steps, and with --smooth, it fills
    // the window's height or width.
    struct Case {
        bool smooth;
        int w, h;
        pc::Window::Area area;
        int scale;
    } cases[] = {
        {false, 1400, 1000, {60, 20, 1280, 960}, 2},
        {false, 900, 600, {50, 0, 800, 600}, 1},
        {true, 1000, 600, {100, 0, 800, 600}, 1},
    };
    for (const auto& c : cases) {
        std::unique_ptr<pc::Machine> machine;
        for (int attempt = 0; attempt < 50 && !machine; ++attempt) {
            pc::Options o = windowOptions(1);
            o.smooth = c.smooth;
            machine = std::make_unique<pc::Machine>(o);
            // The comma makes both actions depend on the if: a headless machine is dropped, and
            // the pause comes before the next try.
            if (!window(*machine)) machine.reset(), std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_NE(machine, nullptr) << "Xvfb runs, yet no window";
        pc::Machine& m = *machine;
        m.video.setMode(pc::kModeEga640);
        drawTestPicture(m.video);
        std::vector<uint32_t> frame;
        m.video.rgbFrame(frame);
        // Wholly on the screen, or the X server cannot read the window back.
        SDL_SetWindowPosition(window(m)->window(), 0, 0);
        SDL_SetWindowSize(window(m)->window(), c.w, c.h);
        // The start value of -1 makes the checks after the loop fail if the window never reaches
        // the wanted size.
        long mismatches = -1, lit = -1;
        for (int attempt = 0; attempt < 20; ++attempt) {
            settle(m);
            int w = 0, h = 0;
            const std::vector<uint32_t> shot = pc_test::x11Screenshot(window(m)->window(), w, h);
            // A resize takes effect some time after the call, so screenshots of another size are
            // passed over.
            if (w != c.w || h != c.h) continue;
            const pc::Window::Area a = window(m)->picture();
            ASSERT_EQ(a.x, c.area.x);
            ASSERT_EQ(a.y, c.area.y);
            ASSERT_EQ(a.width, c.area.width);
            ASSERT_EQ(a.height, c.area.height);
            EXPECT_EQ(window(m)->wholeStepScale(), c.scale);
            lit = litOutside(shot, w, h, a);
            // Frame pixels are compared only at whole steps. A picture 800 wide has 1.25 window
            // columns to a frame column, and a smoothed one may blend neighbours, so for those the
            // place of the picture and the black around it are what is checked.
            mismatches = c.smooth || a.width % 640 != 0 ? 0 : mismatchesAt(shot, w, frame, 350, a, c.scale);
            if (lit == 0 && mismatches == 0) break;
        }
        EXPECT_EQ(lit, 0) << c.w << "x" << c.h << ": the picture's surround is black";
        EXPECT_EQ(mismatches, 0) << c.w << "x" << c.h << ": the picture at whole steps is the frame";
    }
}

TEST(SmallScreenWindow, OpensAtTheLargestFourByThreeSizeSharpAndComesBackFromFullScreen) {
    // 1366 x 768, no window manager: one whole step fits, so the window is
    // 1024 x 768 with the picture in it sharply scaled; Alt+Enter twice
    // leaves it as it was.
    tolvane::test::Xvfb xvfb("1366x768x24");
    if (!xvfb.running()) GTEST_SKIP() << "Xvfb could not be started";
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
    pc::Options o;
    o.fast = true;
    std::unique_ptr<pc::Machine> machine;
    for (int attempt = 0; attempt < 50 && !machine; ++attempt) {
        machine = std::make_unique<pc::Machine>(o);
        if (!window(*machine)) machine.reset(), std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(machine, nullptr) << "Xvfb runs, yet no window";
    pc::Machine& m = *machine;
    // Bands of 40 pixels across, 16 colours, and a white top line: the
    // menu line's place.
    m.video.setMode(pc::kModeEga640);
    // The white part is 14 lines high, one text row. Below it the picture is the same on every
    // line, so the checks may take any line there.
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) m.video.writePixel(x, y, static_cast<uint8_t>(y < 14 ? 15 : x / 40));
    std::vector<uint32_t> frame;
    m.video.rgbFrame(frame);
    auto settle = [&m] {
        for (int i = 0; i < 20; ++i) {
            m.keyWaiting();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m.present();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    // The window's picture: the middle of each band and the top line as
    // the frame has them, each band edge at most one blended pixel wide.
    auto shownSharply = [&](std::string& why) {
        int w = 0, h = 0;
        const std::vector<uint32_t> shot = pc_test::x11Screenshot(window(m)->window(), w, h);
        // The comma stores the reason and yields false. The caller reports the reason kept from
        // the last failed attempt.
        if (w != 1024 || h != 768) return why = "window " + std::to_string(w) + "x" + std::to_string(h), false;
        for (int band = 0; band < 16; ++band) {
            // A frame column is 1.6 window columns wide here. The middle of band 0, frame column
            // 20, is at 32, well away from the blended pixels at the band's edges.
            const int x = (band * 40 + 20) * 1024 / 640;
            if (shot[static_cast<size_t>(400) * w + x] != frame[static_cast<size_t>(200) * 640 + band * 40 + 20])
                return why = "band " + std::to_string(band), false;
            if (shot[static_cast<size_t>(5) * w + x] != frame[5 * 640])
                return why = "the top line at band " + std::to_string(band), false;
        }
        for (int band = 1; band < 16; ++band) {
            // The edges fall on whole window columns, band * 64, although a single frame column
            // does not have a whole width.
            const int edge = band * 40 * 1024 / 640;
            int blended = 0;
            for (int x = edge - 3; x <= edge + 3; ++x) {
                const uint32_t p = shot[static_cast<size_t>(400) * w + x];
                // Counts a pixel as blended when it has neither the colour left of the edge nor
                // the one right of it. Seven pixels around the edge are looked at.
                blended += p != frame[200 * 640 + band * 40 - 1] && p != frame[200 * 640 + band * 40];
            }
            if (blended > 1) return why = "edge " + std::to_string(band) + " blurred", false;
        }
        return true;
    };
    std::string why;
    bool sharp = false;
    // The comma settles first and then looks, so each screenshot follows a freshly presented
    // frame.
    for (int attempt = 0; attempt < 30 && !sharp; ++attempt) settle(), sharp = shownSharply(why);
    EXPECT_TRUE(sharp) << why;
    const pc::Window::Area a = window(m)->picture();
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.width, 1024);
    EXPECT_EQ(a.height, 768);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = window(m)->windowId();
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    // The same stroke is sent twice, first to enter full screen and then to leave it. The change
    // may take several rounds of events, so the loop waits until the state is the wanted one.
    for (const bool full : {true, false}) {
        SDL_PushEvent(&key);
        for (int i = 0; i < 100 && window(m)->fullScreen() != full; ++i) settle();
        EXPECT_EQ(window(m)->fullScreen(), full);
    }
    // Reset, or the success from before full screen would end the loop at once without a new
    // screenshot.
    sharp = false;
    for (int attempt = 0; attempt < 30 && !sharp; ++attempt) settle(), sharp = shownSharply(why);
    EXPECT_TRUE(sharp) << "after full screen and back: " << why;
    int x = -1, y = -1;
    SDL_GetWindowPosition(window(m)->window(), &x, &y);
    EXPECT_EQ(y, 0) << "the window is where it was";
}

TEST_F(WindowTest, TheWindowsOwnKeysNeverReachThePc) {
    // Ctrl+F5 saves the frame at 4:3 in the working directory; Alt+Enter
    // switches full screen. Neither is a key stroke of the PC.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tolvane-window-" + std::to_string(getpid()));
    // The screenshot goes to the working directory, so the test moves to one named after its
    // process. Being empty, it makes the first picture number 001.
    std::filesystem::create_directories(dir);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    auto machine = openWindow(1);
    ASSERT_NE(machine, nullptr) << "Xvfb runs, yet no window";
    pc::Machine& m = *machine;
    m.video.setMode(pc::kModeCga640);
    drawTestPicture(m.video);
    settle(m);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = window(m)->windowId();
    key.key.keysym.sym = SDLK_F5;
    key.key.keysym.mod = KMOD_LCTRL;
    // The capture has to start before the event is pushed, as the message is written while the
    // machine handles the key.
    testing::internal::CaptureStderr();
    SDL_PushEvent(&key);
    bool keyCame = false;
    for (int i = 0; i < 50; ++i) {
        // Once a key has been seen, the result stays true whatever later polls say.
        keyCame = keyCame || m.keyWaiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(keyCame);
    const std::filesystem::path shot = dir / "tolvane-001.png";
    EXPECT_NE(err.find("screenshot saved as " + shot.string() + " (640x480)"), std::string::npos) << err;
    golden::Image image;
    ASSERT_TRUE(golden::readPng(shot, image));
    std::vector<uint32_t> frame;
    m.video.rgbFrame(frame);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    // The saved picture is the frame with its 200 lines stretched to 480 and its columns
    // unchanged.
    EXPECT_EQ(image.rgb, pc::fourByThree(frame, 200, 1));

    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&key);
    for (int i = 0; i < 50 && !window(m)->fullScreen(); ++i) {
        keyCame = keyCame || m.keyWaiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(window(m)->fullScreen());
    EXPECT_FALSE(keyCame);
    // The old working directory is restored first, so that the process does not stand in the
    // directory being removed.
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
}

TEST_F(WindowTest, ThePointerReachesTheMouseAsPixelsOfTheFrame) {
    auto machine = openWindow(1);
    ASSERT_NE(machine, nullptr) << "Xvfb runs, yet no window";
    pc::Machine& m = *machine;
    m.video.setMode(pc::kModeEga640);  // 350 lines shown on 480
    settle(m);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window(m)->windowId();
    event.motion.x = 320;
    event.motion.y = 240;
    SDL_PushEvent(&event);
    // A click quicker than one poll: down and up before the machine looks.
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = window(m)->windowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 479;
    SDL_PushEvent(&event);
    // SDL copies an event when it is pushed, so the same variable can be sent again as the
    // release, with button and place unchanged.
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    for (int i = 0; i < 50; ++i) {
        m.keyWaiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const pc::Mouse::Status press = m.mouse.takePresses(pc::kLeftButton);
    EXPECT_EQ(press.buttons, 1);
    EXPECT_EQ(press.x, 100);
    EXPECT_EQ(press.y, 349);
    EXPECT_EQ(m.mouse.status().buttons, 0);
    EXPECT_TRUE(m.mouse.takeMoved());
}

TEST_F(WindowTest, KeysAndClosingReachTheKeyboard) {
    auto machine = openWindow(1);
    ASSERT_NE(machine, nullptr) << "Xvfb runs, yet no window";
    pc::Machine& m = *machine;
    settle(m);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = window(m)->windowId();
    key.key.keysym.sym = SDLK_UP;
    SDL_PushEvent(&key);
    key.key.keysym.sym = SDLK_a;
    key.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&key);
    // A key is the scan code in the high byte and the character in the low one: Up is 0x48 with 0,
    // and Shift+A is 0x1E with 'A' (0x41). The strokes come in the order they were pushed.
    EXPECT_EQ(m.readKey(), 0x4800);
    EXPECT_EQ(m.readKey(), 0x1E41);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Closing arrives as ESC, scan code 0x01 and character 0x1B. It is repeated for as long as the
    // program asks, so a program that waits for keys is not left hanging without a window.
    EXPECT_EQ(m.readKey(), 0x011B);
    EXPECT_TRUE(m.closeRequested());
    EXPECT_EQ(window(m), nullptr);
    EXPECT_TRUE(m.keyWaiting()) << "ESC keeps coming once the window is gone";
    EXPECT_EQ(m.readKey(), 0x011B);
}

TEST_F(WindowTest, AProgramThatAnswersClosingKeepsTheWindow) {
    auto machine = openWindow(1);
    ASSERT_NE(machine, nullptr) << "Xvfb runs, yet no window";
    pc::Machine& m = *machine;
    // This has to come before the close event. Without it closing would take the window away and
    // send ESC, as in the test above.
    m.answerCloseRequests();
    settle(m);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = window(m)->windowId();
    SDL_PushEvent(&close);
    // False means that the wait ended with a close request and not with a key. Taking the request
    // leaves the machine open, so the next wait can return an ordinary key, here 'n' as 0x316E.
    EXPECT_FALSE(m.waitForKeyOrClose());
    EXPECT_TRUE(m.takeCloseRequest());
    EXPECT_FALSE(m.closeRequested());
    ASSERT_NE(window(m), nullptr) << "the window stays for the program's questions";
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = window(m)->windowId();
    key.key.keysym.sym = SDLK_n;
    SDL_PushEvent(&key);
    EXPECT_TRUE(m.waitForKeyOrClose());
    EXPECT_EQ(m.readKey(), 0x316E);
}

TEST(Window, WithoutADisplayTheMachineRunsHeadless) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Earlier tests in the same process may have set the variable. With the X11 driver forced and
    // no display named, SDL cannot open a window.
    unsetenv("DISPLAY");
    pc::Options o;
    o.program = "slides";
    testing::internal::CaptureStderr();
    pc::Machine m(o);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(window(m), nullptr);
    // The machine notes in its own options that it fell back to headless, though the caller did
    // not ask for it.
    EXPECT_TRUE(m.options().headless);
    // Searching backwards from position 0 can match just at the start, so this checks that the
    // message begins with the program's name.
    EXPECT_EQ(err.rfind("slides: no display could be opened", 0), 0u) << err;
    EXPECT_NE(err.find("running headless"), std::string::npos);
}

// The scale is the smaller of w / 640 and h / 480 in whole numbers, and at least 1. 1920 x 1080
// gives 3 and 2, so 2; 800 x 400 gives 1 and 0, and is still shown at 1.
TEST(Window, TheAutomaticScaleIsTheLargestThatFits) {
    struct Case {
        int w, h, scale;
    } cases[] = {{1280, 1024, 2}, {1280, 994, 2}, {1920, 1080, 2}, {2560, 1440, 3},
                 {3840, 2160, 4}, {1024, 768, 1}, {800, 400, 1}};
    for (const auto& c : cases) EXPECT_EQ(pc::wholeStepFitting(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(Window, FourByThreeStretchesTheLinesAndRepeatsTheColumns) {
    std::vector<uint32_t> frame(640 * 200);
    // Every pixel gets a value of its own, line and column packed together, so a wrong source
    // pixel cannot pass unnoticed.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) frame[y * 640 + x] = static_cast<uint32_t>(y << 12 | x);
    const std::vector<uint32_t> picture = pc::fourByThree(frame, 200, 2);
    ASSERT_EQ(picture.size(), 1280u * 960u);
    EXPECT_EQ(picture[0], frame[0]);
    EXPECT_EQ(picture[1], frame[0]);  // two picture columns a frame column
    EXPECT_EQ(picture[959 * 1280 + 1279], frame[199 * 640 + 639]);
    EXPECT_EQ(picture[480 * 1280 + 2], frame[100 * 640 + 1]);  // the middle line is the frame's middle
}

// Shift and Caps Lock both give the capital. The keypad's 8 shares scan code 0x48 with the Up
// arrow and has a character only while Num Lock is on. A modifier on its own gives no stroke.
TEST(Window, SdlKeysBecomePcKeyStrokes) {
    using K = std::optional<std::pair<uint8_t, uint8_t>>;
    struct Case {
        int32_t sym;
        uint16_t mod;
        K key;
    } cases[] = {
        {SDLK_a, 0, K{{0x1E, 'a'}}},
        {SDLK_a, KMOD_LSHIFT, K{{0x1E, 'A'}}},
        {SDLK_a, KMOD_CAPS, K{{0x1E, 'A'}}},
        {SDLK_a, KMOD_LCTRL, K{{0x1E, 0x01}}},
        {SDLK_1, KMOD_RSHIFT, K{{0x02, '!'}}},
        {SDLK_SLASH, KMOD_LSHIFT, K{{0x35, '?'}}},
        {SDLK_RETURN, 0, K{{0x1C, 0x0D}}},
        {SDLK_ESCAPE, 0, K{{0x01, 0x1B}}},
        {SDLK_UP, 0, K{{0x48, 0}}},
        {SDLK_LEFT, KMOD_LCTRL, K{{0x73, 0}}},
        {SDLK_RIGHT, KMOD_RCTRL, K{{0x74, 0}}},
        {SDLK_HOME, KMOD_LCTRL, K{{0x77, 0}}},
        {SDLK_END, KMOD_LCTRL, K{{0x75, 0}}},
        {SDLK_PAGEDOWN, 0, K{{0x51, 0}}},
        {SDLK_INSERT, 0, K{{0x52, 0}}},
        {SDLK_DELETE, 0, K{{0x53, 0}}},
        {SDLK_F1, 0, K{{0x3B, 0}}},
        {SDLK_F10, 0, K{{0x44, 0}}},
        {SDLK_KP_8, KMOD_NUM, K{{0x48, '8'}}},
        {SDLK_KP_8, 0, K{{0x48, 0}}},
        {SDLK_KP_1, 0, K{{0x4F, 0}}},
        {SDLK_F11, 0, std::nullopt},
        {SDLK_LSHIFT, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pc::pcKeyOfSdlKey(c.sym, c.mod), c.key) << SDL_GetKeyName(c.sym) << " " << c.mod;
}

}  // namespace
