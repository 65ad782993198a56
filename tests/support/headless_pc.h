// The host options of a test PC: no window, a virtual clock (every delay
// and timed wait completes at once), DOS in `dir` (default: the working
// directory).
//
//   pc::Machine machine(test::headlessFast(dir.path));
#pragma once
#include <filesystem>

#include "pc/options.h"

namespace tolvane::test {

inline pc::Options headlessFast(const std::filesystem::path& dir = {}) {
    pc::Options options;
    options.headless = true;
    options.fast = true;
    options.dir = dir;
    return options;
}

}  // namespace tolvane::test
