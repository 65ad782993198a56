// Two copies of the map program started in one folder: the second must
// leave the first one's work files alone (its address file above all), so
// that the first one's Write All still writes every house number and zip.
// Both are real processes of the interactive edition, keys at real ticks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "scenario.h"

extern char** environ;

namespace scenario {
namespace {

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The demonstration town as town.st and town.pl in `dir`.
void putTown(const fs::path& dir) {
    fs::create_directories(dir);
    for (const char* ext : {".st", ".pl"})
        fs::copy_file(fs::path(TOLVANE_BINARY_DIR) / "demo" / (std::string("tv-demo") + ext),
                      dir / (std::string("town") + ext), fs::copy_options::overwrite_existing);
}

// The first copy: the town read at start; at tick 40 (two seconds on)
// Write All over it, then Quit.
constexpr const char* kFirstKeys =
    "0:2,2:space,6:space,40:f,41:w,42:a,43:t,44:o,45:w,46:n,47:enter,48:esc,49:esc,50:q,51:y";
// The second copy: no map; Quit at once.
constexpr const char* kSecondKeys = "0:2,2:space,4:esc,6:q,7:y";

// Starts the interactive edition in `dir`; its output into `name`.out/.err.
pid_t start(const fs::path& dir, const std::string& name, const std::vector<std::string>& options) {
    std::vector<std::string> args = {programPath().string(), "--headless", "--dir", dir.string()};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (dir / (name + ".out")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (dir / (name + ".err")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TwoCopiesScenario, TheSecondInOneFolderLeavesTheFirstOnesWorkFilesAlone) {
    const fs::path root = fs::temp_directory_path() / ("tolvane-two-copies-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The first copy alone: what its Write All writes.
    putTown(root / "alone");
    const std::vector<std::string> first = {"--interactive", "town", "--keys", kFirstKeys};
    ASSERT_EQ(exitCodeOf(start(root / "alone", "first", first)), 0);
    const std::string written = fileText(root / "alone" / "town.st");

    const fs::path shared = root / "shared";
    putTown(shared);
    const pid_t firstCopy = start(shared, "first", first);
    // The second copy starts once the first has its address file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(shared / "tv001.tmp") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const int second = exitCodeOf(start(shared, "second", {"--interactive", "--keys", kSecondKeys}));
    const bool addressFileKept = fs::exists(shared / "tv001.tmp");
    EXPECT_EQ(exitCodeOf(firstCopy), 0);

    EXPECT_EQ(second, 1);
    EXPECT_EQ(fileText(shared / "second.err"), "tolvane: *** Another TOLVANE is using this folder's work files ***\n");
    EXPECT_TRUE(addressFileKept);
    EXPECT_TRUE(fileText(shared / "town.st") == written) << "the first copy's Write All lost its address records";
    EXPECT_FALSE(fs::exists(shared / "tv001.tmp"));  // the first copy's own, deleted when it ended
    fs::remove_all(root);
}

}  // namespace
}  // namespace scenario
