// Field helpers for the binary file images: little-endian integers and
// fixed-size text fields at explicit byte offsets, so the images are exact
// on any compiler.
#pragma once
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "mapdata/fixed_text.h"

namespace tolvane::le {

inline void putU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline uint16_t getU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void putI16(uint8_t* p, int16_t v) { putU16(p, static_cast<uint16_t>(v)); }
inline int16_t getI16(const uint8_t* p) { return static_cast<int16_t>(getU16(p)); }

inline void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}
inline uint32_t getU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline void putI32(uint8_t* p, int32_t v) { putU32(p, static_cast<uint32_t>(v)); }
inline int32_t getI32(const uint8_t* p) { return static_cast<int32_t>(getU32(p)); }

// A text field of a record: the field's N bytes as they are held.
template <std::size_t N>
void putText(uint8_t* p, const FixedText<N>& text) {
    std::memcpy(p, text.bytes.data(), N);
}
template <std::size_t N>
void getText(const uint8_t* p, FixedText<N>& text) {
    text.setBytes(reinterpret_cast<const char*>(p));
}

// A text block of a file (header, title, parameters ...): the text up to
// the first NUL, never past the block.
inline std::string_view blockText(const uint8_t* p, std::size_t size) {
    const auto* begin = reinterpret_cast<const char*>(p);
    const void* nul = std::memchr(begin, 0, size);
    return {begin, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - begin) : size};
}
// Writes `text` as a zero-filled block, cut so that a NUL always follows it.
inline void putBlockText(uint8_t* p, std::size_t size, std::string_view text) {
    std::memset(p, 0, size);
    std::memcpy(p, text.data(), text.size() < size ? text.size() : size - 1);
}

// The text before the first CR (titles and descriptions are single lines).
inline std::string_view cutAtCr(std::string_view text) {
    const auto cr = text.find('\r');
    return cr == std::string_view::npos ? text : text.substr(0, cr);
}

// The words of a block's text, split at white space: a header's
// "Street File Version 2.0" gives its kind in the first and its version in
// the fourth.
inline std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i == text.size()) return result;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        result.push_back(text.substr(start, i - start));
    }
}

}  // namespace tolvane::le
