// Drawing speed of the map's three busiest operations over a mix like a
// redrawn town: solid lines of every direction and length (a quarter
// horizontal), horizontal spans of every width, and measuring street names
// at candidate positions over a drawn map.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "display/primitives.h"
#include "display/screen.h"
#include "display/video_layer.h"
#include "pc/machine.h"

namespace {

using namespace tolvane;
using bench::adapterOf;
using test::headlessFast;

// Pixel coordinates on the screen. BM_FillSpan reuses the type for spans, reading only x1, x2 and
// y1 and leaving y2 at 0.
struct Segment {
    int16_t x1, y1, x2, y2;
};

// The fixed seed gives the same lines on every run for a given map area. Starting points reach 40
// pixels beyond the area on each side, so part of the mix lies partly or wholly outside it.
std::vector<Segment> townLines(const Screen& s, int count) {
    std::mt19937 rng(7);
    const int w = s.mapArea.right, h = s.mapArea.bottom;
    std::uniform_int_distribution<int> px(-40, w + 40), py(-40, h + 40), len(3, 120), kind(0, 3);
    std::vector<Segment> lines;
    for (int i = 0; i < count; ++i) {
        const int x = px(rng), y = py(rng), l = len(rng);
        // One kind in four forces a horizontal line. Otherwise dy stays within the line's width:
        // with l = 100 it falls between -100 and 100, so no line is steeper than one pixel down or
        // up per pixel across.
        const int dy = kind(rng) == 0 ? 0 : std::uniform_int_distribution<int>(-l, l)(rng);
        lines.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + l),
                         static_cast<int16_t>(y + dy)});
    }
    return lines;
}

// Items a second (divide by 1000 for items a millisecond).
void rate(benchmark::State& state, const char* name, int64_t perIteration) {
    // The library multiplies the value by the iterations and divides by the time, so every
    // iteration must handle the same number of items: 1000 lines in 50 iterations taking 0.5 s
    // report 100000 a second.
    state.counters[name] =
        benchmark::Counter(static_cast<double>(perIteration), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DrawLine(benchmark::State& state) {
    pc::Machine m(headlessFast());
    Screen s(m, adapterOf(state));
    set_graphics_mode(s);
    const auto lines = townLines(s, 1000);
    for (auto _ : state)
        for (const Segment& l : lines) draw_line(s, l.x1, l.y1, l.x2, l.y2, s.colourTable[0], 1);
    rate(state, "lines", static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_DrawLine)->Arg(0)->Arg(1)->ArgName("ega");

void BM_FillSpan(benchmark::State& state) {
    pc::Machine m(headlessFast());
    Screen s(m, adapterOf(state));
    set_graphics_mode(s);
    std::mt19937 rng(11);
    const int w = s.ega() ? 640 : 320, h = s.ega() ? 336 : 192;
    std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1);
    std::vector<Segment> spans;
    // Both x values are drawn independently, so x1 is often greater than x2 and fill_span gets
    // spans in either order.
    for (int i = 0; i < 1000; ++i)
        spans.push_back(
            {static_cast<int16_t>(px(rng)), static_cast<int16_t>(py(rng)), static_cast<int16_t>(px(rng)), 0});
    int colour = 0;
    for (auto _ : state) {
        for (const Segment& sp : spans) fill_span(s, sp.x1, sp.x2, sp.y1, colour);
        // Passes alternate between colour 0 and XOR_COLOUR, so the reported rate is a blend of the
        // two.
        colour = colour == XOR_COLOUR ? 0 : XOR_COLOUR;
    }
    rate(state, "spans", static_cast<int64_t>(spans.size()));
}
BENCHMARK(BM_FillSpan)->Arg(0)->Arg(1)->ArgName("ega");

void BM_DrawTextSlopedMeasuring(benchmark::State& state) {
    pc::Machine m(headlessFast());
    Screen s(m, adapterOf(state));
    set_graphics_mode(s);
    // Drawn before the timed loop, so the names are measured over existing lines without their
    // drawing cost being counted.
    for (const Segment& l : townLines(s, 600)) draw_line(s, l.x1, l.y1, l.x2, l.y2, s.colourTable[0], 1);
    std::mt19937 rng(3);
    const int w = s.mapArea.right, h = s.mapArea.bottom;
    std::uniform_int_distribution<int> px(0, w - 80), py(8, h - 16), length(6, 20);
    const double slopes[] = {0, 0.5, -1.5, 3, -6, 8, 12, -25, -200, 1000};
    struct Candidate {
        int16_t x, y;
        double slope;
        std::string text;
    };
    std::vector<Candidate> candidates;
    int64_t characters = 0;
    // The ten slopes are taken in turn, 50 candidates each. Names differ only in length, as every
    // character is the same letter.
    for (int i = 0; i < 500; ++i) {
        std::string name(static_cast<size_t>(length(rng)), 'e');
        candidates.push_back({static_cast<int16_t>(px(rng)), static_cast<int16_t>(py(rng)), slopes[i % 10], name});
        characters += static_cast<int64_t>(name.size());
    }
    // Summing the results and handing the sum to DoNotOptimize keeps the compiler from dropping
    // the calls as unused.
    int64_t sum = 0;
    for (auto _ : state)
        for (const Candidate& c : candidates)
            sum += draw_text_sloped(s, c.x, c.y, c.text, c.slope, 0, 1, s.colourTable[9]);
    benchmark::DoNotOptimize(sum);
    rate(state, "chars", characters);
}
BENCHMARK(BM_DrawTextSlopedMeasuring)->Arg(0)->Arg(1)->ArgName("ega");

}  // namespace
