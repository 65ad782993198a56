// Any bytes as the demonstration input script: the script is taken only
// when it holds 2000 whole records, and playing it (each record through the
// input events and the cursor-movement handler, past the end and round
// again) keeps its position inside the script and the cursor on the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_support.h"
#include "input/cursor_movement.h"
#include "input/demo_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto script = tolvane::parseDemoScript(std::span(data, size));
    if ((size >= tolvane::kScriptFileBytes) != script.has_value()) std::abort();
    if (!script) return 0;
    static FuzzProgram fuzz("fuzz-script");
    fuzz.freshStart();
    tolvane::Program& program = fuzz.program();
    program.input.script.script = *script;
    program.input.script.position = 0;
    for (int step = 0; step < tolvane::kScriptRecords + 10; ++step) {
        const tolvane::KeyCode key = tolvane::nextScriptStep(program);
        const int at = program.input.script.position;
        if (at < 0 || at >= tolvane::kScriptRecords) std::abort();
        const tolvane::ScriptEntry& record = (*script)[static_cast<size_t>(at)];
        if (key != tolvane::Key::RestartMark &&
            (program.view.cursor.x != record.x || program.view.cursor.y != record.y))
            std::abort();
        tolvane::handleCursorMovement(program, key);
    }
    return 0;
}
