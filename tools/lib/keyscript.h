// The demonstration key script: a readable tour source compiled into the
// 2000 five-byte records of "tv-demo.key", and a .key file printed back as
// tour source that compiles to the same bytes.
//
// Tour source, one statement a line (blank lines and lines starting with
// '#' are comments):
//   at X Y          one record: the cursor goes to X, Y, no key
//   glide X Y N     N records: the cursor glides to X, Y in N even steps
//   key NAME ...    one record per key, at the current cursor
//   type TEXT       one record per character of TEXT (everything after
//                   "type " up to the end of the line, spaces included)
//   pause N         N records without a key at the current cursor
//   restart         the restart mark: the script goes on at its first record
//   record NAME X Y one record: key NAME with the cursor at X, Y
// Key names: a single printable character, space, tab, enter, esc,
// backspace, up, down, left, right, home, end, pgup, pgdn, ins, del,
// ctrl-home, ctrl-end, ctrl-left, ctrl-right, f1 .. f10, or 0xNN for any code.
//
// Records are listed in the order the program plays them: it plays record 1
// first, goes on to 1999, then record 0, then wraps to 1. So source record k
// is stored as file record (k + 1) mod 2000, and a tour may use all 2000.
// The cursor starts where start-up puts it, (10000, 10000). A shorter tour is
// padded with pause records at its last cursor position.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace demodata {

inline constexpr int kScriptRecords = 2000;
inline constexpr int kScriptRecordBytes = 5;
inline constexpr int kScriptBytes = kScriptRecords * kScriptRecordBytes;
inline constexpr int16_t kTourStartX = 10000;
inline constexpr int16_t kTourStartY = 10000;
inline constexpr uint8_t kRestartMark = 0x03;

struct ScriptRecord {
    uint8_t key = 0;
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const ScriptRecord&) const = default;
};

struct CompiledTour {
    bool ok = false;
    std::string error;                 // "NAME:LINE: what is wrong" when !ok
    std::vector<ScriptRecord> played;  // the tour's records in play order, before padding
    std::vector<uint8_t> bytes;        // the 10000-byte file image when ok
};

// Compile tour source; `sourceName` names the source in error messages.
CompiledTour compileTour(std::string_view source, std::string_view sourceName);

// The file image of records given in play order, padded with pause records.
// At most kScriptRecords records.
std::vector<uint8_t> scriptImage(const std::vector<ScriptRecord>& played);

// The records of a file image in play order (record 1 first, record 0 last).
// Needs at least 10000 bytes; bytes after the 10000th are ignored.
std::vector<ScriptRecord> playOrder(const std::vector<uint8_t>& image);

// Tour source for a file image (at least 10000 bytes); compiling it gives the
// same 10000 bytes. Trailing padding is left out.
std::string printScript(const std::vector<uint8_t>& image);

// Key names of the tour source.
std::optional<uint8_t> keyCodeFromName(std::string_view name);
std::string keyNameOf(uint8_t code);

}  // namespace demodata
