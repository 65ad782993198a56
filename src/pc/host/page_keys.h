// The keys of the web edition's page as PC key strokes.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace pc {

// The PC key (scan code, character) of a browser key stroke: its
// KeyboardEvent.key ("a", "A", "%", "Enter", "ArrowLeft", "F5" ...) and
// whether Ctrl is held; nothing for keys the PC keyboard has no stroke for.
std::optional<std::pair<uint8_t, uint8_t>> pcKeyOfPageKey(std::string_view key, bool ctrl);

}  // namespace pc
