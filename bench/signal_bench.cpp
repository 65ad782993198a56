// How soon SIGTERM ends the map program (goal: within 0.2 s): the
// interactive edition waiting for a key on the demonstration map, with its
// address work file made; the time from the signal to the process's end,
// work files removed.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "programs/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void BM_SigtermEndsTheMapProgram(benchmark::State& state) {
    const fs::path demo = fs::path(TOLVANE_BINARY_DIR) / "demo";
    for (auto _ : state) {
        tolvane::test::TempDir dir;
        fs::copy_file(demo / "tv-demo.st", dir / "town.st");
        fs::copy_file(demo / "tv-demo.pl", dir / "town.pl");
        const auto p =
            programs::start("tolvane", {"--headless", "-i", "town", "--keys", "0:2,10:space,99999:q"}, dir.path);
        while (!fs::exists(dir / "tv001.tmp")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(p.pid, SIGTERM);
        const programs::Ended e = programs::finish(p, 5);
        if (e.status != 128 + SIGTERM || fs::exists(dir / "tv001.tmp")) state.SkipWithError("not ended by SIGTERM");
        state.SetIterationTime(e.seconds);
    }
}
BENCHMARK(BM_SigtermEndsTheMapProgram)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
