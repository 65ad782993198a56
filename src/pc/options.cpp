// The host options of both programs, read through the command line every
// program shares: every bad option or value a one-line message and exit
// code 2.
#include "pc/options.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <system_error>

#include "pc/command_line.h"

namespace pc {

namespace {

// PC scan codes of the US keyboard for the printable characters.
uint8_t scanOfCharacter(char c) {
    static const std::map<char, uint8_t> table = [] {
        std::map<char, uint8_t> t;
        // The two strings run in parallel over one row of keys, whose scan codes follow one
        // another. In the row from 0x10 the letter e stands at index 2, so both e and E get 0x12.
        // Both strings must have the same length.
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
        // This key lies outside the runs above: the third row ends at 0x29 and the fourth begins
        // at 0x2C.
        t['\\'] = t['|'] = 0x2B;
        t[' '] = 0x39;
        return t;
    }();
    auto it = table.find(c);
    // 0 says that no key makes this character; keyFromName turns it into a refusal.
    return it == table.end() ? 0 : it->second;
}

// The whole text must be one unsigned decimal number that fits T. The test of the first character
// keeps out the minus sign, which from_chars would take for signed types. After a failure `out`
// may still have changed: "12x" stores 12 and returns false.
template <typename T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Splits at every comma, which is why the comma key has to be given by name. One bad entry refuses
// the whole list, with its text left in `bad` for the message.
std::optional<std::vector<KeyPress>> parseKeys(const std::string& list, std::string& bad) {
    std::vector<KeyPress> keys;
    size_t start = 0;
    // The test includes the end of the list, so an empty list or a trailing comma yields one empty
    // entry, which is refused for want of a colon.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Only the first colon separates, so "5::" is the colon key at tick 5.
        size_t colon = item.find(':');
        KeyPress k;
        std::optional<std::pair<uint8_t, uint8_t>> key;
        if (colon != std::string::npos && parseNumber(item.substr(0, colon), k.tick)) {
            // "close" must be in lower case, unlike the key names, which keyFromName takes in
            // either case. Its codes 0, 0 do not reach the keyboard queue, since
            // Machine::deliverInjectedKeys looks at `close` first.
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

// "TICK:X:Y:BUTTONS,...": the pointer's states in the order given.
std::optional<std::vector<PointerState>> parsePointerStates(const std::string& list, std::string& bad) {
    std::vector<PointerState> states;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        PointerState state;
        std::string field[4];
        size_t from = 0, n = 0;
        // Cuts out at most four fields; `from` goes one past the end of the entry once its last
        // field is taken. "10:5:6:1" ends with n = 4 and from = 9, beyond its 8 characters.
        for (; n < 4 && from <= item.size(); ++n) {
            size_t colon = item.find(':', from);
            field[n] = item.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
            from = colon == std::string::npos ? item.size() + 1 : colon + 1;
        }
        // Too few fields leave n below 4, and a fifth leaves `from` inside the entry. "1:2:3:4:5"
        // stops with from = 8 at a length of 9 and is refused. The position has no upper limit
        // here, because Mouse::report moves it to the edge of the frame.
        if (n != 4 || from <= item.size() || !parseNumber(field[0], state.tick) || !parseNumber(field[1], state.x) ||
            !parseNumber(field[2], state.y) || !parseNumber(field[3], state.buttons) || state.buttons > 3) {
            bad = item;
            return std::nullopt;
        }
        states.push_back(state);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return states;
}

// What parsing works on: the result being built.
struct Parsing {
    ParseResult& result;
};

// A row's action: takes the option's value (a switch gets its row's
// `switchValue`) and returns an error message, or nothing when all is well.
using Action = std::string (*)(Parsing&, const std::string& value);

// One row of the table that drives the help text, the command line and the configuration file
// alike. The two flags say which program offers the option. The action is a plain function
// pointer, so a row's lambda cannot capture anything and reaches the result through Parsing.
struct OptionInfo {
    CommandOption option;
    bool tolvane;
    bool slides;
    Action action;
    // The key of the configuration file that sets this option, or null.
    // A switch is written there "KEY = on" or "KEY = off"; on the command
    // line it gives its action `switchValue`.
    const char* configKey = nullptr;
    // "--no-mouse" has "off" here, so the option without a value and the line "mouse = off" in the
    // file run the same action.
    const char* switchValue = "on";
};

// Gives the good return of an action the type std::string. The lambdas have no declared return
// type, so all their returns must agree with those that build a message.
std::string noError() { return {}; }

// "on"/"off" (also yes/no, true/false, 1/0) of a switch.
std::optional<bool> switchState(const std::string& value) {
    // The words are compared exactly, so "On" is refused.
    for (const char* on : {"on", "yes", "true", "1"})
        if (value == on) return true;
    for (const char* off : {"off", "no", "false", "0"})
        if (value == off) return false;
    return std::nullopt;
}

// The flag keeps its value when the text is refused.
std::string setSwitch(bool& flag, const std::string& value) {
    const std::optional<bool> state = switchState(value);
    if (!state) return "expected on or off, not '" + value + "'";
    flag = *state;
    return noError();
}

// An error while looking, such as a folder that may not be entered, counts as no such directory,
// because the form with an error code does not throw. `into` is set only on success.
std::string existingDirectory(std::filesystem::path& into, const std::string& value) {
    std::error_code ec;
    if (value.empty() || !std::filesystem::is_directory(value, ec)) return "no such directory '" + value + "'";
    into = value;
    return noError();
}

// Checks for an empty name alone; parseOptions tests later whether the files of --record and
// --trace can be written.
std::string fileName(std::optional<std::filesystem::path>& into, const std::string& value) {
    if (value.empty()) return "empty file name";
    into = value;
    return noError();
}

// Each row holds the option as the command line shows it, the flags for tolvane and slides, the
// action, and for some a configuration key with a switch value. The order here is the order in
// which formOf passes the options on. A configuration key should stand in one row only, since
// applyConfigFile uses the last row that matches.
const OptionInfo kOptions[] = {
    {{"--headless", nullptr, "no window (also used when no display can be opened)"},
     true,
     true,
     [](Parsing& p, const std::string&) { return p.result.options.headless = true, noError(); }},
    {{"--fast", nullptr, "virtual clock: every delay and timed wait completes at once"},
     true,
     true,
     [](Parsing& p, const std::string&) { return p.result.options.fast = true, noError(); }},
    {{"--dir", "DIR", "the DOS current directory (default: the working directory)"},
     true,
     true,
     [](Parsing& p, const std::string& v) {
         // Remembered apart from the path, because `dir` has a default: parseOptions must know
         // whether the user chose it before a directory in MAPNAME may replace it.
         p.result.options.dirGiven = true;
         return existingDirectory(p.result.options.dir, v);
     }},
    {{"--keys", "LIST", "key presses TICK:KEY,... put into the keyboard queue at BIOS tick TICK"},
     true,
     true,
     [](Parsing& p, const std::string& v) {
         std::string bad;
         auto keys = parseKeys(v, bad);
         if (!keys) return "bad entry '" + bad + "' (expected TICK:KEY)";
         // Added to the end, so several --keys lists make one; parseOptions sorts them together
         // afterwards.
         p.result.options.keys.insert(p.result.options.keys.end(), keys->begin(), keys->end());
         return noError();
     }},
    {{"--mouse", "LIST", "interactive: pointer states TICK:X:Y:BUTTONS,... (frame pixels; buttons 1 left, 2 right)"},
     true,
     false,
     [](Parsing& p, const std::string& v) {
         std::string bad;
         auto moves = parsePointerStates(v, bad);
         if (!moves) return "bad entry '" + bad + "' (expected TICK:X:Y:BUTTONS, BUTTONS 0..3)";
         p.result.options.pointer.insert(p.result.options.pointer.end(), moves->begin(), moves->end());
         return noError();
     }},
    {{"--no-mouse", nullptr, "interactive: no mouse driver"},
     true,
     false,
     [](Parsing& p, const std::string& v) { return setSwitch(p.result.options.mouse, v); },
     "mouse",
     "off"},
    {{"--adapter", "cga|ega", "answer the adapter question at start"},
     true,
     false,
     [](Parsing& p, const std::string& v) {
         if (v != "cga" && v != "ega") return "expected cga or ega, not '" + v + "'";
         p.result.options.adapter = v;
         return noError();
     },
     "adapter"},
    {{"--steps", "N", "after N script steps the keyboard gets ESC"},
     true,
     false,
     [](Parsing& p, const std::string& v) {
         long n = 0;
         if (!parseNumber(v, n)) return "not a number '" + v + "'";
         p.result.options.steps = n;
         return noError();
     }},
    {{"--snap", "N:FILE", "write the screen as PNG just before script step N (repeatable)"},
     true,
     false,
     [](Parsing& p, const std::string& v) {
         size_t colon = v.find(':');
         long step = 0;
         // The first colon ends the step number, so the file name may contain others: "3:a:b.png"
         // is step 3 and the file a:b.png. "3:" is refused because no name follows.
         if (colon == std::string::npos || colon + 1 >= v.size() || !parseNumber(v.substr(0, colon), step))
             return "bad value '" + v + "' (expected N:FILE)";
         p.result.options.snaps.emplace_back(step, v.substr(colon + 1));
         return noError();
     }},
    {{"--snap-dir", "DIR", "write the screen as 001.png, 002.png ... at each wait"},
     false,
     true,
     [](Parsing& p, const std::string& v) {
         // Goes through a local path, so that snapDir stays unset when the directory is refused.
         std::filesystem::path dir;
         std::string error = existingDirectory(dir, v);
         if (error.empty()) p.result.options.snapDir = dir;
         return error;
     }},
    {{"--trace", "FILE", "write every string put on the text grid to FILE"},
     true,
     true,
     [](Parsing& p, const std::string& v) { return fileName(p.result.options.trace, v); }},
    {{"--printer", "FILE", "the printer is ready and appends its bytes to FILE"},
     true,
     true,
     [](Parsing& p, const std::string& v) { return fileName(p.result.options.printer, v); }},
    {{"--printer-pages", "DIR", "the printer is ready and writes what it prints as page-001.png ... in DIR"},
     true,
     true,
     [](Parsing& p, const std::string& v) {
         std::filesystem::path dir;
         std::string error = existingDirectory(dir, v);
         if (error.empty()) p.result.options.printerPages = dir;
         return error;
     },
     "printer-pages"},
    {{"--date", "YYYY-MM-DD", "the date DOS reports (default: the host's local date)"},
     true,
     true,
     [](Parsing& p, const std::string& v) {
         p.result.options.date = parseCalendarDate(v);
         if (!p.result.options.date) return "expected a date YYYY-MM-DD from 1980 to 2099, not '" + v + "'";
         return noError();
     }},
    {{"--scale", "N", "window scale (whole steps, 1..16)"},
     true,
     true,
     [](Parsing& p, const std::string& v) {
         int& scale = p.result.options.scale;
         // A number out of range has already been stored when it is refused. That does no harm: on
         // the command line the run ends with code 2, and applyConfigFile puts the earlier options
         // back.
         if (!parseNumber(v, scale) || scale < 1 || scale > 16) return "expected a whole number 1..16, not '" + v + "'";
         return noError();
     },
     "scale"},
    {{"--smooth", nullptr, "window: fill the window at 4:3 with smooth scaling (default: whole steps)"},
     true,
     true,
     [](Parsing& p, const std::string& v) { return setSwitch(p.result.options.smooth, v); },
     "smooth"},
    {{"--interactive", "[MAPNAME]", "the keyboard in place of the script; MAPNAME.ST (.PL) read at start (also -i)",
      "-i"},
     true,
     false,
     [](Parsing& p, const std::string& v) {
         p.result.options.interactive = true;
         // Kept as given, possibly empty for a start without a map. Its directory and length are
         // checked at the end of parseOptions, when it is known whether --dir was given.
         p.result.options.mapName = v;
         return noError();
     }},
    {{"--record", "FILE", "interactive: write what was done as an input script the demonstration plays"},
     true,
     false,
     [](Parsing& p, const std::string& v) { return fileName(p.result.options.record, v); }},
};

// Every name other than "slides" counts as the map program, here and in formOf and parseOptions.
bool offeredTo(const OptionInfo& option, const std::string& program) {
    return program == "slides" ? option.slides : option.tolvane;
}

// Builds the description that readCommandLine works from. Only the rows offered to this program go
// in, so an option of the other program is not known to it.
CommandLineForm formOf(const std::string& program, const std::string& versionText) {
    const bool tolvane = program != "slides";
    CommandLineForm form;
    form.synopses = {tolvane ? "[--interactive [MAPNAME]] [options]" : "[loop] [options]"};
    std::string keys;
    for (const auto& o : kOptions) {
        if (!offeredTo(o, program)) continue;
        form.options.push_back(o.option);
        // Collects the configuration keys from the same rows, which keeps the note in step with
        // the table. For slides this gives "printer-pages, scale, smooth".
        if (o.configKey) keys += std::string(keys.empty() ? "" : ", ") + o.configKey;
    }
    form.notes =
        "KEY is one character or one of: esc enter space backspace tab up down left right\n"
        "home end pgup pgdn ins del f1..f10 ctrl-left ctrl-right ctrl-home ctrl-end comma;\n"
        "or close: the window's close button\n"
        "\nThe configuration file $XDG_CONFIG_HOME/tolvane/tolvane.conf (~/.config/...) may set,\n"
        "one \"KEY = VALUE\" a line: " +
        keys + "\n(switches on or off); the options override it.\n";
    if (!versionText.empty()) form.versionNotes = versionText + "\n";
    return form;
}

// Whether the program will be able to write `file`: an existing file that
// opens for writing, or a new one that can be made (made and removed again
// here; the program makes it when it writes).
bool canWriteFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return false;
    if (std::filesystem::exists(file, ec)) {
        // Opened without O_TRUNC, so an existing file keeps its contents if the run is refused
        // later or never writes.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }
    // O_EXCL makes the call fail if the file has appeared since the test above, so the one removed
    // below is surely the one made here.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(file.c_str());
    return true;
}

// Whether new files can be made in the directory `dir`.
bool canWriteInDirectory(const std::filesystem::path& dir) {
    // mkstemp replaces the X characters in place with a name that is not in use, so it needs a
    // writable string, and afterwards `probe` names the file to remove.
    std::string probe = (dir / ".write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

std::optional<CalendarDate> parseCalendarDate(const std::string& text) {
    // The form is fixed, with leading zeros: "2024-2-05" has 9 characters and is refused. The
    // length is tested first, which makes the two index reads valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    CalendarDate d;
    if (!parseNumber(text.substr(0, 4), d.year) || !parseNumber(text.substr(5, 2), d.month) ||
        !parseNumber(text.substr(8, 2), d.day))
        return std::nullopt;
    if (d.year < 1980 || d.year > 2099 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    // February has 29 days here; the test below takes the 29th away outside leap years. For
    // 2023-02-29 the day passes the table, but 2023 % 4 is 3, so the date is refused, while
    // 2000-02-29 stands because 2000 divides by 400.
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = d.year % 4 == 0 && (d.year % 100 != 0 || d.year % 400 == 0);
    if (d.day > kDays[d.month - 1] || (d.month == 2 && d.day == 29 && !leap)) return std::nullopt;
    return d;
}

// No exit code counts as 0. A message that belongs to success goes to standard output, where it
// can be piped, and an error to stderr.
int printParseMessage(const ParseResult& result) {
    int code = result.exitCode.value_or(0);
    std::fputs(result.message.c_str(), code == 0 ? stdout : stderr);
    return code;
}

// Gives the scan code and character of a key, or nothing for an unknown name. Keys without a
// character of their own, such as the arrows, have 0 as the second value, which
// Machine::readCharNoEcho passes on as an extended key.
std::optional<std::pair<uint8_t, uint8_t>> keyFromName(const std::string& name) {
    using Key = std::pair<uint8_t, uint8_t>;
    // A single character is taken before letter case is dropped: "a" and "A" share a scan code but
    // keep their own characters. So "f" is the letter, and only longer names can be function keys.
    if (name.size() == 1) {
        uint8_t scan = scanOfCharacter(name[0]);
        if (scan == 0) return std::nullopt;
        return Key{scan, static_cast<uint8_t>(name[0])};
    }
    std::string lower = name;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may have.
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
    // The scan codes follow on from 0x3A: f1 is 0x3B and f10 is 0x44. parseNumber refuses anything
    // after the digits, so "f1x" is no key.
    if (lower.size() >= 2 && lower[0] == 'f' && parseNumber(lower.substr(1), f) && f >= 1 && f <= 10)
        return Key{static_cast<uint8_t>(0x3A + f), 0};
    return std::nullopt;
}

// A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME. Without either the path is
// empty, and parseOptions then reads no configuration file.
std::filesystem::path configFilePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return std::filesystem::path(config) / "tolvane" / "tolvane.conf";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return std::filesystem::path(home) / ".config" / "tolvane" / "tolvane.conf";
}

namespace {

std::string trimmed(const std::string& text) {
    // The carriage return is among the blanks, so a file with CR LF line ends reads the same.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The settings of the configuration file, through the rows that name its
// keys; the first bad line is told in `notice` and none of the file is used.
void applyConfigFile(Parsing& parsing, const std::filesystem::path& file) {
    std::ifstream in(file);
    // The file is optional: one that is missing or cannot be opened changes nothing and gives no
    // message.
    if (!in) return;
    ParseResult& result = parsing.result;
    // Kept so that a bad line can undo the good ones before it. The program's name is already set
    // by then and survives the restoring.
    const Options before = result.options;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        // The first equals sign separates, so a value may contain more of them. Without one, `eq`
        // is npos and the whole line becomes the key, but the error below comes first.
        const std::string key = trimmed(line.substr(0, eq)),
                          value = eq == std::string::npos ? "" : trimmed(line.substr(eq + 1));
        const OptionInfo* info = nullptr;
        for (const auto& opt : kOptions)
            if (opt.configKey && key == opt.configKey) info = &opt;
        std::string error;
        if (eq == std::string::npos)
            error = "expected KEY = VALUE";
        else if (!info)
            error = "unknown setting '" + key + "'";
        else if (offeredTo(*info, result.options.program))  // the others do not concern this program
            error = info->action(parsing, value);
        if (!error.empty()) {
            // A known key is put before the message of its action, which names the value alone;
            // the other two messages need no such prefix.
            if (info && eq != std::string::npos) error = key + ": " + error;
            result.notice = result.options.program + ": " + file.string() + ":" + std::to_string(number) + ": " +
                            error + "; the settings of the file are not used\n";
            // Sets every option back to what it was before the file was read, including any an
            // action stored before it refused the value.
            result.options = before;
            return;
        }
    }
}

}  // namespace

// Works in a fixed order: the command line is split, then the configuration file is applied, then
// the given options, then the checks that need several options at once, then the tests for
// writing, and last the sorting. The first error ends it with code 2, and the caller finds the
// text in `message`.
ParseResult parseOptions(const std::string& program, int argc, const char* const* argv,
                         const std::string& versionText) {
    ParseResult result;
    Options& o = result.options;
    o.program = program;
    const bool tolvane = program != "slides";
    const CommandLine line = readCommandLine(formOf(program, versionText), argc, argv);
    // Fills in the result and returns a copy of it, so that each check can leave the function with
    // one statement.
    auto fail = [&](const std::string& message) {
        result.exitCode = 2;
        result.message = badCommandLine(line.name, message);
        return result;
    };
    // Comes before the configuration file is read, so a run that ends here gives no notice about a
    // bad line in it.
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
    Parsing parsing{result};
    // The file goes first, so that the options applied below override its settings.
    if (const std::filesystem::path config = configFilePath(); !config.empty()) applyConfigFile(parsing, config);
    // A bad configuration file is no reason to stop: the notice is printed and parsing goes on
    // with the settings from before the file.
    if (!result.notice.empty()) std::fputs(result.notice.c_str(), stderr);
    for (const auto& [name, given] : line.options) {
        const OptionInfo* info = nullptr;
        for (const auto& opt : kOptions)
            if (name == opt.option.name && offeredTo(opt, program)) info = &opt;
        if (!info) continue;  // the command line took only the offered ones
        // An option without a value gets the word of its row: --smooth passes "on" and --no-mouse
        // passes "off", both to setSwitch.
        const std::string value = info->option.value ? given : info->switchValue;
        if (const std::string error = info->action(parsing, value); !error.empty()) return fail(name + ": " + error);
    }
    // Tested after all the options have been applied, so --record may stand before --interactive.
    if (o.record && !o.interactive) return fail("--record records the interactive edition: give --interactive too");
    if (!o.pointer.empty() && !o.interactive)
        return fail("--mouse moves the interactive edition's mouse: give --interactive too");
    if (!o.mapName.empty()) {
        // A map in another directory: that directory becomes the DOS
        // current directory, and the map is read there by its base name.
        const std::filesystem::path map = o.mapName;
        // "maps/town" makes maps the DOS directory and leaves town as the name. "maps/" leaves an
        // empty name, which the length test below refuses.
        if (map.has_parent_path()) {
            // Two directories would compete for the one DOS directory, so the combination is
            // refused, even if both name the same place.
            if (o.dirGiven) return fail("--interactive: give MAPNAME without a directory when --dir is given");
            std::error_code ec;
            if (!std::filesystem::is_directory(map.parent_path(), ec))
                return fail("--interactive: no such directory '" + map.parent_path().string() + "'");
            o.dir = map.parent_path();
            o.mapName = map.filename().string();
        }
        // Runs after the directory has been cut off, so the limit applies to the base name alone.
        if (o.mapName.empty() || o.mapName.size() > kMapNameLimit)
            return fail("--interactive: MAPNAME must be a file name of 1 to " + std::to_string(kMapNameLimit) +
                        " characters");
    }
    // What the program will write must be writable now, not found out later.
    if (o.record && !canWriteFile(*o.record)) return fail("--record: cannot write '" + o.record->string() + "'");
    if (o.trace && !canWriteFile(*o.trace)) return fail("--trace: cannot write '" + o.trace->string() + "'");
    for (const auto& [step, file] : o.snaps)
        if (!canWriteFile(file)) return fail("--snap: cannot write '" + file.string() + "'");
    // The names of the numbered pictures are made up during the run, so the directory is tested
    // with a temporary file in place of any one picture.
    if (o.snapDir && !canWriteInDirectory(*o.snapDir))
        return fail("--snap-dir: cannot write in '" + o.snapDir->string() + "'");
    if (o.printerPages && !canWriteInDirectory(*o.printerPages))
        return fail("--printer-pages: cannot write in '" + o.printerPages->string() + "'");
    // Keys come in tick order, those of one tick in the order given.
    std::stable_sort(o.keys.begin(), o.keys.end(),
                     [](const KeyPress& a, const KeyPress& b) { return a.tick < b.tick; });
    // Machine::deliverInjectedKeys stops at the first state that is not yet due, so an early tick
    // left behind a later one would be held up. The stable sort keeps states of one tick in the
    // order given, so a press and its release at the same tick stay in that order.
    std::stable_sort(o.pointer.begin(), o.pointer.end(),
                     [](const PointerState& a, const PointerState& b) { return a.tick < b.tick; });
    return result;
}

}  // namespace pc
