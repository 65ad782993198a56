// PNG files read back (the snapshot tools' input).
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace pc {

// 0x00RRGGBB pixels row by row.
struct RgbPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
};

// The picture of a PNG file; nothing when it cannot be read.
std::optional<RgbPicture> readPng(const std::filesystem::path& file);

}  // namespace pc
