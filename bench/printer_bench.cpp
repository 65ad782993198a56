// The printer's paper: a whole large printout (the worst case, 160 lines of
// 800 columns, two pages) struck dot by dot and its pages written as PNG.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "pc/printed_pages.h"
#include "support/temp_dir.h"

namespace {

// A dump-like stream: reset, spacing 8/72 inch, 160 lines of 800 bit-image
// columns of a third of the pins set.
std::vector<uint8_t> largePrintout() {
    std::mt19937 rng(11);
    std::vector<uint8_t> bytes = {0x1B, '@', 0x1B, 'A', 8};
    for (int line = 0; line < 160; ++line) {
        bytes.insert(bytes.end(), {'\r', '\n', 0x1B, 'K', 800 & 0xFF, 800 >> 8});
        for (int c = 0; c < 800; ++c) bytes.push_back(uint8_t(rng() & rng()));
    }
    return bytes;
}

void BM_PrintedPagesLargePrintout(benchmark::State& state) {
    const std::vector<uint8_t> stream = largePrintout();
    tolvane::test::TempDir dir;
    for (auto _ : state) {
        pc::PrintedPages pages(dir.path);
        for (const uint8_t b : stream) pages.receive(b);
        pages.finish();
        benchmark::DoNotOptimize(pages.written().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_PrintedPagesLargePrintout)->Unit(benchmark::kMillisecond);

}  // namespace
