// A host file written whole or not at all: the content goes into NAME.part
// beside it, which is renamed over NAME only when every byte was written and
// the file closed; on any failure NAME is left as it was and the part goes,
// as it does when a signal ends the program meanwhile.
#pragma once
#include <cstdio>
#include <filesystem>
#include <functional>

namespace pc {

// `write` fills the open part file and says whether it succeeded.
[[nodiscard]] bool writeBeside(const std::filesystem::path& file, const std::function<bool(std::FILE*)>& write);

}  // namespace pc
