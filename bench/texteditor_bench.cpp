// The place text editor: saving one block of a town-sized place file (the
// file rebuilt through the work file and put in place), and the worst key:
// a character typed in insert mode at the top of a buffer of full lines,
// carried down through every line.
#include <benchmark/benchmark.h>

#include <string>

#include "mapdata/place_file.h"
#include "support/program_fixture.h"
#include "texteditor/edit_buffer.h"
#include "texteditor/place_block.h"

namespace tolvane {
namespace {

void BM_SaveBlockOfTownFile(benchmark::State& state) {
    test::ProgramFixture f;
    const int places = static_cast<int>(state.range(0));
    std::string file;
    for (int i = 0; i < places; ++i) {
        file += "*---\r\n" + std::to_string(1000 + i) + " 2000 shop Place " + std::to_string(i) + "\r\n";
        for (int line = 0; line < 4; ++line)
            file += "A line of text about the place, number " + std::to_string(line) + "\r\n";
    }
    f.dir.write("TOWN.PL", file);
    f.files.PlaceFileName = "TOWN.PL";
    ScriptedDialogue quiet;
    EditBuffer buffer;
    const int middle = places / 2;
    if (!readPlaceFile(f.map, f.files, f.dos, f.dos.open("TOWN.PL", pc::OpenMode::Read), quiet) ||
        readPlaceBlock(f.map, f.files, f.dos, middle, buffer) != BlockRead::Read) {
        state.SkipWithError("the town's place file was not read");
        return;
    }
    buffer.lines[5].assign("One line more.");
    for (auto _ : state) {
        if (savePlaceBlock(f.map, f.files, f.dos, middle, buffer) != BlockSave::Saved) state.SkipWithError("not saved");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_SaveBlockOfTownFile)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_InsertCarriedThroughFullLines(benchmark::State& state) {
    test::ProgramFixture f;
    const std::string full(kEditLineChars, 'x');
    for (auto _ : state) {
        state.PauseTiming();
        EditBuffer buffer;
        for (auto& line : buffer.lines) line.assign(full);
        buffer.insertMode = true;
        buffer.editRow = 1;
        state.ResumeTiming();
        editKey(buffer, f.program.screen, 'a');
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_InsertCarriedThroughFullLines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane
