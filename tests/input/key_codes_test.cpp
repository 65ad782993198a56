/*
 * Checks translateKey() against a table of keystrokes, each packed into one word with the scan
 * code in the high byte and the character in the low byte. A zero character means the scan code
 * decides the result; otherwise the character is returned as it is.
 */
#include "input/key_codes.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(KeyTranslation, ExtendedKeysByScanCodeAndCharactersUnchanged) {
    struct Case {
        uint8_t scan, ch;
        KeyCode expected;
    };
    const Case cases[] = {
        {0x48, 0, Key::Up},
        {0x50, 0, Key::Down},
        {0x4B, 0, Key::Left},
        {0x4D, 0, Key::Right},
        {0x47, 0, Key::Home},
        {0x4F, 0, Key::End},
        {0x49, 0, Key::PgUp},
        {0x51, 0, Key::PgDn},
        {0x77, 0, Key::CtrlHome},
        {0x75, 0, Key::CtrlEnd},
        {0x52, 0, Key::Ins},
        {0x53, 0, Key::Del},
        {0x73, 0, Key::PrevWord},
        {0x74, 0, Key::NextWord},
        {0x3B, 0, Key::F1},
        {0x3F, 0, 0xD6},
        {0x44, 0, Key::F10},
        {0x45, 0, Key::OtherExtended},  // F11-ish: not listed
        {0x00, 0, Key::OtherExtended},
        {0x1E, 'a', 'a'},
        {0x01, 0x1B, Key::Esc},
        {0x1C, 0x0D, Key::Enter},
        {0x0E, 0x08, Key::Backspace},
        {0x48, '8', '8'},  // keypad 8 with NumLock: the character wins
    };
    // The same scan code can give two results: 0x4800 becomes Key::Up, while 0x4838 carries the
    // character '8' and stays '8'.
    for (const Case& c : cases)
        EXPECT_EQ(translateKey(uint16_t(c.scan << 8 | c.ch)), c.expected)
            << std::hex << int(c.scan) << " " << int(c.ch);
}

}  // namespace
}  // namespace tolvane
