// The program killed while it writes: at every step of every file it
// replaces (the text editor's save, Write All, a route written) and at
// random steps, each file it writes must afterwards hold its old contents or
// its new ones, whole. The kills are injected into the real program's file
// calls by strace, at the n-th call of one kind.
//
// TOLVANE_RANDOM_KILLS=N sets the number of random kills (10 by default);
// tools/kill-loop.sh runs many.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scenario.h"

namespace scenario {
namespace {

constexpr const char* kStrace = "/usr/bin/strace";
// The host calls of the file services: each is a step a kill may fall on.
constexpr const char* kFileCalls = "openat,write,close,fsync,rename,renameat,renameat2,unlink,unlinkat";

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path demoFile(const char* name) { return fs::path(TOLVANE_BINARY_DIR) / "demo" / name; }

// The files the run writes, by their host names.
const std::vector<std::string> kTargets = {"tv-demo.st", "tv-demo.pl", "trip.RTE"};

// Whether a line of strace's log names a file the run writes or one of the
// program's work files.
bool namesAFileWritten(const std::string& line, const fs::path& dir) {
    for (const std::string& name : {std::string("tv00"), kTargets[0], kTargets[1], kTargets[2]})
        if (line.find((dir / name).string()) != std::string::npos) return true;
    return false;
}

// The demonstration town read at start-up; then its first place's text
// edited and saved (F1), Write All over the files in use, and a new route
// written (all but the editor's save left out when `all` is false).
void writeEverything(Scenario& s, bool all = true) {
    s.streetFile = fileText(demoFile("tv-demo.st"));
    s.placeFile = fileText(demoFile("tv-demo.pl"));
    s.readAllAtStartUp("tv-demo");
    s.record('e', 14600, 15154).keys("st").keys("Edited. ").key(0xD2).key('k').key(0xD3).key(Key::Esc);
    if (all) {
        s.keys("fwa").keys("tv-demo").key(Key::Enter).key(Key::Esc).key(Key::Esc);
        // No other directory; the name; no description.
        s.keys("fwrn").keys("trip").key(Key::Enter).key('n').key(Key::Esc).key(Key::Esc);
    }
    s.writeDemoFiles();
}

// The program's whole run under strace with the options given; the leak
// check at the end cannot stop a traced program's threads and stays off.
RunResult runTraced(Scenario& s, std::vector<std::string> straceOptions) {
    s.launcher = {"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", kStrace, "-f", "-qq"};
    s.launcher.insert(s.launcher.end(), straceOptions.begin(), straceOptions.end());
    return s.run({"--steps", std::to_string(s.steps() + 1)});
}

// One file call of the program's main thread: its kind, its number among
// the calls of that kind (from 1), and whether it names a file written.
struct Call {
    std::string kind;
    int number = 0;
    bool inCase = false;
};

// The file calls of an unhindered run, from strace's log of it.
std::vector<Call> fileCallsOf(const std::string& log, const fs::path& dir) {
    std::vector<Call> calls;
    std::map<std::string, int> counts;
    std::istringstream in(log);
    std::string line, mainThread;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string pid, rest;
        words >> pid >> rest;
        if (mainThread.empty()) mainThread = pid;
        if (pid != mainThread || rest.empty() || rest[0] == '<' || rest.find('(') == std::string::npos) continue;
        const std::string kind = rest.substr(0, rest.find('('));
        calls.push_back(Call{kind, ++counts[kind], namesAFileWritten(line, dir)});
    }
    return calls;
}

// What a target may hold after any kill: its contents before the run
// (none for a new file) and after each whole run of a prefix of the script.
using Allowed = std::map<std::string, std::set<std::string>>;

struct KillOutcome {
    bool killed = false;
    std::string fault;  // empty when every target is whole
};

KillOutcome runKilledAt(const std::string& kind, int number, const Allowed& allowed) {
    Scenario s;
    writeEverything(s);
    const RunResult run =
        runTraced(s, {"-o", "/dev/null", "-e", "inject=" + kind + ":signal=SIGKILL:when=" + std::to_string(number)});
    KillOutcome outcome;
    outcome.killed = run.exitCode != 0;
    for (const std::string& target : kTargets) {
        const fs::path file = s.dir() / target;
        const std::string contents = fs::exists(file) ? fileText(file) : std::string("(missing)");
        if (!allowed.at(target).count(contents))
            outcome.fault += target + " neither old nor new after a kill at " + kind + " " + std::to_string(number) +
                             " (" + std::to_string(contents.size()) + " bytes); ";
    }
    return outcome;
}

class CrashScenario : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kStrace) || std::system("/usr/bin/strace -qq -o /dev/null /bin/true 2>/dev/null") != 0)
            GTEST_SKIP() << "strace cannot trace here";
        Scenario s;
        writeEverything(s);
        for (const std::string& target : kTargets) {
            const fs::path file = s.dir() / target;
            allowed[target].insert(fs::exists(file) ? fileText(file) : std::string("(missing)"));
        }
        const RunResult run =
            runTraced(s, {"-y", "-o", (s.dir() / "calls.txt").string(), "-e", std::string("trace=") + kFileCalls});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(run.traced("The place file has been updated."));
        ASSERT_TRUE(run.traced("Route Nodes: 1"));
        for (const std::string& target : kTargets) {
            ASSERT_TRUE(fs::exists(s.dir() / target)) << target;
            allowed[target].insert(fileText(s.dir() / target));
        }
        // The place file between the editor's save and Write All.
        Scenario edited;
        writeEverything(edited, false);
        ASSERT_EQ(edited.run({"--steps", std::to_string(edited.steps() + 1)}).exitCode, 0);
        allowed["tv-demo.pl"].insert(fileText(edited.dir() / "tv-demo.pl"));
        calls = fileCallsOf(fileText(s.dir() / "calls.txt"), s.dir());
    }

    // Runs the kills four at a time; the faults found, one a line.
    std::string faultsOfKills(const std::vector<Call>& kills, int& killed) const {
        std::string faults;
        for (size_t first = 0; first < kills.size(); first += 4) {
            std::vector<std::future<KillOutcome>> running;
            for (size_t i = first; i < std::min(kills.size(), first + 4); ++i)
                running.push_back(
                    std::async(std::launch::async, runKilledAt, kills[i].kind, kills[i].number, std::cref(allowed)));
            for (auto& r : running) {
                const KillOutcome outcome = r.get();
                killed += outcome.killed ? 1 : 0;
                if (!outcome.fault.empty()) faults += outcome.fault + "\n";
            }
        }
        return faults;
    }

    Allowed allowed;
    std::vector<Call> calls;
};

TEST_F(CrashScenario, AKillAtAnyStepOfAnyReplacementLeavesEveryFileOldOrNew) {
    // Every call on a file of the case; of a run of writes to one file, its
    // first and its last.
    std::vector<Call> kills;
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        if (!c.inCase) continue;
        const bool inner = c.kind == "write" && i > 0 && i + 1 < calls.size() && calls[i - 1].kind == "write" &&
                           calls[i + 1].kind == "write";
        if (!inner) kills.push_back(c);
    }
    ASSERT_GT(kills.size(), 20u);
    int killed = 0;
    EXPECT_EQ(faultsOfKills(kills, killed), "");
    EXPECT_EQ(killed, static_cast<int>(kills.size()));
    std::printf("%zu kills at the steps of the writes, %d of them killed the program\n", kills.size(), killed);
}

TEST_F(CrashScenario, RandomKillsDuringTheWritesLeaveEveryFileOldOrNew) {
    const char* wanted = std::getenv("TOLVANE_RANDOM_KILLS");
    const int count = wanted ? std::atoi(wanted) : 10;
    // From the first call on a file of the case to the last.
    const auto first = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.inCase; });
    const auto last = std::find_if(calls.rbegin(), calls.rend(), [](const Call& c) { return c.inCase; }).base();
    ASSERT_LT(first, last);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> pick(0, last - first - 1);
    std::vector<Call> kills;
    for (int i = 0; i < count; ++i) kills.push_back(first[pick(random)]);
    int killed = 0;
    EXPECT_EQ(faultsOfKills(kills, killed), "");
    std::printf("%d random kills during the writes, %d of them killed the program\n", count, killed);
}

}  // namespace
}  // namespace scenario
