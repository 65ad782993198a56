// Whole-file reads and writes of the data tools. A write goes to a new file
// beside the target and is renamed into place only when complete, so a
// failure leaves an existing file as it was.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace demodata {

// The whole of `file`, which may hold at most `maxBytes`; nothing when it
// cannot be read, is a directory or is larger (a device may never end),
// with `problem` (when given) saying which in a few words that name the file.
[[nodiscard]] std::optional<std::vector<uint8_t>> readHostFile(const std::filesystem::path& file,
                                                               std::string* problem = nullptr,
                                                               size_t maxBytes = size_t{64} << 20);
[[nodiscard]] bool writeHostFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
[[nodiscard]] bool writeHostFile(const std::filesystem::path& file, const std::string& text);

}  // namespace demodata
