// How text taken from a place file (and the slide show's text pages) is
// turned into what is shown. The files may hold characters stored with the
// high bit set so that a casual look at the file does not show the text; a
// byte of value 128 or more stands for the byte minus kHighByteShift
// (modulo 256). Whoever prepares such files adds the same value.
//
// 96 turns the stored bytes 128..255 into 32..159: never into a control
// character. A translated place name is held in memory and written back as
// it is, so a shift that could make a Ctrl+Z, LF, CR or NUL of it would
// cut the rewritten file short or split its lines.
#pragma once
#include <cstdint>
#include <string>

namespace tolvane {

inline constexpr uint8_t kHighByteShift = 96;

// The byte a stored byte of 128 or more stands for.
constexpr uint8_t unshiftTextByte(uint8_t b) { return b >= 128 ? static_cast<uint8_t>(b - kHighByteShift) : b; }
// The stored form of an ordinary character, space to DEL (what a file
// writer puts down).
constexpr uint8_t shiftTextByte(uint8_t c) { return static_cast<uint8_t>(c + kHighByteShift); }

// A line as it is used: each TAB becomes one space and each byte of 128 or
// more is turned back into its ordinary character.
inline std::string translateTextLine(std::string line) {
    for (char& c : line) {
        const auto b = static_cast<uint8_t>(c);
        c = b == '\t' ? ' ' : static_cast<char>(unshiftTextByte(b));
    }
    return line;
}

}  // namespace tolvane
