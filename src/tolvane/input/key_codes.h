// The 8-bit key codes every command table uses, and the translation of a
// key read from the PC keyboard into one. The recorded input script stores
// the same codes for the same keys.
#pragma once
#include <cstdint>

namespace tolvane {

using KeyCode = uint8_t;

namespace Key {
inline constexpr KeyCode None = 0x00;         // no event
inline constexpr KeyCode CursorMoved = 0x01;  // script record without a key, new position
inline constexpr KeyCode RestartMark = 0x03;  // script restart mark
inline constexpr KeyCode Backspace = 0x08;
inline constexpr KeyCode Enter = 0x0D;
inline constexpr KeyCode Esc = 0x1B;
inline constexpr KeyCode Right = 0x1C;
inline constexpr KeyCode Left = 0x1D;
inline constexpr KeyCode Up = 0x1E;
inline constexpr KeyCode Down = 0x1F;
inline constexpr KeyCode Home = 0xC8;
inline constexpr KeyCode End = 0xC9;
inline constexpr KeyCode PgUp = 0xCA;
inline constexpr KeyCode PgDn = 0xCB;
inline constexpr KeyCode CtrlHome = 0xCC;
inline constexpr KeyCode CtrlEnd = 0xCD;
inline constexpr KeyCode Ins = 0xCE;
inline constexpr KeyCode Del = 0xCF;
inline constexpr KeyCode NextWord = 0xD0;  // Ctrl+Right; next menu word
inline constexpr KeyCode PrevWord = 0xD1;  // Ctrl+Left; previous menu word
inline constexpr KeyCode F1 = 0xD2;
inline constexpr KeyCode F10 = 0xDB;
inline constexpr KeyCode OtherExtended = 0xFF;
}  // namespace Key

// A BIOS key word (scan code in the high byte, character in the low byte)
// as a KeyCode: the character itself when it is not 0, otherwise the
// extended key's code from the translation table (FF for unlisted keys).
KeyCode translateKey(uint16_t biosKey);

// Letters compared without regard to case: the upper-case form of a code.
constexpr KeyCode upperKey(KeyCode k) { return (k >= 'a' && k <= 'z') ? KeyCode(k - 0x20) : k; }

}  // namespace tolvane
