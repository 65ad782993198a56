// The BIOS text fonts of the display adapter: 256 glyphs each, one byte a
// pixel row, bit 7 the leftmost pixel. 8x8 cells in the CGA graphics mode,
// 8x14 cells in the EGA modes and in text mode.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

extern const std::array<uint8_t, 256 * 8> kBiosFont8x8;
extern const std::array<uint8_t, 256 * 14> kBiosFont8x14;

}  // namespace pc
