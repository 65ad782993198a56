/*
 * Turns BIOS key words into the program's one-byte codes: characters pass through unchanged, and
 * only words with a zero character are looked up by scan code.
 */
#include "input/key_codes.h"

namespace tolvane {

namespace {

// F1 to F10 must keep consecutive codes, since cursorStep uses the distance from F1 as an index.
struct ExtendedKey {
    uint8_t scan;
    KeyCode code;
};

// Searched in this order; the end marker (scan 0) gives FF.
constexpr ExtendedKey kExtendedKeys[] = {
    {0x48, Key::Up},  {0x50, Key::Down}, {0x4B, Key::Left},     {0x4D, Key::Right},    {0x47, Key::Home},
    {0x4F, Key::End}, {0x49, Key::PgUp}, {0x51, Key::PgDn},     {0x77, Key::CtrlHome}, {0x75, Key::CtrlEnd},
    {0x52, Key::Ins}, {0x53, Key::Del},  {0x73, Key::PrevWord}, {0x74, Key::NextWord}, {0x3B, 0xD2},
    {0x3C, 0xD3},     {0x3D, 0xD4},      {0x3E, 0xD5},          {0x3F, 0xD6},          {0x40, 0xD7},
    {0x41, 0xD8},     {0x42, 0xD9},      {0x43, 0xDA},          {0x44, 0xDB},          {0x00, Key::OtherExtended},
};

}  // namespace

KeyCode translateKey(uint16_t biosKey) {
    const uint8_t ch = biosKey & 0xFF;
    if (ch != 0) return ch;
    const uint8_t scan = biosKey >> 8;
    // 4800 hex has character 0 and scan 48, so it gives Up.
    const ExtendedKey* entry = kExtendedKeys;
    while (entry->scan != 0 && entry->scan != scan) ++entry;
    return entry->code;
}

}  // namespace tolvane
