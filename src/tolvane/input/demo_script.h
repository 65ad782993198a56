// The recorded demonstration input script: 2000 five-byte records, each a
// key code and a map cursor position, played one per input event in an
// endless loop.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "input/key_codes.h"

namespace tolvane {

struct Program;

struct ScriptEntry {
    KeyCode key = Key::None;  // 00 = no key, 03 = restart mark
    int16_t x = 0;            // cursor position, world units
    int16_t y = 0;
};

inline constexpr int kScriptRecords = 2000;
inline constexpr int kScriptRecordBytes = 5;
inline constexpr int kScriptFileBytes = kScriptRecords * kScriptRecordBytes;

using DemoScript = std::array<ScriptEntry, kScriptRecords>;

// The script from the bytes of "tv-demo.key": nullopt when they hold fewer
// than 2000 whole records; bytes after the 10000th are ignored.
[[nodiscard]] std::optional<DemoScript> parseDemoScript(std::span<const uint8_t> bytes);

// The 10000 bytes of "tv-demo.key" for records given in the order they are
// played (the first is played first, as record 1; the 2000th is record 0),
// padded with records without a key at the last cursor position. At most
// 2000 records are taken.
std::vector<uint8_t> scriptFileImage(std::span<const ScriptEntry> played);

// Where the script stands. ScriptPosition is the record played last.
struct ScriptState {
    DemoScript script{};
    int position = 0;
    int16_t previousX = 0;  // cursor set by the previous step
    int16_t previousY = 0;
    long stepsPlayed = 0;  // for the host hooks: step numbers count from 1
};

// Plays the next record: watches the real keyboard (ESC ends the program,
// other keys are dropped), waits 0.3 seconds, advances and wraps the
// position, sets the map cursor, and returns the record's key (01 for a
// record without a key but with a new position).
KeyCode nextScriptStep(Program& program);

// The host hooks that hang on the step count, before step `step` is played:
// the snapshots (--snap) and, once the asked number of steps (--steps) has
// been played, the ESC that ends the run; true when that number is passed.
bool hostHooksBeforeStep(Program& program, long step);

}  // namespace tolvane
