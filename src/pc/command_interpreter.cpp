/*
 * Runs a DOS-style prompt inside the emulated PC. run() prints the prompt, takes a line from
 * readLine() and hands it to execute(), which splits it into words and picks the handler for the
 * first one. The handlers share path_, the current directory as a list of components; dosName()
 * puts it in front of relative names before they reach the DOS calls, and cd() replaces it once
 * the new directory is known to exist. Failures are reported as text on the screen and leave the
 * prompt running, while EXIT or a closing machine ends run().
 */
#include "pc/command_interpreter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "pc/machine.h"

namespace pc {

namespace {

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char above 0x7F can be.
std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Splits at any run of white space, so a blank line gives an empty list, and quotes do not hold a
// name with spaces together.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The directory part of a name, with its last backslash ("MAPS\" of
// "MAPS\*.ST"; "C:" of "C:*.ST"), and the name after it.
std::pair<std::string, std::string> splitName(const std::string& name) {
    // The backslash and the slash both count as separators. Without either, a drive colon at index
    // 1 is taken as the separator, so that "C:TOWN.ST" gives "C:" and "TOWN.ST". Since the first
    // part keeps its separator, joining the two parts gives the name back unchanged.
    size_t sep = name.find_last_of("\\/");
    if (sep == std::string::npos && name.size() >= 2 && name[1] == ':') sep = 1;
    if (sep == std::string::npos) return {"", name};
    return {name.substr(0, sep + 1), name.substr(sep + 1)};
}

bool hasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// "TOWN     ST " of "town.st": the name in 8 columns and the extension in 3.
std::string listedName(const std::string& name) {
    const size_t dot = name.find('.');
    std::string base = upperCase(name.substr(0, dot)),
                ext = dot == std::string::npos ? "" : upperCase(name.substr(dot + 1));
    // resize both pads and cuts: a base longer than 8 characters or an extension longer than 3 is
    // shortened, so the columns of the listing stay aligned.
    base.resize(8, ' ');
    ext.resize(3, ' ');
    return base + " " + ext;
}

std::string stamp(const FindEntry& entry) {
    char text[64];
    // Turns the 24-hour clock into 12 hours with a or p: hour 0 is printed as 12 with 'a', 12 as
    // 12 with 'p', and 13 as 1 with 'p'.
    const int hour12 = entry.hour % 12 == 0 ? 12 : entry.hour % 12;
    std::snprintf(text, sizeof text, "%2d-%02d-%02d  %2d:%02d%c", entry.date.month, entry.date.day,
                  entry.date.year % 100, hour12, entry.minute, entry.hour < 12 ? 'a' : 'p');
    return text;
}

constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

// Goes through the text piece by piece between newlines. Text after the last newline is written
// without a line end, which leaves the cursor behind the prompt for the typing that follows.
void CommandInterpreter::write(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) {
            // Traced before it is written, because the writing moves the cursor and the trace
            // needs the position where the piece starts.
            machine_.traceText(machine_.video.cursorRow(), machine_.video.cursorCol(), piece);
            machine_.consoleWrite(piece);
        }
        if (end == std::string::npos) break;
        machine_.consoleWrite("\n");
        start = end + 1;
    }
}

// Collects keys until Enter and echoes them itself. On false the caller must drop the line, as it
// may be half typed. Keys whose low byte matches none of the cases below, such as 0 for a function
// or arrow key, are ignored.
bool CommandInterpreter::readLine(std::string& line) {
    line.clear();
    const int row = machine_.video.cursorRow(), column = machine_.video.cursorCol();
    for (;;) {
        if (!machine_.waitForKeyOrClose() || machine_.closeRequested()) return false;
        const uint16_t key = machine_.readKey();
        const auto ch = static_cast<uint8_t>(key & 0xFF);
        if (ch == '\r') {
            machine_.traceText(row, column, line);
            machine_.consoleWrite("\n");
            return true;
        }
        if (ch == 8) {
            if (line.empty()) continue;
            line.pop_back();
            // Steps back, overwrites the character with a blank and steps back again. The check
            // for an empty line above keeps the prompt from being erased.
            machine_.consoleWrite("\b \b");
        } else if (ch == 0x1B) {
            // The line is given up: a backslash, and a new line below.
            line.clear();
            // The blanks bring the cursor to the column where typing began, so the new input lines
            // up under the old.
            machine_.consoleWrite("\\\n" + std::string(static_cast<size_t>(column), ' '));
        } else if (ch >= 0x20 && ch < 0x7F && line.size() < 127) {
            line += static_cast<char>(ch);
            machine_.consoleWrite(std::string(1, static_cast<char>(ch)));
        }
    }
}

std::string CommandInterpreter::currentDirectory() const {
    // The root is the one case with a trailing backslash: an empty path_ gives "C:\", while
    // {"maps"} gives "C:\MAPS".
    std::string text = "C:";
    for (const std::string& part : path_) text += "\\" + upperCase(part);
    return path_.empty() ? text + "\\" : text;
}

std::string CommandInterpreter::dosName(const std::string& name) const {
    // Names with a drive or a leading separator pass through unchanged. Others get the current
    // directory in front: with path_ {"MAPS"}, "TOWN.ST" becomes "\MAPS\TOWN.ST", and at the root
    // "\TOWN.ST".
    if ((name.size() >= 2 && name[1] == ':') || (!name.empty() && (name[0] == '\\' || name[0] == '/'))) return name;
    std::string full;
    for (const std::string& part : path_) full += "\\" + part;
    return full + "\\" + name;
}

int CommandInterpreter::run() {
    write("\n");
    for (;;) {
        write(currentDirectory() + ">");
        std::string line;
        if (!readLine(line)) return 0;
        if (!execute(line)) return 0;
    }
}

// Command words match in either case, since the first word is raised to capitals. An empty line
// returns at once without the blank line that follows the other commands. Handlers that take one
// name get the second word, or an empty string they must check for; surplus words are ignored
// there.
bool CommandInterpreter::execute(const std::string& line) {
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) return true;
    const std::string command = upperCase(words[0]);
    const std::string argument = words.size() > 1 ? words[1] : "";
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    Dos& dos = machine_.dos;
    if (command == "EXIT") return false;
    if (command.size() == 2 && command[1] == ':') {
        // C: is the drive already in use, so naming it changes nothing; other letters are refused.
        if (command[0] != 'C') write("Invalid drive\n");
    } else if (command == "DIR") {
        dir(argument);
    } else if (command == "TYPE") {
        type(argument);
    } else if (command == "COPY") {
        copy(arguments);
    } else if (command == "DEL" || command == "ERASE") {
        del(argument);
    } else if (command == "REN" || command == "RENAME") {
        ren(arguments);
    } else if (command == "CD" || command == "CHDIR") {
        cd(argument);
    } else if (command == "MD" || command == "MKDIR") {
        if (argument.empty() || dos.makeDirectory(dosName(argument)) != 0) write("Unable to create directory\n");
    } else if (command == "RD" || command == "RMDIR") {
        if (argument.empty() || dos.removeDirectory(dosName(argument)) != 0)
            write("Invalid path, not directory,\nor directory not empty\n");
    } else if (command == "CLS") {
        // A scroll by 0 lines is the BIOS way to blank the whole window, here rows 0 to 24 and
        // columns 0 to 79 with attribute 7. It does not move the cursor, hence the separate call.
        machine_.video.scrollUp(0, 7, 0, 0, 24, 79);
        machine_.video.setCursor(0, 0);
    } else if (command == "VER") {
        write("\nDOS of the TOLVANE PC, version 2.03\n");
    } else if (command == "DATE") {
        date();
    } else {
        write("Bad command or file name\n");
    }
    write("\n");
    return true;
}

void CommandInterpreter::dir(const std::string& argument) {
    Dos& dos = machine_.dos;
    std::string pattern = dosName(argument.empty() ? "*.*" : argument);
    // The directory test must come before the extension is added, or "MAPS" would be searched for
    // as "MAPS.*". A directory becomes "\MAPS\*.*"; a plain "TOWN" that is no directory becomes
    // "\TOWN.*" and so lists that name with each extension.
    if (!hasWildcards(pattern) && dos.isDirectory(pattern)) pattern += "\\*.*";
    if (splitName(pattern).second.find('.') == std::string::npos) pattern += ".*";
    write("\n Volume in drive C has no label\n Directory of  " + currentDirectory() + "\n\n");
    FindEntry entry;
    int count = 0;
    for (bool found = dos.findFirst(pattern, entry, true); found; found = dos.findNext(entry)) {
        char size[16];
        std::snprintf(size, sizeof size, "%9u", entry.size);
        write(listedName(entry.name) + (entry.directory ? "    <DIR>" : size) + "  " + stamp(entry) + "\n");
        ++count;
    }
    if (count == 0) write("File not found\n");
    char total[64];
    std::snprintf(total, sizeof total, "%9d File(s) %9llu bytes free\n", count,
                  static_cast<unsigned long long>(dos.freeSpace()));
    write(total);
}

void CommandInterpreter::type(const std::string& argument) {
    Dos& dos = machine_.dos;
    if (argument.empty()) {
        write("Required parameter missing\n");
        return;
    }
    // Wildcards are treated like a file that cannot be opened, so both cases share one message.
    const int handle = hasWildcards(argument) ? -1 : dos.open(dosName(argument), OpenMode::Read);
    if (handle < 0) {
        write("File not found - " + upperCase(argument) + "\n");
        return;
    }
    char buffer[512];
    for (int n; (n = dos.read(handle, buffer, sizeof buffer)) > 0;) {
        const std::string text(buffer, static_cast<size_t>(n));
        const size_t end = text.find('\x1A');  // the end-of-file mark
        // With no mark in the block, end is npos and substr returns the whole block. The bytes go
        // straight to the teletype, not through write(), so the file's own CR and LF act as they
        // stand and nothing is traced.
        for (const char c : text.substr(0, end)) machine_.video.teletype(static_cast<uint8_t>(c));
        if (end != std::string::npos) break;
    }
    dos.close(handle);
}

// Copies the files matching the first name. Into a directory each source gets its own target of
// the same name; otherwise the sources are appended one after another to a single target file.
// Without a second name the target is the current directory, given as ".".
void CommandInterpreter::copy(const std::vector<std::string>& arguments) {
    Dos& dos = machine_.dos;
    if (arguments.empty()) {
        write("Required parameter missing\n");
        return;
    }
    const std::string source = dosName(arguments[0]);
    const auto [sourceDir, sourcePattern] = splitName(source);
    std::string target = dosName(arguments.size() > 1 ? arguments[1] : ".");
    const bool intoDirectory = dos.isDirectory(target) || splitName(target).second == "*.*";
    // "\MAPS\*.*" is reduced to "\MAPS\". The next line adds a backslash only where no separator
    // ends the name yet, so that a source name can simply be appended.
    if (intoDirectory && splitName(target).second == "*.*") target = splitName(target).first;
    if (intoDirectory && target.back() != '\\' && target.back() != ':') target += "\\";

    std::vector<std::string> names;
    FindEntry entry;
    // The names are gathered before any copying, so files created on the way cannot turn up in the
    // running search.
    for (bool found = dos.findFirst(source, entry); found; found = dos.findNext(entry)) names.push_back(entry.name);
    int copied = 0;
    int out = -1;  // one target file for all sources: they are joined
    for (const std::string& name : names) {
        const std::string from = sourceDir + name, to = intoDirectory ? target + name : target;
        const auto fromHost = dos.resolve(from), toHost = dos.resolve(to);
        std::error_code ec;
        // The host files are compared, not the spellings, so two different names for one file are
        // caught. This has to happen before create(), which would empty the source.
        if (fromHost && toHost && std::filesystem::exists(*toHost, ec) &&
            std::filesystem::equivalent(*fromHost, *toHost, ec)) {
            write("File cannot be copied onto itself\n");
            continue;
        }
        const int in = dos.open(from, OpenMode::Read);
        if (in < 0) continue;
        // The target is created after the source has opened, so an unreadable source does not
        // create one. For a joined copy out stays open from one source to the next.
        if (out < 0 || intoDirectory) {
            if (out >= 0) dos.close(out);
            out = dos.create(to);
        }
        bool whole = out >= 0;
        char buffer[4096];
        // A short write clears whole and stops the loop; a failed create() has already made it
        // false, so nothing is read in that case.
        for (int n; whole && (n = dos.read(in, buffer, sizeof buffer)) > 0;) whole = dos.write(out, buffer, n) == n;
        dos.close(in);
        if (hasWildcards(sourcePattern) || names.size() > 1) write(upperCase(name) + "\n");
        if (!whole) {
            write(out < 0 ? "File creation error\n" : "Insufficient disk space\n");
            break;
        }
        ++copied;
    }
    if (out >= 0) dos.close(out);
    if (names.empty()) write("File not found - " + upperCase(arguments[0]) + "\n");
    write("        " + std::to_string(copied) + " File(s) copied\n");
}

void CommandInterpreter::del(const std::string& argument) {
    Dos& dos = machine_.dos;
    if (argument.empty()) {
        write("Required parameter missing\n");
        return;
    }
    const std::string pattern = dosName(argument);
    // Only the full pattern "*.*" asks first. Any answer other than Y or y, or a machine that
    // closes, leaves the files alone.
    if (splitName(pattern).second == "*.*") {
        write("Are you sure (Y/N)?");
        std::string answer;
        if (!readLine(answer) || upperCase(answer) != "Y") return;
    }
    std::vector<std::string> names;
    FindEntry entry;
    // The search is finished before the first removal, as removing entries would change the
    // directory it is walking through.
    for (bool found = dos.findFirst(pattern, entry); found; found = dos.findNext(entry)) names.push_back(entry.name);
    if (names.empty()) write("File not found\n");
    for (const std::string& name : names)
        if (dos.remove(splitName(pattern).first + name) != 0) write("Access denied - " + upperCase(name) + "\n");
}

void CommandInterpreter::ren(const std::vector<std::string>& arguments) {
    // The new name must be bare, without drive or directory. It takes the directory of the old
    // one, so "REN MAPS\A.ST B.ST" at the root gives "\MAPS\B.ST" and the file stays where it is.
    if (arguments.size() < 2 || splitName(arguments[1]).first != "") {
        write("Invalid number of parameters\n");
        return;
    }
    const std::string from = dosName(arguments[0]);
    if (hasWildcards(from) || machine_.dos.rename(from, splitName(from).first + arguments[1]) != 0)
        write("Duplicate file name or File not found\n");
}

void CommandInterpreter::cd(const std::string& argument) {
    if (argument.empty()) {
        write(currentDirectory() + "\n");
        return;
    }
    const std::string name = dosName(argument);
    if (!machine_.dos.isDirectory(name)) {
        write("Invalid directory\n");
        return;
    }
    // The new directory's components, "." and ".." taken as DOS takes them.
    std::string rest = name.size() >= 2 && name[1] == ':' ? name.substr(2) : name;
    std::vector<std::string> path;
    std::string part;
    // The added backslash closes the last component, which would otherwise be left in part. From
    // MAPS, "..\DEMO" arrives as "\MAPS\..\DEMO": MAPS is pushed, ".." pops it and DEMO is pushed,
    // leaving {"DEMO"}. Empty parts from doubled separators are skipped, and ".." at the root does
    // nothing.
    for (const char c : rest + "\\") {
        if (c != '\\' && c != '/') {
            part += c;
            continue;
        }
        if (part == "..") {
            if (!path.empty()) path.pop_back();
        } else if (!part.empty() && part != ".") {
            path.push_back(part);
        }
        part.clear();
    }
    path_ = path;
}

void CommandInterpreter::date() {
    Dos& dos = machine_.dos;
    const Dos::Date now = dos.getDate();
    char text[96];
    std::snprintf(text, sizeof text, "Current date is %s %2d-%02d-%04d\n", kWeekdays[now.weekday % 7], now.date.month,
                  now.date.day, now.date.year);
    write(text);
    // Asks again until a date is accepted; a blank line or a closing machine leaves the date as it
    // was.
    for (;;) {
        write("Enter new date (mm-dd-yy): ");
        std::string answer;
        if (!readLine(answer) || wordsOf(answer).empty()) return;
        int month = 0, day = 0, year = 0;
        char extra = 0;
        // extra catches anything typed after the year: sscanf then returns 4 instead of 3 and the
        // answer is refused.
        if (std::sscanf(answer.c_str(), "%d-%d-%d%c", &month, &day, &year, &extra) == 3) {
            // Two-digit years below 80 fall in the 2000s and the rest in the 1900s: 79 is read as
            // 2079, 80 as 1980. The ISO text built next leaves the check of month and day to
            // parseCalendarDate.
            if (year < 100) year += year < 80 ? 2000 : 1900;
            char iso[48];
            std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
            if (const std::optional<CalendarDate> date = parseCalendarDate(iso)) {
                dos.fixDate(date);
                return;
            }
        }
        write("Invalid date\n");
    }
}

}  // namespace pc
