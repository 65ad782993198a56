// The window under a real X server (Xvfb): what the window shows is the
// headless frame, scaled to 4:3 by whole steps; its keys and its closing
// reach the program as PC key strokes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc/host/window.h"
#include "pc/machine.h"
#include "x11_screenshot.h"

namespace {

// An Xvfb of our own for the life of the test; it picks a free display
// number itself and tells it through a pipe (-displayfd).
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            if (!freopen("/dev/null", "w", stderr)) _exit(127);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1400x1100x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            return;
        }
        pid_ = pid;
        std::string number;
        pollfd waitFor{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&waitFor, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (c == '\n' && !number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_.running()) GTEST_SKIP() << "Xvfb could not be started";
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
        for (int attempt = 0; attempt < 50; ++attempt) {
            auto m = std::make_unique<pc::Machine>(windowOptions(scale));
            if (m->host() != nullptr) return m;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return nullptr;
    }
    // Lets the window appear and the frame reach the server.
    static void settle(pc::Machine& m) {
        for (int i = 0; i < 20; ++i) {
            m.keyWaiting();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m.present();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Xvfb xvfb_;
};

void drawTestPicture(pc::Video& v) {
    for (int y = 0; y < v.height(); ++y)
        for (int x = 0; x < 640; ++x)
            if ((x / 7 + y / 5) % 3 == 0 || x == y) v.writePixel(x, y, static_cast<uint8_t>((x / 40 + y) % 16));
    v.setCursor(1, 1);
    for (char c : std::string("Window test 0123")) v.teletype(static_cast<uint8_t>(c), 15);
}

TEST_F(WindowTest, ShowsTheHeadlessFrameAtFourByThree) {
    struct Case { int mode; int scale; } cases[] = {{pc::kModeEga640, 1}, {pc::kModeCga640, 1}, {pc::kModeText80, 1}, {pc::kModeEga640, 2}};
    for (const auto& c : cases) {
        auto machine = openWindow(c.scale);
        ASSERT_NE(machine, nullptr) << "Xvfb runs, yet no window";
        pc::Machine& m = *machine;
        m.video.setMode(c.mode);
        if (c.mode == pc::kModeText80) {
            for (int i = 0; i < 2000; ++i) {
                m.video.b800[i * 2] = static_cast<uint8_t>(i * 7);
                m.video.b800[i * 2 + 1] = static_cast<uint8_t>(i % 128);
            }
        } else {
            drawTestPicture(m.video);
        }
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
            std::vector<uint32_t> shot = pc_test::x11Screenshot(m.host()->window(), w, h);
            ASSERT_EQ(w, 640 * c.scale);
            ASSERT_EQ(h, 480 * c.scale);
            ASSERT_EQ(shot.size(), static_cast<size_t>(w) * h);
            // Back to the frame's size: the middle window pixel of each frame pixel.
            mismatches = 0;
            firstMismatches.clear();
            for (int y = 0; y < fh; ++y) {
                int wy = static_cast<int>((y + 0.5) * h / fh);
                for (int x = 0; x < 640; ++x) {
                    uint32_t got = shot[static_cast<size_t>(wy) * w + x * c.scale + c.scale / 2];
                    uint32_t want = frame[static_cast<size_t>(y) * 640 + x];
                    if (got != want && mismatches++ < 5) {
                        std::ostringstream line;
                        line << "pixel " << x << "," << y << ": window " << std::hex << got << ", frame " << want;
                        firstMismatches.push_back(line.str());
                    }
                }
            }
            if (mismatches == 0) break;
        }
        for (const auto& line : firstMismatches) ADD_FAILURE() << "mode " << c.mode << " scale " << c.scale << " " << line;
        EXPECT_EQ(mismatches, 0) << "mode " << c.mode << " scale " << c.scale;
    }
}

TEST_F(WindowTest, KeysAndClosingReachTheKeyboard) {
    auto machine = openWindow(1);
    ASSERT_NE(machine, nullptr) << "Xvfb runs, yet no window";
    pc::Machine& m = *machine;
    settle(m);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = m.host()->windowId();
    key.key.keysym.sym = SDLK_UP;
    SDL_PushEvent(&key);
    key.key.keysym.sym = SDLK_a;
    key.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&key);
    EXPECT_EQ(m.readKey(), 0x4800);
    EXPECT_EQ(m.readKey(), 0x1E41);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(m.readKey(), 0x011B);
    EXPECT_TRUE(m.closeRequested());
    EXPECT_EQ(m.host(), nullptr);
    EXPECT_TRUE(m.keyWaiting()) << "ESC keeps coming once the window is gone";
    EXPECT_EQ(m.readKey(), 0x011B);
}

TEST(Window, WithoutADisplayTheMachineRunsHeadless) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    pc::Options o;
    o.program = "slides";
    testing::internal::CaptureStderr();
    pc::Machine m(o);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m.host(), nullptr);
    EXPECT_TRUE(m.options().headless);
    EXPECT_EQ(err.rfind("slides: no display could be opened", 0), 0u) << err;
    EXPECT_NE(err.find("running headless"), std::string::npos);
}

TEST(Window, SdlKeysBecomePcKeyStrokes) {
    using K = std::optional<std::pair<uint8_t, uint8_t>>;
    struct Case { int32_t sym; uint16_t mod; K key; } cases[] = {
        {SDLK_a, 0, K{{0x1E, 'a'}}},          {SDLK_a, KMOD_LSHIFT, K{{0x1E, 'A'}}},
        {SDLK_a, KMOD_CAPS, K{{0x1E, 'A'}}},  {SDLK_a, KMOD_LCTRL, K{{0x1E, 0x01}}},
        {SDLK_1, KMOD_RSHIFT, K{{0x02, '!'}}}, {SDLK_SLASH, KMOD_LSHIFT, K{{0x35, '?'}}},
        {SDLK_RETURN, 0, K{{0x1C, 0x0D}}},    {SDLK_ESCAPE, 0, K{{0x01, 0x1B}}},
        {SDLK_UP, 0, K{{0x48, 0}}},           {SDLK_LEFT, KMOD_LCTRL, K{{0x73, 0}}},
        {SDLK_RIGHT, KMOD_RCTRL, K{{0x74, 0}}}, {SDLK_HOME, KMOD_LCTRL, K{{0x77, 0}}},
        {SDLK_END, KMOD_LCTRL, K{{0x75, 0}}}, {SDLK_PAGEDOWN, 0, K{{0x51, 0}}},
        {SDLK_INSERT, 0, K{{0x52, 0}}},       {SDLK_DELETE, 0, K{{0x53, 0}}},
        {SDLK_F1, 0, K{{0x3B, 0}}},           {SDLK_F10, 0, K{{0x44, 0}}},
        {SDLK_KP_8, KMOD_NUM, K{{0x48, '8'}}}, {SDLK_KP_8, 0, K{{0x48, 0}}},
        {SDLK_KP_1, 0, K{{0x4F, 0}}},         {SDLK_F11, 0, std::nullopt},
        {SDLK_LSHIFT, 0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::pcKeyOfSdlKey(c.sym, c.mod), c.key) << SDL_GetKeyName(c.sym) << " " << c.mod;
}

}  // namespace
