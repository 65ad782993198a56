// Ctrl+C (SIGINT) and SIGTERM end every program at once, wherever it is
// waiting, window open or not, with the signal's exit status (130, 143);
// the map program leaves none of its work files behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "programs/run_program.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;

// Waits (up to 30 s) until `ready` holds.
template <typename Test>
bool waitFor(Test ready) {
    for (int i = 0; i < 3000; ++i) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<std::string> workFilesIn(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") found.push_back(name);
    }
    return found;
}

const fs::path kDemo = fs::path(TOLVANE_BINARY_DIR) / "demo";

// A tool reading a named pipe waits there while the pipe is open for
// writing with nothing written: the write end, once the tool has opened
// the pipe for reading (-1 if it never does).
int holdOpen(const fs::path& pipe) {
    int fd = -1;
    waitFor([&] { return (fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; });
    return fd;
}

TEST(Signals, EndEveryProgramWithTheSignalsStatus) {
    tolvane::test::Xvfb xvfb;
    if (!xvfb.running()) GTEST_SKIP() << "Xvfb could not be started";
    for (const int signal : {SIGINT, SIGTERM}) {
        const int status = 128 + signal;
        {
            // The interactive edition in its window, waiting for a key on a
            // map it read: the address work file is there, and goes with
            // the program.
            tolvane::test::TempDir dir;
            fs::copy_file(kDemo / "tv-demo.st", dir / "town.st");
            fs::copy_file(kDemo / "tv-demo.pl", dir / "town.pl");
            const auto p =
                programs::start("tolvane", {"-i", "town", "--keys", "0:2,10:space,99999:q"}, dir.path, xvfb.display());
            ASSERT_TRUE(waitFor([&] { return fs::exists(dir / "tv001.tmp"); })) << programs::readAll(p.err);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::kill(p.pid, signal);
            const programs::Ended e = programs::finish(p, 5);
            EXPECT_EQ(e.status, status) << e.err;
            EXPECT_EQ(workFilesIn(dir.path), std::vector<std::string>{});
            EXPECT_EQ(dir.read("town.st"), programs::readAll(kDemo / "tv-demo.st"));
            std::printf("tolvane: signal %d, ended after %.3f s\n", signal, e.seconds);
        }
        {
            // The slide show at its first "strike any key...", headless.
            tolvane::test::TempDir dir;
            const auto p = programs::start(
                "slides", {"--headless", "--dir", kDemo.string(), "--keys", "99999:esc", "--trace", "trace.txt"},
                dir.path);
            ASSERT_TRUE(waitFor([&] { return dir.read("trace.txt").find("strike any key") != std::string::npos; }))
                << programs::readAll(p.err);
            ::kill(p.pid, signal);
            const programs::Ended e = programs::finish(p, 5);
            EXPECT_EQ(e.status, status) << e.err;
            std::printf("slides: signal %d, ended after %.3f s\n", signal, e.seconds);
        }
        {
            // A tool while it reads its input.
            tolvane::test::TempDir dir;
            ASSERT_EQ(::mkfifo((dir / "in.txt").c_str(), 0600), 0);
            const auto p = programs::start("keyscript", {"compile", "in.txt", "out.key"}, dir.path);
            const int pipe = holdOpen(dir / "in.txt");
            EXPECT_GE(pipe, 0) << "keyscript read nothing";
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::kill(p.pid, signal);
            const programs::Ended e = programs::finish(p, 5);
            if (pipe >= 0) ::close(pipe);
            EXPECT_EQ(e.status, status) << e.err;
            EXPECT_FALSE(fs::exists(dir / "out.key"));
        }
    }
}

}  // namespace
