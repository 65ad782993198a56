/*
 * Looks special keys up in a table of names for keyFromName, then treats the rest as a function
 * key or a single character. Ctrl is applied last, and among characters only to letters.
 */
#include "pc/host/page_keys.h"

#include <map>
#include <string>

#include "pc/options.h"

namespace pc {

std::optional<std::pair<uint8_t, uint8_t>> pcKeyOfPageKey(std::string_view key, bool ctrl) {
    using Key = std::pair<uint8_t, uint8_t>;
    // The browser names the keys that make no character; the rest are the
    // character itself, Shift and Caps Lock already applied.
    static const std::map<std::string_view, std::pair<std::string_view, std::string_view>> named = {
        {"Escape", {"esc", "esc"}},
        {"Enter", {"enter", "enter"}},
        {"Backspace", {"backspace", "backspace"}},
        {"Tab", {"tab", "tab"}},
        {"ArrowUp", {"up", "up"}},
        {"ArrowDown", {"down", "down"}},
        {"ArrowLeft", {"left", "ctrl-left"}},
        {"ArrowRight", {"right", "ctrl-right"}},
        {"Home", {"home", "ctrl-home"}},
        {"End", {"end", "ctrl-end"}},
        {"PageUp", {"pgup", "pgup"}},
        {"PageDown", {"pgdn", "pgdn"}},
        {"Insert", {"ins", "ins"}},
        {"Delete", {"del", "del"}},
    };
    // The second name of each pair is the one for Ctrl: ArrowLeft gives "left" alone and
    // "ctrl-left" with Ctrl.
    if (auto it = named.find(key); it != named.end())
        return keyFromName(std::string(ctrl ? it->second.second : it->second.first));
    if (key.size() >= 2 && key[0] == 'F') return keyFromName("f" + std::string(key.substr(1)));
    // The size counts bytes, so a character encoded in several bytes ends here, as does an
    // unlisted name such as "Shift".
    if (key.size() != 1) return std::nullopt;
    auto pc = keyFromName(std::string(key));
    if (!pc) return std::nullopt;
    const char c = key[0];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // Both 'c' and 'C' give 0x03; the scan code stays.
    if (ctrl && letter) pc->second = static_cast<uint8_t>(c & 0x1F);
    return Key{pc->first, pc->second};
}

}  // namespace pc
