// Host options shared by both programs. They change only the PC around the
// program, never what the program does.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pc {

struct KeyPress {
    uint32_t tick = 0;   // BIOS tick (counted from start) at which the key enters the queue
    uint8_t scan = 0;    // PC scan code
    uint8_t ch = 0;      // character byte, 0 for an extended key
    bool close = false;  // not a key: the window's close button ("TICK:close")
};

// The mouse as the host saw it at a BIOS tick ("TICK:X:Y:BUTTONS" of
// --mouse): the pointer at pixel (x, y) of the screen mode's frame, buttons
// pressed 1 left, 2 right, 3 both.
struct PointerState {
    uint32_t tick = 0;
    int x = 0;
    int y = 0;
    int buttons = 0;
};

// A calendar date as DOS keeps it (years 1980..2099).
struct CalendarDate {
    int year = 1980;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The date when it is a real one DOS can hold: "YYYY-MM-DD", 1980..2099.
std::optional<CalendarDate> parseCalendarDate(const std::string& text);

struct Options {
    std::string program = "tolvane";  // whose options these are (messages)
    bool headless = false;
    bool fast = false;
    std::filesystem::path dir = ".";
    std::vector<KeyPress> keys;
    std::vector<PointerState> pointer;                          // --mouse, in tick order
    std::optional<long> steps;                                  // tolvane
    std::vector<std::pair<long, std::filesystem::path>> snaps;  // tolvane: step -> PNG
    std::optional<std::filesystem::path> snapDir;               // slides
    std::optional<std::filesystem::path> trace;
    std::optional<std::filesystem::path> printer;
    std::optional<std::filesystem::path> printerPages;  // pictures of the printed pages
    std::optional<CalendarDate> date;                   // the DOS date; none: the host's local date
    int scale = 0;                                      // 0: the largest whole step that fits
    std::vector<std::string> args;                      // what is left (slides: "loop")
    bool dirGiven = false;                              // --dir was on the command line
    bool smooth = false;                                // window: smooth scaling to any size
    // Program options of tolvane, which do change what it does: the
    // interactive edition (the keyboard in place of the script), the map it
    // starts on, and where what the user did is written as an input script.
    bool interactive = false;
    std::string mapName;  // --interactive MAPNAME: the base name
    std::optional<std::filesystem::path> record;
    bool mouse = true;    // the interactive edition's mouse driver (--no-mouse: none)
    std::string adapter;  // "cga" or "ega": the answer to the adapter question; empty: asked
    // Not command-line options: the folders of the data that comes with the
    // program, where DOS looks for files the program's own folder lacks
    // (Dos::openFromLibrary); and a PC with a CGA card instead of the EGA, so
    // the video BIOS refuses mode 10h (tests of a program's refusal).
    std::vector<std::filesystem::path> libraryFolders;
    bool cgaOnly = false;
};

// Outcome of parsing: run with the options, or stop with an exit code after
// the text was printed (--help, --version: 0; a bad option: 2).
struct ParseResult {
    Options options;
    std::optional<int> exitCode;
    std::string message;  // what to print (stdout for help/version, stderr for errors)
    // A bad line of the configuration file, told on stderr at once: the
    // program goes on without the file's settings.
    std::string notice;
};

// The configuration file: $XDG_CONFIG_HOME/tolvane/tolvane.conf, or
// ~/.config/tolvane/tolvane.conf; lines "KEY = VALUE" of the options that
// have a key (adapter, mouse, scale, smooth, printer-pages), '#' comments.
// The command line overrides it. Empty when there is no home.
std::filesystem::path configFilePath();

// `program` is "tolvane" or "slides" (it selects which options are listed
// and accepted); the configuration file is read first; messages name the
// program as it was started (argv[0]). The map program takes no arguments,
// the slide show "loop" (any letter case), kept in `args`. `versionText` is
// the program's own version as it shows it (--version names it beside the
// release).
ParseResult parseOptions(const std::string& program, int argc, const char* const* argv,
                         const std::string& versionText = {});

// The longest map name the program's file name entry takes.
inline constexpr size_t kMapNameLimit = 50;

// For a result that stops the program: prints its message (stdout for
// --help and --version, stderr for an error) and returns the exit code.
//     auto parsed = pc::parseOptions("slides", argc, argv);
//     if (parsed.exitCode) return pc::printParseMessage(parsed);
int printParseMessage(const ParseResult& result);

// One key name of --keys ("a", "esc", "f10", "ctrl-home" ...) as scan code
// and character; nullopt when the name is unknown.
std::optional<std::pair<uint8_t, uint8_t>> keyFromName(const std::string& name);

}  // namespace pc
