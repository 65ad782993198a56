// The web page's key strokes as PC keys: characters as the browser gives
// them (Shift applied), the named keys, Ctrl with letters and arrows.
#include "pc/host/page_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A stroke is a pair of scan code and character, or nullopt where the PC has none for the key.
// Keys without a character carry 0. Ctrl can change either half: "a" keeps scan code 0x1E and its
// character becomes 0x01, while End moves from 0x4F to 0x75.
TEST(PageKeys, BrowserKeysBecomePcKeys) {
    using K = std::optional<std::pair<uint8_t, uint8_t>>;
    const struct {
        // One character stands for itself and a longer text for a named key, so "F" types a letter
        // while "F1" is a function key.
        std::string key;
        bool ctrl;
        K pc;
    } cases[] = {
        {"a", false, K{{0x1E, 'a'}}},       {"A", false, K{{0x1E, 'A'}}},
        {"a", true, K{{0x1E, 0x01}}},       {"!", false, K{{0x02, '!'}}},
        {"?", false, K{{0x35, '?'}}},       {" ", false, K{{0x39, ' '}}},
        {",", false, K{{0x33, ','}}},       {"Enter", false, K{{0x1C, 0x0D}}},
        {"Escape", false, K{{0x01, 0x1B}}}, {"Backspace", false, K{{0x0E, 0x08}}},
        {"ArrowUp", false, K{{0x48, 0}}},   {"ArrowLeft", true, K{{0x73, 0}}},
        {"ArrowRight", true, K{{0x74, 0}}}, {"Home", true, K{{0x77, 0}}},
        {"End", true, K{{0x75, 0}}},        {"End", false, K{{0x4F, 0}}},
        {"PageDown", false, K{{0x51, 0}}},  {"Insert", false, K{{0x52, 0}}},
        {"Delete", false, K{{0x53, 0}}},    {"F1", false, K{{0x3B, 0}}},
        {"F10", false, K{{0x44, 0}}},       {"F", false, K{{0x21, 'F'}}},
        {"F11", false, std::nullopt},       {"Shift", false, std::nullopt},
        {"é", false, std::nullopt},         {"Dead", false, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::pcKeyOfPageKey(c.key, c.ctrl), c.pc) << c.key << " ctrl " << c.ctrl;
}

}  // namespace
