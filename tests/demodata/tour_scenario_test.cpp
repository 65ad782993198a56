// The whole demonstration tour, played by the real map program on the data
// set in build/demo, two rounds: the town is read, every command of the
// three main menu pages is reached from the command loop and runs without
// failing, the map comes out on paper, the round ends with the restart mark,
// the second round starts again as the first did, and the demonstration
// files are left as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lib/host_files.h"
#include "lib/keyscript.h"

namespace {

namespace fs = std::filesystem;

struct TraceLine {
    long step = 0;
    int row = 0;
    int column = 0;
    std::string text;
};

std::vector<TraceLine> readTrace(const fs::path& file) {
    std::vector<TraceLine> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        TraceLine t;
        long tick = 0;
        if (std::sscanf(line.c_str(), "%ld\t%ld\t%d\t%d\t", &t.step, &tick, &t.row, &t.column) != 4) continue;
        size_t at = 0;
        for (int tabs = 0; tabs < 4 && at != std::string::npos; ++tabs) at = line.find('\t', at) + 1;
        t.text = line.substr(at);  // escapes kept: the checks look for plain text
        lines.push_back(t);
    }
    return lines;
}

// The three main menu lines as they read on the status line.
bool isMainMenu(const std::string& statusLine) {
    for (const char* words : {"  Border  Edit  Files ", "  Places  Route  Streets ", "  #mouse  !redraw "})
        if (statusLine.find(words) != std::string::npos) return true;
    return false;
}

// What one round of the tour wrote, step by step.
struct Round {
    std::vector<demodata::ScriptRecord> played;                // step s plays played[s - 1] in the first round
    long restartStep = 0;                                      // the step of the restart mark
    std::map<long, std::string> texts;                         // all texts of a step, in order
    std::map<long, bool> atMainMenu;                           // the status line after a step shows a main menu line
    std::vector<std::pair<long, std::string>> statusMessages;  // every status line written, with its step
    fs::path paper;                                            // the printer's pages
    std::vector<std::string> changedFiles;  // files of the data set changed, added or gone after the rounds
};

fs::path scratchDir(char adapter) {
    return fs::path(TOLVANE_BINARY_DIR) /
           ("test-scratch/tour-" + std::string(1, adapter) + "-" + std::to_string(::getpid()));
}

// Plays two rounds of the tour in a copy of the data set, on the adapter
// that the key answers the adapter question with ('1' CGA, '2' EGA).
void playTour(char adapter, Round& round) {
    const fs::path demo = fs::path(TOLVANE_BINARY_DIR) / "demo";
    const auto key = demodata::readHostFile(demo / "tv-demo.key");
    ASSERT_TRUE(key) << "no tv-demo.key in " << demo;
    round.played = demodata::playOrder(*key);
    const auto mark = std::find_if(round.played.begin(), round.played.end(),
                                   [](const demodata::ScriptRecord& r) { return r.key == demodata::kRestartMark; });
    ASSERT_NE(mark, round.played.end()) << "the tour has no restart mark";
    round.restartStep = (mark - round.played.begin()) + 1;

    // Each test runs in a process of its own (ctest), each plays the tour.
    const fs::path dir = scratchDir(adapter);
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(demo))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
    const fs::path trace = dir / "trace.txt";
    round.paper = dir / "paper";
    fs::create_directories(round.paper);
    // The adapter question is answered by a real key. Two rounds, so
    // that the second starts after the restart mark. The printer puts
    // what it gets on paper.
    const long steps = 2 * round.restartStep;
    const std::string command = (fs::path(TOLVANE_BINARY_DIR) / "bin/tolvane").string() +
                                " --headless --fast --keys 0:" + std::string(1, adapter) + " --steps " +
                                std::to_string(steps) + " --dir " + dir.string() + " --trace " + trace.string() +
                                " --printer-pages " + round.paper.string() + " >" + (dir / "out.txt").string() +
                                " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // Every file of the data set as it was before, and nothing added
    // beside them but what the test itself asked for.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == "trace.txt" || name == "out.txt" || name == "paper") continue;
        if (!fs::exists(demo / name) || demodata::readHostFile(entry.path()) != demodata::readHostFile(demo / name))
            round.changedFiles.push_back(name);
    }
    for (const auto& entry : fs::directory_iterator(demo))
        if (entry.is_regular_file() && !fs::exists(dir / entry.path().filename()))
            round.changedFiles.push_back(entry.path().filename().string());

    // The status line is written from column 0 on, piece by piece: a
    // write at column 0 begins the next message or menu line.
    long step = -1, statusStep = -1;
    std::string status;
    auto statusEnds = [&] {
        if (!status.empty()) round.statusMessages.push_back({statusStep, status});
    };
    auto stepEnds = [&](long next) {
        for (long s = std::max(step, 0L); s < next; ++s) round.atMainMenu[s] = isMainMenu(status);
    };
    for (const TraceLine& line : readTrace(trace)) {
        if (line.step != step) {
            stepEnds(line.step);
            step = line.step;
        }
        round.texts[step] += line.text;
        if (line.row == 24) {
            if (line.column == 0) {
                statusEnds();
                status.clear();
                statusStep = step;
            }
            status += line.text;
        }
    }
    statusEnds();
    stepEnds(steps + 1);
}

std::string roundTexts(const Round& round, long from, long to) {
    std::string all;
    for (long s = from; s <= to; ++s) {
        const auto it = round.texts.find(s);
        if (it != round.texts.end()) all += it->second;
    }
    return all;
}

class TourScenario : public testing::Test {
protected:
    static void SetUpTestSuite() {
        round_ = new Round;
        playTour('2', *round_);
    }
    static void TearDownTestSuite() {
        if (round_) fs::remove_all(scratchDir('2'));
        delete round_;
    }

    static const Round& round() { return *round_; }
    static std::string textsOf(long from, long to) { return roundTexts(*round_, from, to); }

private:
    static Round* round_;
};

Round* TourScenario::round_ = nullptr;

TEST_F(TourScenario, ReadsTheTownAtStartUp) {
    const std::string text = textsOf(0, round().restartStep);
    // The reading report: "Reading Streets..." and "Reading complete.",
    // then the place file's turn and its own "Reading complete.".
    const size_t streets = text.find("Reading Streets...");
    ASSERT_NE(streets, std::string::npos) << "TV-DEMO.ST was not read";
    const size_t places = text.find("Reading Places...", streets);
    ASSERT_NE(places, std::string::npos) << "TV-DEMO.PL was not read";
    EXPECT_LT(text.find("Reading complete.", streets), places) << "TV-DEMO.ST was read to its end";
    EXPECT_NE(text.find("Reading complete.", places), std::string::npos) << "TV-DEMO.PL was read";
}

// Every word of the three main menu pages: its keys, and what the command
// writes first when it runs (empty: it draws the map, then the menu line
// is shown again).
struct MenuCommand {
    const char* word;
    std::vector<uint8_t> keys;
    const char* writes;
};

const MenuCommand kMenuCommands[] = {
    {"Border", {'b'}, "Borders: "},
    {"Files", {'f'}, "File commands: "},
    {"Help", {'h'}, " --- Help Information ---"},
    {"Edit", {'e'}, "Street/Place Edit: "},
    {"Identify", {'i'}, "X,Y: "},
    {"Label", {'l'}, "Label/Insert Text: "},
    {"Move", {'m'}, " --- Move Map Display ---"},
    {"Places", {'p'}, " --- Place Search ---"},
    {"Route", {'r'}, "Route: "},
    {"Streets", {'s'}, " --- Street Search ---"},
    {"Zoom", {'z'}, "Zoom: "},
    {"-set", {'-'}, " --- Set Parameters ---"},
    {"*print", {'*'}, "To begin printing, press [Y]"},
    {"DOS", {'d'}, "Do you want to keep TOLVANE in memory and go to DOS? "},
    {"Quit", {'q'}, "Do you want to quit?"},
    {"#mouse", {'#'}, "Mouse not installed. <strike any key to continue>"},
    {"!redraw", {'!'}, ""},
    {"@main map", {'@'}, ""},
    {"+x,y", {'+'}, "Cursor Coordinates: "},
    {"$clear", {'$'}, "Clear memory: "},
    {"INSert", {'0', 0xCE}, "     --- Insert ---"},
    {"DELete", {'.', 0xCF}, "     --- Delete ---"},
    {"...space (more)...", {' '}, ""},
};

TEST_F(TourScenario, ReachesEveryCommandOfTheMainMenuFromTheCommandLoop) {
    const Round& r = round();
    for (const MenuCommand& command : kMenuCommands) {
        bool reached = false;
        std::string seen;
        for (long step = 2; step < r.restartStep && !reached; ++step) {
            const uint8_t key = r.played[step - 1].key;
            const bool itsKey = std::any_of(command.keys.begin(), command.keys.end(), [&](uint8_t k) {
                return key == k || (k >= 'a' && k <= 'z' && key == k - 'a' + 'A');
            });
            if (!itsKey || !r.atMainMenu.at(step - 1)) continue;
            // The command runs from this step until the main menu line is back.
            long back = step;
            while (back < r.restartStep && !r.atMainMenu.at(back)) ++back;
            const std::string text = textsOf(step, back);
            seen = text.substr(0, 200);
            reached = text.find(command.writes) != std::string::npos && back < r.restartStep;
        }
        EXPECT_TRUE(reached) << command.word << " is not reached from the command loop; last seen: " << seen;
    }
}

// Edit downtown: State St renamed along its blocks, house numbers laid
// along Main St, a shop renamed, a house number read back by Identify;
// then Delete, at
// the east town limit, takes what Insert put there: a leg of Cedar Rd and
// the shop beside it.
TEST_F(TourScenario, EditsStreetsAndPlaces) {
    const Round& r = round();
    const std::string all = textsOf(0, r.restartStep);
    size_t at = 0;
    for (const char* text :
         {"Street Name: State St", "Do you want ALL connected/matching street names updated?",
          "SAVE this street address area? ", "Old Name: Hollis Music, New Name: ", "Address: (approx.) 50 S  Main St",
          "Do you want to delete Cedar Rd?", "Do you want to delete Ridge Mart?"}) {
        const size_t found = all.find(text, at);
        EXPECT_NE(found, std::string::npos) << text << " (in this order)";
        if (found != std::string::npos) at = found;
    }
}

// The diner's text: a line added and saved, read back by Identify, then
// deleted and saved again.
TEST_F(TourScenario, EditsAPlaceTextAndPutsItBack) {
    const Round& r = round();
    const std::string all = textsOf(0, r.restartStep);
    const char* updated = "The place file has been updated.";
    const size_t first = all.find(updated);
    ASSERT_NE(first, std::string::npos) << "the diner's text is never saved";
    const size_t identified = all.find("--- Dover's Diner ---", first);
    ASSERT_NE(identified, std::string::npos) << "Identify does not show the diner after the save";
    EXPECT_NE(all.find("Take-out and deliveryFresh pie every Friday", identified), std::string::npos)
        << "Identify does not show the added line after the diner's text";
    EXPECT_NE(all.find(updated, identified), std::string::npos) << "the added line is not saved away again";
}

TEST_F(TourScenario, LeavesTheDemonstrationFilesAsTheyWere) {
    std::string changed;
    for (const std::string& name : round().changedFiles) changed += " " + name;
    EXPECT_TRUE(round().changedFiles.empty()) << "changed by the tour:" << changed;
}

TEST_F(TourScenario, PrintsTheMapOnPaper) {
    EXPECT_TRUE(fs::exists(round().paper / "page-001.png")) << "the printed map came out on paper";
}

// No failure message in either round, and every message the tour waits on
// is one its story shows.
void expectNoCommandFails(const Round& r) {
    const std::string all = roundTexts(r, 0, 2 * r.restartStep);
    for (const char* failure : {"Not available yet.", "Nothing is under the cursor!", "not found", "Not found", "Can't",
                                "cannot", "Error", "error", "Invalid", "invalid", "Missing", "full"})
        EXPECT_EQ(all.find(failure), std::string::npos) << "the tour meets \"" << failure << "\"";
    const std::vector<std::string> expected = {
        "Cursor Coordinates: ",
        "Mouse not installed. ",
        "Ok - The new token is ready to use.  ",
        "Ok. Stop included in travel report. ",
        "--- Autoroute streets evaluated ---   ",
        "The place file has been updated.  ",
        // A window run may have no printer.
        "Printer is not ON (or attached correctly).  ",
    };
    for (const auto& [step, message] : r.statusMessages) {
        if (message.find("<strike any key") == std::string::npos) continue;
        const bool known = std::any_of(expected.begin(), expected.end(),
                                       [&](const std::string& e) { return message.rfind(e, 0) == 0; });
        EXPECT_TRUE(known) << "step " << step << ": unexpected message \"" << message << "\"";
    }
}

TEST_F(TourScenario, NoCommandFails) { expectNoCommandFails(round()); }

// CGA draws the same world on fewer, taller pixels and a lower view: the
// story must hold there as well (Edit's offered blocks move that view).
TEST(TourOnCga, NoCommandFails) {
    Round r;
    playTour('1', r);
    fs::remove_all(scratchDir('1'));
    if (HasFatalFailure()) return;
    expectNoCommandFails(r);
    EXPECT_TRUE(r.changedFiles.empty()) << "the CGA round changes the data set";
}

TEST_F(TourScenario, EndsWithTheRestartMarkAndStartsAgainCleanly) {
    const Round& r = round();
    const long restart = r.restartStep;
    // The restart mark is the tour's last record: the padding after it is never played.
    EXPECT_TRUE(std::all_of(r.played.begin() + restart, r.played.end(), [&](const demodata::ScriptRecord& rec) {
        return rec.key == 0 && rec.x == r.played[restart - 1].x && rec.y == r.played[restart - 1].y;
    })) << "records after the restart mark";
    // The second round reads the town again ...
    const std::string again = textsOf(restart + 1, restart + 30);
    EXPECT_NE(again.find("Reading Streets..."), std::string::npos);
    EXPECT_NE(again.find("Reading Places..."), std::string::npos);
    // ... and, once it is back in the command loop, writes what the first
    // round wrote, step by step, up to its own restart mark.
    long firstMenu = 1;
    while (firstMenu < restart && !r.atMainMenu.at(restart + firstMenu)) ++firstMenu;
    ASSERT_LT(firstMenu, restart) << "the second round never reaches the command loop";
    for (long step = firstMenu + 1; step < restart; ++step) {
        const auto first = r.texts.find(step), second = r.texts.find(restart + step);
        const std::string a = first == r.texts.end() ? "" : first->second;
        const std::string b = second == r.texts.end() ? "" : second->second;
        ASSERT_EQ(a, b) << "step " << step << " of the round differs the second time (step " << restart + step << ")";
    }
}

}  // namespace
