// The built programs and tools as a user starts them: build-check/bin/NAME
// in a process of its own, its standard output and error in files, with no
// display (nothing opens a window), and how it ended as the shell tells it
// (the exit code, or 128 + the signal that ended it). It runs in `dir`; with
// `display` it may open its window there.
//
//   programs::Process p = programs::start("slides", {"--fast"}, dir);
//   kill(p.pid, SIGTERM);
//   programs::Ended e = programs::finish(p);   // e.status == 143
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace programs {

namespace fs = std::filesystem;

inline fs::path binary(const std::string& name) { return fs::path(TOLVANE_BINARY_DIR) / "bin" / name; }

struct Process {
    pid_t pid = -1;
    fs::path out, err;
};

struct Ended {
    int status = -1;     // exit code, 128 + signal, or -1 when it had to be killed
    double seconds = 0;  // from finish() being called to its end
    std::string out, err;
};

inline std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline Process start(const std::string& name, const std::vector<std::string>& args, const fs::path& dir,
                     const std::string& display = "") {
    Process p;
    p.out = dir / (name + ".out");
    p.err = dir / (name + ".err");
    std::vector<std::string> all{binary(name).string()};
    all.insert(all.end(), args.begin(), args.end());
    std::fflush(nullptr);  // nothing buffered twice
    p.pid = fork();
    if (p.pid == 0) {
        if (::chdir(dir.c_str()) != 0) _exit(126);
        if (display.empty())
            ::unsetenv("DISPLAY");
        else
            ::setenv("DISPLAY", display.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        if (!std::freopen(p.out.c_str(), "w", stdout) || !std::freopen(p.err.c_str(), "w", stderr)) _exit(126);
        std::vector<char*> argv;
        for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return p;
}

// Waits for the process; one that has not ended after `limit` seconds is
// killed (status -1).
inline Ended finish(const Process& p, double limit = 60) {
    Ended e;
    const auto begin = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(p.pid, &status, WNOHANG);
        e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (done == p.pid) {
            e.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
            break;
        }
        if (done < 0 || e.seconds > limit) {
            kill(p.pid, SIGKILL);
            waitpid(p.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    e.out = readAll(p.out);
    e.err = readAll(p.err);
    return e;
}

}  // namespace programs
