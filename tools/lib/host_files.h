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

[[nodiscard]] std::optional<std::vector<uint8_t>> readHostFile(const std::filesystem::path& file);
[[nodiscard]] bool writeHostFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
[[nodiscard]] bool writeHostFile(const std::filesystem::path& file, const std::string& text);

}  // namespace demodata
