// A headless PC with the program's screen on it, and readers of video memory
// written straight from the adapters' memory layouts (so the tests do not
// read pixels back through the code under test).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "display/screen.h"
#include "display/video_layer.h"
#include "pc/machine.h"
#include "support/headless_pc.h"

namespace tolvane::test {

// EGA colour of pixel (x, y) on page 0 or 1.
inline int egaPixel(const pc::Video& v, int x, int y, int page = 0) {
    const int offset = (page ? 0x8000 : 0) + y * 80 + x / 8;
    int c = 0;
    for (int p = 0; p < 4; ++p) c |= ((v.planes[p][offset] >> (7 - x % 8)) & 1) << p;
    return c;
}

inline int cgaByteOffset(int y) { return (y & 1) * 0x2000 + (y / 2) * 80; }
// CGA pixel of the 640 x 200 grid: 1 lit.
inline int cgaFine(const pc::Video& v, int x, int y) { return (v.b800[cgaByteOffset(y) + x / 8] >> (7 - x % 8)) & 1; }
// CGA logical pixel (two screen pixels): left pixel bit 1, right pixel bit 0.
inline int cgaLogical(const pc::Video& v, int x, int y) { return 2 * cgaFine(v, 2 * x, y) + cgaFine(v, 2 * x + 1, y); }

struct ScreenFixture {
    explicit ScreenFixture(AdapterKind kind) : machine(headlessFast()), screen(machine, kind) {
        set_graphics_mode(screen);
    }
    pc::Machine machine;
    Screen screen;
    pc::Video& video() { return machine.video; }

    // Logical pixel value, whatever the adapter.
    int pixel(int x, int y) { return screen.ega() ? egaPixel(video(), x, y) : cgaLogical(video(), x, y); }
    // The lit (non-zero) logical pixels inside the rectangle, row by row.
    std::vector<std::pair<int, int>> litPixels(int x1, int y1, int x2, int y2) {
        std::vector<std::pair<int, int>> out;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (pixel(x, y) != 0) out.emplace_back(x, y);
        return out;
    }
    // A deterministic background of every colour, so that writes that touch
    // the wrong pixels show.
    void fillNoise() {
        uint32_t r = 12345;
        for (auto& plane : video().planes)
            for (auto& b : plane) b = static_cast<uint8_t>((r = r * 1103515245 + 12345) >> 16);
        for (auto& b : video().b800) b = static_cast<uint8_t>((r = r * 1103515245 + 12345) >> 16);
    }
};

}  // namespace tolvane::test
