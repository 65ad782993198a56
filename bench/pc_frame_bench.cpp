// Turning video memory into the RGB frame that the window shows (done at
// most ~60 times a second and at every wait).
#include <benchmark/benchmark.h>

#include "pc/video.h"

namespace {

// Fills video memory once with a varied picture, then times only its repeated conversion into the
// same RGB vector, in two graphics modes and one text mode.
void drawSomething(pc::Video& v) {
    for (int y = 0; y < v.height(); ++y)
        for (int x = 0; x < v.width(); x += 3) v.writePixel(x, y, static_cast<uint8_t>((x + y) % 16));
}

void frameOfMode(benchmark::State& state, int mode) {
    pc::Video v;
    // Must precede the drawing, which takes its width and height from the mode.
    v.setMode(mode);
    drawSomething(v);
    std::vector<uint32_t> rgb;
    for (auto _ : state) {
        v.rgbFrame(rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
}

void BM_EgaFrame(benchmark::State& state) { frameOfMode(state, pc::kModeEga640); }
void BM_CgaFrame(benchmark::State& state) { frameOfMode(state, pc::kModeCga640); }
void BM_TextFrame(benchmark::State& state) {
    pc::Video v;
    v.setMode(pc::kModeText80);
    // 80 x 25 cells, each a character byte followed by its attribute. i % 128 runs through 16
    // foregrounds on 8 backgrounds and keeps bit 7, the blink bit, clear.
    for (int i = 0; i < 2000; ++i) {
        v.b800[i * 2] = static_cast<uint8_t>('A' + i % 26);
        v.b800[i * 2 + 1] = static_cast<uint8_t>(i % 128);
    }
    std::vector<uint32_t> rgb;
    for (auto _ : state) {
        v.rgbFrame(rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
}

BENCHMARK(BM_EgaFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CgaFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
