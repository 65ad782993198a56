// Scenario tests of the real map program: a fresh directory with the
// demonstration files made for the case, a run of build/bin/tolvane
// headless and fast with the real keys and host options of the case, and
// what a user could see afterwards: exit code, output, the text written on
// the screen (trace) and snapshots.
//
//   Scenario s;
//   s.record('+', 12345, 678).key(Key::Esc);   // script records 2, 3 ...
//   s.writeDemoFiles();
//   RunResult run = s.run({"--steps", "3"});
//   EXPECT_TRUE(run.traced("Cursor Coordinates: 12345, 678"));
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/golden_compare.h"

namespace scenario {

namespace fs = std::filesystem;

// Script key codes the cases use (the program's own key codes).
namespace Key {
inline constexpr uint8_t None = 0x00;
inline constexpr uint8_t Enter = 0x0D;
inline constexpr uint8_t Esc = 0x1B;
inline constexpr uint8_t Right = 0x1C;
inline constexpr uint8_t NextWord = 0xD0;
}  // namespace Key

inline fs::path programPath() { return fs::path(TOLVANE_BINARY_DIR) / "bin" / "tolvane"; }

// One line of the trace: a string written on the text grid.
struct TraceLine {
    long step = 0;
    long tick = 0;
    int row = 0;
    int column = 0;
    std::string text;
};

// The exit code of a run that did not end in time (and was killed).
inline constexpr int kTimedOut = -2;
inline constexpr int kTimeoutSeconds = 60;

struct RunResult {
    int exitCode = -1;
    std::string out, err;
    std::vector<TraceLine> trace;
    fs::path dir;

    // Some string written on the screen contains the text.
    bool traced(std::string_view text) const {
        for (const TraceLine& line : trace)
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    // The texts written while script step `step` was the last played, in order.
    std::string textsOfStep(long step) const {
        std::string all;
        for (const TraceLine& line : trace)
            if (line.step == step) all += line.text;
        return all;
    }
    const TraceLine& last() const { return trace.back(); }
    golden::Image snapshot(const std::string& name) const {
        golden::Image image;
        golden::readPng(dir / name, image);
        return image;
    }
};

class Scenario {
public:
    Scenario() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("tolvane-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Start-up ends with the Read files menu; record 1 leaves it, so
        // a case's own records start at 2.
        key(Key::Esc);
    }
    ~Scenario() { fs::remove_all(dir_); }
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    const fs::path& dir() const { return dir_; }

    // Script records from record 2 on (record 1 answers the start-up Read
    // files menu); key() keeps the cursor where the record before left it.
    Scenario& record(uint8_t key, int16_t x, int16_t y) {
        const size_t at = static_cast<size_t>(next_++) * 5;
        script_.at(at) = key;
        script_.at(at + 1) = static_cast<uint8_t>(uint16_t(x) & 0xFF);
        script_.at(at + 2) = static_cast<uint8_t>(uint16_t(x) >> 8);
        script_.at(at + 3) = static_cast<uint8_t>(uint16_t(y) & 0xFF);
        script_.at(at + 4) = static_cast<uint8_t>(uint16_t(y) >> 8);
        x_ = x;
        y_ = y;
        return *this;
    }
    Scenario& key(uint8_t key) { return record(key, x_, y_); }
    // The whole script file image at once (10000 bytes, records in file order).
    Scenario& script(const std::vector<uint8_t>& image) {
        script_ = image;
        script_.resize(10000, 0);
        return *this;
    }
    // Called first: record 1 and those after it answer the start-up Read
    // files menu with All and the base name instead of ESC.
    Scenario& readAllAtStartUp(std::string_view name) {
        next_ = 1;
        key('a').keys(name);
        return key(Key::Enter);
    }
    Scenario& keys(std::string_view typed) {
        for (char c : typed) key(static_cast<uint8_t>(c));
        return *this;
    }
    // The value of --snap for a snapshot just before step `step`, written
    // into the case's directory (RunResult::snapshot reads it).
    std::string snap(long step, const std::string& name) const {
        return std::to_string(step) + ":" + (dir_ / name).string();
    }
    // Number of script records given so far (the steps they take).
    int steps() const { return next_ - 1; }

    void writeFile(const std::string& name, std::string_view bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // The street file, the place file and the script of this case; the
    // script cut or padded with zero bytes to `scriptBytes`.
    void writeDemoFiles(size_t scriptBytes = 10000) const {
        writeFile("tv-demo.st", streetFile);
        writeFile("tv-demo.pl", placeFile);
        writeScript(scriptBytes);
    }
    void writeScript(size_t scriptBytes = 10000) const {
        std::string bytes(script_.begin(), script_.end());
        bytes.resize(scriptBytes, '\0');
        writeFile("tv-demo.key", bytes);
    }

    // Runs the program in the case's directory with --headless --fast
    // --dir --trace, the real keys (--keys) and the further options.
    RunResult run(std::initializer_list<std::string> options = {}) const {
        return run(std::vector<std::string>(options));
    }
    RunResult run(const std::vector<std::string>& options) const {
        RunResult result;
        result.dir = dir_;
        std::vector<std::string> args = launcher;
        args.push_back(programPath().string());
        if (headless) args.push_back("--headless");
        for (const std::string& a : {std::string("--fast"), std::string("--dir"), dir_.string(), std::string("--trace"),
                                     (dir_ / "trace.txt").string()})
            args.push_back(a);
        if (!realKeys.empty()) {
            args.push_back("--keys");
            args.push_back(realKeys);
        }
        args.insert(args.end(), options.begin(), options.end());
        result.exitCode = runCommand(args, dir_ / "stdout.txt", dir_ / "stderr.txt");
        result.out = readAll(dir_ / "stdout.txt");
        result.err = readAll(dir_ / "stderr.txt");
        result.trace = parseTrace(readAll(dir_ / "trace.txt"));
        return result;
    }

    // Real keys for --keys; the adapter question is answered with EGA.
    std::string realKeys = "0:2";
    // Without --headless the program looks for a display itself.
    bool headless = true;
    // A command the program is started through (an absolute path first),
    // e.g. {"/usr/bin/env", "-u", "DISPLAY"}; empty: started directly.
    std::vector<std::string> launcher;
    // The files' contents; the program only checks that they exist until it
    // reads them at start-up.
    std::string streetFile = "street file";
    std::string placeFile = "place file";

private:
    static std::string readAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static int runCommand(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
        const pid_t pid = fork();
        if (pid < 0) return -1;
        if (pid == 0) {
            if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(126);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // A program that hangs is a failure of its case, not of the suite.
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
        for (;;) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done < 0) return -1;
            if (done == pid) break;
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return kTimedOut;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // One line for each string; its line breaks and backslashes are
    // written escaped (\n, \r, \\) and come back here as they were.
    static std::vector<TraceLine> parseTrace(const std::string& text) {
        std::vector<TraceLine> lines;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            TraceLine t;
            if (std::sscanf(line.c_str(), "%ld\t%ld\t%d\t%d\t", &t.step, &t.tick, &t.row, &t.column) != 4) continue;
            size_t at = 0;
            for (int tabs = 0; tabs < 4 && at != std::string::npos; ++tabs) at = line.find('\t', at) + 1;
            for (size_t i = at; i < line.size(); ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char escaped = line[++i];
                    t.text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
                } else {
                    t.text += line[i];
                }
            }
            lines.push_back(t);
        }
        return lines;
    }

    fs::path dir_;
    std::vector<uint8_t> script_ = std::vector<uint8_t>(10000, 0);
    int next_ = 1;
    int16_t x_ = 10000, y_ = 10000;
};

}  // namespace scenario
