// A screenshot of an SDL window as the X server holds it (kept apart from
// the tests: the X11 headers define macros that clash with C++ names).
#pragma once
#include <cstdint>
#include <vector>

struct SDL_Window;

namespace pc_test {

// 0x00RRGGBB pixels row by row, with the window's size; empty when the
// window is not on an X server.
std::vector<uint32_t> x11Screenshot(SDL_Window* window, int& width, int& height);

}  // namespace pc_test
