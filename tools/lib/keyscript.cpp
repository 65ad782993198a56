/*
 * Turns tour text into key records and a file image, and turns such an image back into tour text.
 * compileTour runs a TourCompiler line by line: statement() parses, emit() appends a record and
 * moves the remembered cursor, and scriptImage() makes the image if no error was met. printScript
 * goes the other way: playOrder() lists the records in play order, and runs of them are folded
 * into statements. Both directions share the key table and the same glide arithmetic, which must
 * stay equal for printed text to compile to the same records.
 */
#include "keyscript.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "input/demo_script.h"

namespace demodata {

namespace {

// One row serves both directions: keyCodeFromName searches by name and keyNameOf by code, so
// neither a name nor a code may stand in two rows.
struct NamedKey {
    const char* name;
    uint8_t code;
};

// The map program's key codes for the keys that have no printable character.
constexpr std::array<NamedKey, 29> kNamedKeys{{
    {"backspace", 0x08}, {"tab", 0x09},       {"enter", 0x0D},    {"esc", 0x1B},  {"right", 0x1C}, {"left", 0x1D},
    {"up", 0x1E},        {"down", 0x1F},      {"space", 0x20},    {"home", 0xC8}, {"end", 0xC9},   {"pgup", 0xCA},
    {"pgdn", 0xCB},      {"ctrl-home", 0xCC}, {"ctrl-end", 0xCD}, {"ins", 0xCE},  {"del", 0xCF},   {"ctrl-right", 0xD0},
    {"ctrl-left", 0xD1}, {"f1", 0xD2},        {"f2", 0xD3},       {"f3", 0xD4},   {"f4", 0xD5},    {"f5", 0xD6},
    {"f6", 0xD7},        {"f7", 0xD8},        {"f8", 0xD9},       {"f9", 0xDA},   {"f10", 0xDB},
}};

// Space (0x20) is left out on purpose: words() splits at spaces, so a space key can be given to
// "key" only by its name.
bool printable(uint8_t code) { return code >= 0x21 && code <= 0x7E; }

// Splits at spaces and tabs. The results are views into the line, so they hold only as long as the
// source text does; a blank line gives an empty list.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <typename T>
std::optional<T> number(std::string_view text, long lowest, long highest) {
    long value = 0;
    // from_chars takes no leading space or plus sign, and the end check refuses trailing
    // characters, so "12a" and "+5" both fail. A value too large for long fails through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) return std::nullopt;
    return static_cast<T>(value);
}

class TourCompiler {
public:
    TourCompiler(std::string_view sourceName) : sourceName_(sourceName) {}

    CompiledTour run(std::string_view source) {
        size_t pos = 0;
        // Stops at the first error. With <= an empty source still passes through as one blank
        // line; at the last line end is source.size(), so pos moves past it and the loop ends.
        while (pos <= source.size() && result_.error.empty()) {
            size_t end = source.find('\n', pos);
            if (end == std::string_view::npos) end = source.size();
            std::string_view line = source.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber_;
            statement(line);
            pos = end + 1;
        }
        if (result_.error.empty()) {
            result_.ok = true;
            result_.bytes = scriptImage(result_.played);
        } else {
            result_.played.clear();
        }
        // The result is moved out, so a compiler object serves for one run.
        return std::move(result_);
    }

private:
    void fail(const std::string& what) {
        // The first error is kept; later ones, such as those of a loop that goes on emitting, do
        // not replace it.
        if (result_.error.empty())
            result_.error = std::string(sourceName_) + ":" + std::to_string(lineNumber_) + ": " + what;
    }

    void emit(uint8_t key, int16_t x, int16_t y) {
        if (!result_.error.empty()) return;
        // The limit is checked before the record is added, so exactly 2000 records pass and the
        // next one fails. The cursor moves only with a stored record.
        if (static_cast<int>(result_.played.size()) >= kScriptRecords) {
            fail("the tour needs more than " + std::to_string(kScriptRecords) + " records");
            return;
        }
        result_.played.push_back({key, x, y});
        x_ = x;
        y_ = y;
    }

    bool point(std::string_view xs, std::string_view ys, int16_t& x, int16_t& y) {
        auto px = number<int16_t>(xs, -32768, 32767);
        auto py = number<int16_t>(ys, -32768, 32767);
        if (!px || !py) {
            fail("coordinates must be whole numbers from -32768 to 32767");
            return false;
        }
        x = *px;
        y = *py;
        return true;
    }

    std::optional<int> count(std::string_view text) {
        auto n = number<int>(text, 1, kScriptRecords);
        if (!n) fail("a count must be a whole number from 1 to " + std::to_string(kScriptRecords));
        return n;
    }

    void statement(std::string_view line) {
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') return;
        std::string_view verb = w[0];
        auto needs = [&](size_t n, const char* form) {
            if (w.size() == n) return true;
            fail(std::string("expected \"") + form + "\"");
            return false;
        };
        int16_t x = 0, y = 0;
        if (verb == "at") {
            if (needs(3, "at X Y") && point(w[1], w[2], x, y)) emit(0, x, y);
        } else if (verb == "glide") {
            if (!needs(4, "glide X Y N") || !point(w[1], w[2], x, y)) return;
            auto n = count(w[3]);
            if (!n) return;
            // The start is copied first because emit() moves x_ and y_ at each step. Division
            // truncates towards zero: from 10000 to 10010 in 4 steps gives 10002, 10005, 10007,
            // 10010. The largest product, 65535 * 2000, fits in 32 bits, and the last step lands
            // exactly on the target.
            const int32_t x0 = x_, y0 = y_;
            for (int i = 1; i <= *n; ++i)
                emit(0, static_cast<int16_t>(x0 + (x - x0) * i / *n), static_cast<int16_t>(y0 + (y - y0) * i / *n));
        } else if (verb == "key") {
            if (w.size() < 2) {
                fail("expected \"key NAME ...\"");
                return;
            }
            // All names are resolved before the first record is emitted, so an unknown name is
            // reported even when the tour is already full.
            std::vector<uint8_t> codes;
            for (size_t i = 1; i < w.size(); ++i) {
                auto code = keyCodeFromName(w[i]);
                if (!code) {
                    fail("unknown key name \"" + std::string(w[i]) + "\"");
                    return;
                }
                codes.push_back(*code);
            }
            for (uint8_t code : codes) emit(code, x_, y_);
        } else if (verb == "type") {
            // Works on the raw line, not on the words, to keep the spaces of the text. The verb is
            // the first word, so the first "type" found is the verb itself; one space or tab after
            // it is the separator and the rest is typed.
            size_t start = line.find("type") + 4;
            if (start >= line.size() || (line[start] != ' ' && line[start] != '\t') || start + 1 >= line.size()) {
                fail("expected \"type TEXT\"");
                return;
            }
            for (char c : line.substr(start + 1)) emit(static_cast<uint8_t>(c), x_, y_);
        } else if (verb == "pause") {
            if (!needs(2, "pause N")) return;
            auto n = count(w[1]);
            if (!n) return;
            for (int i = 0; i < *n; ++i) emit(0, x_, y_);
        } else if (verb == "restart") {
            if (needs(1, "restart")) emit(kRestartMark, x_, y_);
        } else if (verb == "record") {
            if (!needs(4, "record NAME X Y")) return;
            auto code = keyCodeFromName(w[1]);
            if (!code) {
                fail("unknown key name \"" + std::string(w[1]) + "\"");
                return;
            }
            if (point(w[2], w[3], x, y)) emit(*code, x, y);
        } else {
            fail("unknown statement \"" + std::string(verb) + "\"");
        }
    }

    std::string_view sourceName_;
    int lineNumber_ = 0;
    int16_t x_ = kTourStartX;
    int16_t y_ = kTourStartY;
    CompiledTour result_;
};

int16_t getWord(const std::vector<uint8_t>& in, size_t at) {
    // Low byte first: 0x10, 0x27 gives 0x2710, which is 10000. Going through uint16_t turns 0xFFFF
    // into -1.
    return static_cast<int16_t>(static_cast<uint16_t>(in[at] | (in[at + 1] << 8)));
}

std::string line(const char* format, int a, int b, int c = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

// Does a glide from (x0, y0) reproduce records [from, from + n)?
bool isGlide(const std::vector<ScriptRecord>& r, size_t from, size_t n, int32_t x0, int32_t y0) {
    // n must be at least 1. The last record is taken as the target, and each step is worked out
    // with the same truncating formula as the glide statement, so a match compiles back to equal
    // records.
    const ScriptRecord& last = r[from + n - 1];
    for (size_t i = 1; i <= n; ++i) {
        const ScriptRecord& s = r[from + i - 1];
        const auto step = static_cast<int32_t>(i), steps = static_cast<int32_t>(n);
        if (s.key != 0 || s.x != static_cast<int16_t>(x0 + (last.x - x0) * step / steps) ||
            s.y != static_cast<int16_t>(y0 + (last.y - y0) * step / steps))
            return false;
    }
    return true;
}

}  // namespace

std::optional<uint8_t> keyCodeFromName(std::string_view name) {
    // Tested before the table and the hex form, so "0" is the digit key.
    if (name.size() == 1 && printable(static_cast<uint8_t>(name[0]))) return static_cast<uint8_t>(name[0]);
    for (const NamedKey& k : kNamedKeys)
        if (name == k.name) return k.code;
    if (name.size() == 4 && name[0] == '0' && name[1] == 'x') {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(name.data() + 2, name.data() + 4, value, 16);
        // Exactly two hex digits must be used up: "0x1b" gives 27, while "0x1" fails on its length
        // and "0x1g" on the end check.
        if (ec == std::errc() && end == name.data() + 4) return static_cast<uint8_t>(value);
    }
    return std::nullopt;
}

std::string keyNameOf(uint8_t code) {
    if (printable(code)) return std::string(1, static_cast<char>(code));
    for (const NamedKey& k : kNamedKeys)
        if (code == k.code) return k.name;
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02x", code);
    return buffer;
}

CompiledTour compileTour(std::string_view source, std::string_view sourceName) {
    return TourCompiler(sourceName).run(source);
}

std::vector<uint8_t> scriptImage(const std::vector<ScriptRecord>& played) {
    // The map program's own image writer: its recorder writes scripts the same way.
    std::vector<tolvane::ScriptEntry> entries;
    entries.reserve(played.size());
    for (const ScriptRecord& r : played) entries.push_back({r.key, r.x, r.y});
    return tolvane::scriptFileImage(entries);
}

std::vector<ScriptRecord> playOrder(const std::vector<uint8_t>& image) {
    std::vector<ScriptRecord> out;
    for (size_t k = 0; k < static_cast<size_t>(kScriptRecords); ++k) {
        // k = 0 reads file record 1 at byte 5, and k = 1999 wraps to file record 0 at byte 0.
        const size_t at = ((k + 1) % kScriptRecords) * kScriptRecordBytes;
        out.push_back({image[at], getWord(image, at + 1), getWord(image, at + 3)});
    }
    return out;
}

std::string printScript(const std::vector<uint8_t>& image) {
    std::vector<ScriptRecord> r = playOrder(image);
    // Padding: pause records at the last cursor position.
    while (!r.empty()) {
        // A last record that repeats the position before it, without a key, is what padding would
        // add again, so it can go. The first record is compared with the start position, so an
        // image of nothing but pauses there ends up empty.
        const ScriptRecord& b = r.back();
        const int32_t px = r.size() > 1 ? r[r.size() - 2].x : kTourStartX;
        const int32_t py = r.size() > 1 ? r[r.size() - 2].y : kTourStartY;
        if (b.key != 0 || b.x != px || b.y != py) break;
        r.pop_back();
    }
    std::string out = "# " + std::to_string(r.size()) + " of " + std::to_string(kScriptRecords) + " records\n";
    int32_t x = kTourStartX, y = kTourStartY;
    size_t i = 0;
    auto sameSpot = [&](size_t k) { return r[k].x == x && r[k].y == y; };
    while (i < r.size()) {
        const ScriptRecord& s = r[i];
        if (s.key == 0 && sameSpot(i)) {
            size_t n = 0;
            while (i + n < r.size() && r[i + n].key == 0 && sameSpot(i + n)) ++n;
            out += "pause " + std::to_string(n) + "\n";
            i += n;
        } else if (s.key == 0) {
            size_t run = 0;
            while (i + run < r.size() && r[i + run].key == 0) ++run;
            // Tries the longest glide first and shortens it until one fits. A single step is
            // written as "at", so n below 2 counts as no glide.
            size_t n = run;
            while (n >= 2 && !isGlide(r, i, n, x, y)) --n;
            if (n >= 2) {
                out += line("glide %d %d %d\n", r[i + n - 1].x, r[i + n - 1].y, static_cast<int>(n));
                i += n;
            } else {
                out += line("at %d %d\n", s.x, s.y);
                ++i;
            }
            // i already points past the records written, so the new cursor is that of the last of
            // them.
            x = r[i - 1].x;
            y = r[i - 1].y;
        } else if (!sameSpot(i)) {
            out += "record " + keyNameOf(s.key) + line(" %d %d\n", s.x, s.y);
            x = s.x;
            y = s.y;
            ++i;
        } else if (s.key == kRestartMark) {
            out += "restart\n";
            ++i;
        } else {
            // Keys at the cursor: runs of three or more printable characters
            // are typed, the others named.
            std::string keys;
            while (i < r.size() && r[i].key != 0 && r[i].key != kRestartMark && sameSpot(i)) {
                size_t n = 0;
                while (i + n < r.size() && printable(r[i + n].key) && sameSpot(i + n)) ++n;
                // Ends the named list before a run worth typing: enter, a, b, c gives "key enter"
                // and, on the next turn, "type abc", while enter, a, b stays one "key" line.
                if (n >= 3) break;
                keys += " " + keyNameOf(r[i].key);
                ++i;
            }
            if (!keys.empty()) {
                out += "key" + keys + "\n";
                continue;
            }
            // Reached only when no key was named, which means a run of three or more starts at i;
            // so the text is not empty and i moves on.
            std::string text;
            while (i < r.size() && printable(r[i].key) && sameSpot(i)) text += static_cast<char>(r[i++].key);
            out += "type " + text + "\n";
        }
    }
    return out;
}

}  // namespace demodata
