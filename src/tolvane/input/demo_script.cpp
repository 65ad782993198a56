#include "input/demo_script.h"

#include <cstdio>

#include "program.h"
#include "input/end_program.h"
#include "input/input_events.h"

namespace tolvane {

namespace {

int16_t readInt16(const uint8_t* p) { return static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8); }

// The host hooks that hang on the step count: the snapshot just before a
// step is played, and the ESC given to the keyboard once the asked number
// of steps has been played. The queue is emptied first, so that the ESC is
// the key the step reads, whatever real keys are still waiting.
void hostHooksBeforeStep(pc::Machine& machine, long step) {
    const pc::Options& options = machine.options();
    for (const auto& [snapStep, file] : options.snaps)
        if (snapStep == step && !machine.writeSnapshot(file))
            std::fprintf(stderr, "cannot write the snapshot %s\n", file.c_str());
    if (options.steps && step > *options.steps) {
        machine.flushKeyboard();
        machine.pushKey(0x01, Key::Esc);
    }
}

}  // namespace

std::optional<DemoScript> parseDemoScript(std::span<const uint8_t> bytes) {
    if (bytes.size() < size_t(kScriptFileBytes)) return std::nullopt;
    DemoScript script;
    for (int i = 0; i < kScriptRecords; ++i) {
        const uint8_t* record = bytes.data() + i * kScriptRecordBytes;
        script[i] = {record[0], readInt16(record + 1), readInt16(record + 3)};
    }
    return script;
}

KeyCode nextScriptStep(Program& program) {
    pc::Machine& machine = program.pc;
    ScriptState& state = program.input.script;
    const long step = state.stepsPlayed + 1;
    hostHooksBeforeStep(machine, step);

    if (machine.keyWaiting() && translateKey(machine.readKey()) == Key::Esc) endProgram(program);
    delaySeconds(program, 0.3);

    state.position = state.position >= kScriptRecords - 1 ? 0 : state.position + 1;
    const ScriptEntry& record = state.script[state.position];
    WorldPoint& cursor = program.map.cursor;
    cursor.x = record.x;
    cursor.y = record.y;

    KeyCode result = record.key;
    if (record.key == Key::RestartMark) state.position = 0;
    if (record.key == Key::None && (record.x != state.previousX || record.y != state.previousY))
        result = Key::CursorMoved;
    state.previousX = record.x;
    state.previousY = record.y;

    state.stepsPlayed = step;
    machine.setTraceStep(step);
    return result;
}

}  // namespace tolvane
