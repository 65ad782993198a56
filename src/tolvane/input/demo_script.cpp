/*
 * Plays the recorded script and converts it to and from its file bytes. Each nextScriptStep runs
 * the host hooks, polls the real keyboard, waits, then advances ScriptState and copies the
 * record's position to the map cursor. Because the position advances before the record is read,
 * play begins at record 1, and scriptFileImage rotates its records to match.
 */
#include "input/demo_script.h"

#include <cstdio>

#include "input/end_program.h"
#include "input/input_events.h"
#include "program.h"

namespace tolvane {

namespace {

int16_t readInt16(const uint8_t* p) { return static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8); }

// Low byte first, as readInt16 expects: 10000 (2710 hex) is stored as 10 27.
void putInt16(uint8_t* p, int16_t value) {
    const auto u = static_cast<uint16_t>(value);
    p[0] = static_cast<uint8_t>(u & 0xFF);
    p[1] = static_cast<uint8_t>(u >> 8);
}

}  // namespace

// The ESC given once the asked number of steps has been played goes into an
// emptied queue, so that it is the key the step reads, whatever real keys
// are still waiting.
bool hostHooksBeforeStep(Program& program, long step) {
    pc::Machine& machine = program.pc;
    const pc::Options& options = machine.options();
    for (const auto& [snapStep, file] : options.snaps)
        if (snapStep == step && !machine.writeSnapshot(file))
            std::fprintf(stderr, "cannot write the snapshot %s\n", file.c_str());
    // With 5 steps asked, steps 1 to 5 pass here and step 6 queues the ESC.
    if (!options.steps || step <= *options.steps) return false;
    machine.flushKeyboard();
    machine.pushKey(0x01, Key::Esc);
    return true;
}

std::vector<uint8_t> scriptFileImage(std::span<const ScriptEntry> played) {
    std::vector<uint8_t> image(kScriptFileBytes, 0);
    ScriptEntry last{Key::None, 10000, 10000};  // where start-up puts the cursor
    for (int k = 0; k < kScriptRecords; ++k) {
        const ScriptEntry r = size_t(k) < played.size() ? played[k] : ScriptEntry{Key::None, last.x, last.y};
        last = r;
        // Entry 0 goes to byte 5 and entry 1999 wraps to byte 0.
        uint8_t* at = image.data() + ((k + 1) % kScriptRecords) * kScriptRecordBytes;
        at[0] = r.key;
        putInt16(at + 1, r.x);
        putInt16(at + 3, r.y);
    }
    return image;
}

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
    hostHooksBeforeStep(program, step);

    // Reads the ESC queued by the hooks as well as a real one; endProgram throws, so the step is
    // then not counted.
    if (machine.keyWaiting() && translateKey(machine.readKey()) == Key::Esc) endProgram(program);
    delaySeconds(program, 0.3);

    state.position = state.position >= kScriptRecords - 1 ? 0 : state.position + 1;
    const ScriptEntry& record = state.script[state.position];
    WorldPoint& cursor = program.view.cursor;
    cursor.x = record.x;
    cursor.y = record.y;

    KeyCode result = record.key;
    // The next step advances to record 1, so record 0 is not played after a restart mark.
    if (record.key == Key::RestartMark) state.position = 0;
    // Compared with the previous record, not the live cursor, so a cursor moved by a command does
    // not count as a script movement.
    if (record.key == Key::None && (record.x != state.previousX || record.y != state.previousY))
        result = Key::CursorMoved;
    state.previousX = record.x;
    state.previousY = record.y;

    state.stepsPlayed = step;
    machine.setTraceStep(step);
    return result;
}

}  // namespace tolvane
