// The host options of both programs, read through the command line every
// program shares: every bad option or value a one-line message and exit
// code 2.
#include "pc/options.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <system_error>

#include "pc/command_line.h"

namespace pc {

namespace {

// PC scan codes of the US keyboard for the printable characters.
uint8_t scanOfCharacter(char c) {
    static const std::map<char, uint8_t> table = [] {
        std::map<char, uint8_t> t;
        auto row = [&t](const char* plain, const char* shifted, uint8_t first) {
            for (size_t i = 0; plain[i]; ++i) {
                t[plain[i]] = static_cast<uint8_t>(first + i);
                t[shifted[i]] = static_cast<uint8_t>(first + i);
            }
        };
        row("1234567890-=", "!@#$%^&*()_+", 0x02);
        row("qwertyuiop[]", "QWERTYUIOP{}", 0x10);
        row("asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E);
        row("zxcvbnm,./", "ZXCVBNM<>?", 0x2C);
        t['\\'] = t['|'] = 0x2B;
        t[' '] = 0x39;
        return t;
    }();
    auto it = table.find(c);
    return it == table.end() ? 0 : it->second;
}

struct OptionInfo {
    CommandOption option;
    bool tolvane;
    bool slides;
};

constexpr OptionInfo kOptions[] = {
    {{"--headless", nullptr, "no window (also used when no display can be opened)"}, true, true},
    {{"--fast", nullptr, "virtual clock: every delay and timed wait completes at once"}, true, true},
    {{"--dir", "DIR", "the DOS current directory (default: the working directory)"}, true, true},
    {{"--keys", "LIST", "key presses TICK:KEY,... put into the keyboard queue at BIOS tick TICK"}, true, true},
    {{"--steps", "N", "after N script steps the keyboard gets ESC"}, true, false},
    {{"--snap", "N:FILE", "write the screen as PNG just before script step N (repeatable)"}, true, false},
    {{"--snap-dir", "DIR", "write the screen as 001.png, 002.png ... at each wait"}, false, true},
    {{"--trace", "FILE", "write every string put on the text grid to FILE"}, true, true},
    {{"--printer", "FILE", "the printer is ready and appends its bytes to FILE"}, true, true},
    {{"--printer-pages", "DIR", "the printer is ready and writes what it prints as page-001.png ... in DIR"},
     true,
     true},
    {{"--date", "YYYY-MM-DD", "the date DOS reports (default: the host's local date)"}, true, true},
    {{"--scale", "N", "window scale (whole steps, 1..16)"}, true, true},
    {{"--smooth", nullptr, "window: fill the window at 4:3 with smooth scaling (default: whole steps)"}, true, true},
    {{"--interactive", "[MAPNAME]", "the keyboard in place of the script; MAPNAME.ST (.PL) read at start (also -i)",
      "-i"},
     true,
     false},
    {{"--record", "FILE", "interactive: write what was done as an input script the demonstration plays"}, true, false},
};

CommandLineForm formOf(bool tolvane, const std::string& versionText) {
    CommandLineForm form;
    form.synopses = {tolvane ? "[--interactive [MAPNAME]] [options]" : "[loop] [options]"};
    for (const auto& o : kOptions)
        if (tolvane ? o.tolvane : o.slides) form.options.push_back(o.option);
    form.notes =
        "KEY is one character or one of: esc enter space backspace tab up down left right\n"
        "home end pgup pgdn ins del f1..f10 ctrl-left ctrl-right ctrl-home ctrl-end comma;\n"
        "or close: the window's close button\n";
    if (!versionText.empty()) form.versionNotes = versionText + "\n";
    return form;
}

template <typename T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::optional<std::vector<KeyPress>> parseKeys(const std::string& list, std::string& bad) {
    std::vector<KeyPress> keys;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t colon = item.find(':');
        KeyPress k;
        std::optional<std::pair<uint8_t, uint8_t>> key;
        if (colon != std::string::npos && parseNumber(item.substr(0, colon), k.tick)) {
            k.close = item.substr(colon + 1) == "close";
            key = k.close ? std::pair<uint8_t, uint8_t>{0, 0} : keyFromName(item.substr(colon + 1));
        }
        if (!key) {
            bad = item;
            return std::nullopt;
        }
        k.scan = key->first;
        k.ch = key->second;
        keys.push_back(k);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return keys;
}

// Whether the program will be able to write `file`: an existing file that
// opens for writing, or a new one that can be made (made and removed again
// here; the program makes it when it writes).
bool canWriteFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return false;
    if (std::filesystem::exists(file, ec)) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(file.c_str());
    return true;
}

// Whether new files can be made in the directory `dir`.
bool canWriteInDirectory(const std::filesystem::path& dir) {
    std::string probe = (dir / ".write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

std::optional<CalendarDate> parseCalendarDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    CalendarDate d;
    if (!parseNumber(text.substr(0, 4), d.year) || !parseNumber(text.substr(5, 2), d.month) ||
        !parseNumber(text.substr(8, 2), d.day))
        return std::nullopt;
    if (d.year < 1980 || d.year > 2099 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = d.year % 4 == 0 && (d.year % 100 != 0 || d.year % 400 == 0);
    if (d.day > kDays[d.month - 1] || (d.month == 2 && d.day == 29 && !leap)) return std::nullopt;
    return d;
}

int printParseMessage(const ParseResult& result) {
    int code = result.exitCode.value_or(0);
    std::fputs(result.message.c_str(), code == 0 ? stdout : stderr);
    return code;
}

std::optional<std::pair<uint8_t, uint8_t>> keyFromName(const std::string& name) {
    using Key = std::pair<uint8_t, uint8_t>;
    if (name.size() == 1) {
        uint8_t scan = scanOfCharacter(name[0]);
        if (scan == 0) return std::nullopt;
        return Key{scan, static_cast<uint8_t>(name[0])};
    }
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, Key> named = {
        {"esc", {0x01, 0x1B}},     {"enter", {0x1C, 0x0D}},  {"space", {0x39, 0x20}}, {"backspace", {0x0E, 0x08}},
        {"tab", {0x0F, 0x09}},     {"up", {0x48, 0}},        {"down", {0x50, 0}},     {"left", {0x4B, 0}},
        {"right", {0x4D, 0}},      {"home", {0x47, 0}},      {"end", {0x4F, 0}},      {"pgup", {0x49, 0}},
        {"pgdn", {0x51, 0}},       {"ins", {0x52, 0}},       {"del", {0x53, 0}},      {"ctrl-left", {0x73, 0}},
        {"ctrl-right", {0x74, 0}}, {"ctrl-home", {0x77, 0}}, {"ctrl-end", {0x75, 0}}, {"comma", {0x33, ','}},
    };
    auto it = named.find(lower);
    if (it != named.end()) return it->second;
    int f = 0;
    if (lower.size() >= 2 && lower[0] == 'f' && parseNumber(lower.substr(1), f) && f >= 1 && f <= 10)
        return Key{static_cast<uint8_t>(0x3A + f), 0};
    return std::nullopt;
}

ParseResult parseOptions(const std::string& program, int argc, const char* const* argv,
                         const std::string& versionText) {
    ParseResult result;
    Options& o = result.options;
    o.program = program;
    const bool tolvane = program != "slides";
    const CommandLine line = readCommandLine(formOf(tolvane, versionText), argc, argv);
    auto fail = [&](const std::string& message) {
        result.exitCode = 2;
        result.message = badCommandLine(line.name, message);
        return result;
    };
    if (line.stops()) {
        result.exitCode = line.exitCode;
        result.message = line.message;
        return result;
    }
    // The map program takes no arguments; the slide show one word, of which
    // "loop" in any letter case selects its loop mode and any other the
    // normal run, as the show's own command line has it.
    for (const std::string& arg : line.arguments) {
        if (tolvane || o.args.size() == 1) return fail("unexpected argument '" + arg + "'");
        o.args.push_back(arg);
    }
    for (const auto& [name, value] : line.options) {
        if (name == "--interactive") {
            o.interactive = true;
            o.mapName = value;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--fast") {
            o.fast = true;
        } else if (name == "--dir") {
            std::error_code ec;
            if (value.empty() || !std::filesystem::is_directory(value, ec))
                return fail("--dir: no such directory '" + value + "'");
            o.dir = value;
            o.dirGiven = true;
        } else if (name == "--keys") {
            std::string bad;
            auto keys = parseKeys(value, bad);
            if (!keys) return fail("--keys: bad entry '" + bad + "' (expected TICK:KEY)");
            o.keys.insert(o.keys.end(), keys->begin(), keys->end());
        } else if (name == "--steps") {
            long n = 0;
            if (!parseNumber(value, n)) return fail("--steps: not a number '" + value + "'");
            o.steps = n;
        } else if (name == "--snap") {
            size_t colon = value.find(':');
            long step = 0;
            if (colon == std::string::npos || colon + 1 >= value.size() || !parseNumber(value.substr(0, colon), step))
                return fail("--snap: bad value '" + value + "' (expected N:FILE)");
            o.snaps.emplace_back(step, value.substr(colon + 1));
        } else if (name == "--snap-dir") {
            std::error_code ec;
            if (value.empty() || !std::filesystem::is_directory(value, ec))
                return fail("--snap-dir: no such directory '" + value + "'");
            o.snapDir = value;
        } else if (name == "--trace") {
            if (value.empty()) return fail("--trace: empty file name");
            o.trace = value;
        } else if (name == "--printer") {
            if (value.empty()) return fail("--printer: empty file name");
            o.printer = value;
        } else if (name == "--printer-pages") {
            std::error_code ec;
            if (value.empty() || !std::filesystem::is_directory(value, ec))
                return fail("--printer-pages: no such directory '" + value + "'");
            o.printerPages = value;
        } else if (name == "--date") {
            o.date = parseCalendarDate(value);
            if (!o.date) return fail("--date: expected a date YYYY-MM-DD from 1980 to 2099, not '" + value + "'");
        } else if (name == "--smooth") {
            o.smooth = true;
        } else if (name == "--record") {
            if (value.empty()) return fail("--record: empty file name");
            o.record = value;
        } else if (name == "--scale") {
            if (!parseNumber(value, o.scale) || o.scale < 1 || o.scale > 16)
                return fail("--scale: expected a whole number 1..16, not '" + value + "'");
        }
    }
    if (o.record && !o.interactive) return fail("--record records the interactive edition: give --interactive too");
    if (!o.mapName.empty()) {
        // A map in another directory: that directory becomes the DOS
        // current directory, and the map is read there by its base name.
        const std::filesystem::path map = o.mapName;
        if (map.has_parent_path()) {
            if (o.dirGiven) return fail("--interactive: give MAPNAME without a directory when --dir is given");
            std::error_code ec;
            if (!std::filesystem::is_directory(map.parent_path(), ec))
                return fail("--interactive: no such directory '" + map.parent_path().string() + "'");
            o.dir = map.parent_path();
            o.mapName = map.filename().string();
        }
        if (o.mapName.empty() || o.mapName.size() > kMapNameLimit)
            return fail("--interactive: MAPNAME must be a file name of 1 to " + std::to_string(kMapNameLimit) +
                        " characters");
    }
    // What the program will write must be writable now, not found out later.
    if (o.record && !canWriteFile(*o.record)) return fail("--record: cannot write '" + o.record->string() + "'");
    if (o.trace && !canWriteFile(*o.trace)) return fail("--trace: cannot write '" + o.trace->string() + "'");
    for (const auto& [step, file] : o.snaps)
        if (!canWriteFile(file)) return fail("--snap: cannot write '" + file.string() + "'");
    if (o.snapDir && !canWriteInDirectory(*o.snapDir))
        return fail("--snap-dir: cannot write in '" + o.snapDir->string() + "'");
    if (o.printerPages && !canWriteInDirectory(*o.printerPages))
        return fail("--printer-pages: cannot write in '" + o.printerPages->string() + "'");
    // Keys come in tick order, those of one tick in the order given.
    std::stable_sort(o.keys.begin(), o.keys.end(),
                     [](const KeyPress& a, const KeyPress& b) { return a.tick < b.tick; });
    return result;
}

}  // namespace pc
