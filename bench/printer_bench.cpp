// The printer's paper: a whole large printout (the worst case, 160 lines of
// 800 columns, two pages) struck dot by dot, its pages written as PNG and
// bound into the PDF.
//
//   BM_PrintedPagesAgainstCairo: that against cairo striking the same dots
//     (filled circles of the same radius at the same centres) into an A8
//     surface of each page's size and writing each as PNG, alternately in
//     one run; counters ours_ms, cairo_ms and ratio = ours / cairo.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pc/printed_pages.h"
#include "support/temp_dir.h"

namespace {

using pc::PrintedPages;

constexpr int kLines = 160, kColumns = 800;
constexpr int kLineUnits = 8 * 3;  // ESC A 8: 8/72 inch in 1/216 inch
constexpr int kColumnUnits = 24;   // ESC K: 60 dots an inch in 1/1440 inch
constexpr int kPinUnits = 3;       // 1/72 inch in 1/216 inch

// The column bytes, line by line.
std::vector<uint8_t> columns() {
    std::mt19937 rng(11);
    std::vector<uint8_t> pins;
    for (int i = 0; i < kLines * kColumns; ++i) pins.push_back(uint8_t(rng() & rng()));
    return pins;
}

// A dump-like stream: reset, spacing 8/72 inch, each line a carriage
// return, a line feed and 800 bit-image columns of a third of the pins set.
std::vector<uint8_t> largePrintout(const std::vector<uint8_t>& pins) {
    std::vector<uint8_t> bytes = {0x1B, '@', 0x1B, 'A', 8};
    for (int line = 0; line < kLines; ++line) {
        bytes.insert(bytes.end(), {'\r', '\n', 0x1B, 'K', kColumns & 0xFF, kColumns >> 8});
        bytes.insert(bytes.end(), pins.begin() + line * kColumns, pins.begin() + (line + 1) * kColumns);
    }
    return bytes;
}

// The same dots struck by cairo: the centre of each in pixels, from the
// head's position in its units.
void cairoPages(const std::vector<uint8_t>& pins, const std::string& dir) {
    constexpr int kPages = 2;
    cairo_surface_t* page[kPages];
    cairo_t* cr[kPages];
    for (int p = 0; p < kPages; ++p) {
        page[p] = cairo_image_surface_create(CAIRO_FORMAT_A8, PrintedPages::kWidth, PrintedPages::kHeight);
        cr[p] = cairo_create(page[p]);
        cairo_translate(cr[p], 0, -double(p) * PrintedPages::kHeight);
    }
    for (int line = 0; line < kLines; ++line)
        for (int c = 0; c < kColumns; ++c) {
            const uint8_t column = pins[size_t(line * kColumns + c)];
            for (int pin = 0; pin < 8; ++pin) {
                if (!(column & (0x80 >> pin))) continue;
                const double x = PrintedPages::kLeftMargin + (c * kColumnUnits) / 6.0 + 0.5;
                const double y = ((line + 1) * kLineUnits + pin * kPinUnits) * 10.0 / 9.0 + 0.5;
                const int first = int(y - 3) / PrintedPages::kHeight, last = int(y + 3) / PrintedPages::kHeight;
                for (int p = first; p <= last && p < kPages; ++p) {
                    cairo_arc(cr[p], x, y, 1.5, 0, 2 * M_PI);
                    cairo_fill(cr[p]);
                }
            }
        }
    for (int p = 0; p < kPages; ++p) {
        cairo_destroy(cr[p]);
        cairo_surface_write_to_png(page[p], (dir + "/cairo-" + std::to_string(p + 1) + ".png").c_str());
        cairo_surface_destroy(page[p]);
    }
}

double millisecondsOf(auto&& run) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_PrintedPagesAgainstCairo(benchmark::State& state) {
    const std::vector<uint8_t> pins = columns();
    const std::vector<uint8_t> stream = largePrintout(pins);
    tolvane::test::TempDir dir;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        ours += millisecondsOf([&] {
            pc::PrintedPages pages(dir.path);
            for (const uint8_t b : stream) pages.receive(b);
            pages.finish();
            benchmark::DoNotOptimize(pages.written().size());
        });
        theirs += millisecondsOf([&] { cairoPages(pins, dir.path.string()); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["cairo_ms"] = theirs / n;
    state.counters["ratio"] = ours / theirs;
}
BENCHMARK(BM_PrintedPagesAgainstCairo)->Unit(benchmark::kMillisecond);

}  // namespace
