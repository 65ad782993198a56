// Every program and tool through the same good and bad command lines: help
// and version on stdout with exit code 0; anything wrong one line on stderr
// naming the program, exit code 2, and nothing done.
#include <gtest/gtest.h>

#include <algorithm>

#include "programs/run_program.h"
#include "support/temp_dir.h"

namespace {

struct Program {
    const char* name;
    // Lines wrong for this program only: an option without its value, a
    // bad value, one argument too many.
    std::vector<std::vector<std::string>> ownBadLines;
};

const Program kPrograms[] = {
    {"tolvane", {{"--dir"}, {"--scale", "99"}, {"extra"}}},
    {"slides", {{"--dir"}, {"--scale", "0"}, {"loop", "extra"}}},
    {"osm_import", {{"--title"}, {"--bbox", "1,2"}, {"a.osm", "out", "extra"}}},
    {"keyscript", {{"compile", "tour.txt"}, {"frobnicate"}, {"print", "a.key", "b.txt", "extra"}}},
};

const std::vector<std::vector<std::string>> kBadLines = {
    {"--bogus"}, {"-x"}, {"-V"}, {"--help=now"}, {"--version=2"}, {"--bogus", "--help"},
};

TEST(CommandLine, HelpAndVersionOnStdoutWithExitCodeZero) {
    tolvane::test::TempDir dir;
    for (const Program& program : kPrograms) {
        const std::string name = program.name;
        for (const std::vector<std::string>& line : {std::vector<std::string>{"--help"}, {"-h"}, {"--version"}}) {
            const programs::Ended e = programs::finish(programs::start(name, line, dir.path));
            EXPECT_EQ(e.status, 0) << name << " " << line[0];
            EXPECT_EQ(e.err, "") << name << " " << line[0];
            const std::string begins = line[0] == "--version" ? name + " " + TOLVANE_VERSION + "\n" : "usage: " + name;
            EXPECT_EQ(e.out.rfind(begins, 0), 0u) << name << " " << line[0] << ":\n" << e.out;
            if (line[0] != "--version") {
                EXPECT_NE(e.out.find("--version"), std::string::npos) << e.out;
            }
        }
    }
}

TEST(CommandLine, AnythingWrongIsOneLineAndExitCodeTwo) {
    tolvane::test::TempDir dir;
    for (const Program& program : kPrograms) {
        std::vector<std::vector<std::string>> lines = kBadLines;
        lines.insert(lines.end(), program.ownBadLines.begin(), program.ownBadLines.end());
        for (const std::vector<std::string>& line : lines) {
            std::string shown = program.name;
            for (const std::string& a : line) shown += " " + a;
            const programs::Ended e = programs::finish(programs::start(program.name, line, dir.path), 20);
            EXPECT_EQ(e.status, 2) << shown << "\n" << e.err;
            EXPECT_EQ(e.out, "") << shown;
            EXPECT_EQ(std::count(e.err.begin(), e.err.end(), '\n'), 1) << shown << "\n" << e.err;
            EXPECT_EQ(e.err.rfind(std::string(program.name) + ": ", 0), 0u) << shown << "\n" << e.err;
            EXPECT_NE(e.err.find("(see --help)"), std::string::npos) << shown << "\n" << e.err;
        }
    }
    // Nothing was written where they were started.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        if (entry.path().extension() != ".out" && entry.path().extension() != ".err")
            left.push_back(entry.path().filename());
    EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
