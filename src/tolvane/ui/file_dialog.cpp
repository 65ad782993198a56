/*
 * Opens DOS files by name and mode, with or without the user's help, and lists directories.
 * openDosFile does the opening for both ways and reports failure as a negative number.
 * openFileWithDialog keeps asking until a file opens or the user gives up, while openFileQuietly
 * tries once. Questions, names and listings go to the text window line by line, and the directory
 * functions serve the dialog's Directory choice.
 */
#include "ui/file_dialog.h"

#include <cstdio>

#include "mapdata/file_ops.h"
#include "mapdata/replace_file.h"
#include "program.h"
#include "ui/menu_line.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"
#include "ui/text_window.h"

namespace tolvane {

int openDosFile(pc::Dos& dos, const std::string& name, std::string_view mode) {
    // A '+' anywhere in the mode asks for writing too, so "r+b" opens for ReadWrite and falls
    // under the work file refusal below, while "rb" does not.
    const bool update = mode.find('+') != std::string_view::npos;
    // The program's work files are no files of the user's to write.
    if ((update || (!mode.empty() && mode.front() != 'r')) && isWorkFileName(name)) return -pc::kErrAccessDenied;
    // An empty mode is treated as "r".
    switch (mode.empty() ? 'r' : mode.front()) {
        case 'w': return dos.create(name);
        case 'a': {
            // Opening is tried first because create would empty an existing file. Only "not found"
            // leads to create; another error, such as a denied access, goes back to the caller as
            // it is.
            int handle = dos.open(name, pc::OpenMode::ReadWrite);
            if (handle == -pc::kErrFileNotFound) handle = dos.create(name);
            if (handle >= 0) dos.seek(handle, 0, pc::SeekFrom::End);
            return handle;
        }
        default: return dos.open(name, update ? pc::OpenMode::ReadWrite : pc::OpenMode::Read);
    }
}

namespace {

// The pattern must take exactly one string. The first snprintf only measures, the second writes:
// "%15s" with "A.TXT" measures 15, gets a buffer of 16 for the closing null, and is cut back to
// 15.
std::string format(const char* pattern, const std::string& value) {
    const int size = std::snprintf(nullptr, 0, pattern, value.c_str());
    std::string out(size_t(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern, value.c_str());
    out.resize(size_t(size));
    return out;
}

void writeCannotOpen(Program& program, const std::string& name, std::string_view mode) {
    writeLine(program, format(mode == "r" ? "*** Can't find file: %s ***" : "*** Can't read/write file: %s ***", name));
}

// A text of at most 50 characters at the text cursor.
std::string readName(Program& program) { return textEntry(program, kFileNameChars); }

}  // namespace

bool openFileWithDialog(Program& program, std::string& name, std::string_view mode, int& handle) {
    for (;;) {  // Retry starts again here with the same name
        writeLine(program, name);
        handle = openDosFile(program.pc.dos, name, mode);
        if (handle >= 0) return true;
        writeCannotOpen(program, name, mode);
        // The inner loop repeats the menu until Retry ends it; only then does the outer loop try
        // the file again. Unknown keys and Directory just bring the menu back.
        for (bool retry = false; !retry;) {
            setMenuLine(program.menu, "Choose one: |Retry |Enter a new file name |Directory |ESC ");
            drawMenuLine(program);
            const KeyCode answer = menuAnswer(program);
            switch (upperKey(answer)) {
                case 'R': retry = true; break;
                case 'E': {
                    writeLine(program, "Enter the filename (example: A:MYFILE.DAT ).");
                    writeLine(program, "(type ESC to cancel)");
                    writeLine(program, " ");
                    // Drops keys typed ahead, so that they do not end up in the file name.
                    program.pc.flushKeyboard();
                    std::string newName = readName(program);
                    if (newName.empty()) {
                        writeLine(program, "read/write file cancelled.");
                        return false;
                    }
                    // The new name gets a complete dialog of its own, which sets `handle`
                    // directly. If B.DAT fails and C.DAT is entered there and opens, `newName`
                    // comes back as C.DAT and is passed up into `name`. Giving up at the inner
                    // level gives up the whole dialog and leaves `name` as it was.
                    if (!openFileWithDialog(program, newName, mode, handle)) return false;
                    name = newName;
                    return true;
                }
                case 'D': {
                    std::string pattern;
                    if (askDirectoryPattern(program, pattern)) showDirectory(program, pattern);
                    break;
                }
                case Key::Esc: return false;
                default: break;
            }
        }
    }
}

bool openFileQuietly(Program& program, const std::string& name, std::string_view mode, int& handle) {
    writeLine(program, name);
    // Set before the drive test, so that a drive that fails it, where no open is tried, still
    // reaches the failure branch.
    handle = -1;
    if (diskFree(program.pc.dos, name)) handle = openDosFile(program.pc.dos, name, mode);
    if (handle < 0) {
        writeCannotOpen(program, name, mode);
        return false;
    }
    return true;
}

bool askDirectoryPattern(Program& program, std::string& pattern) {
    clearStatusLine(program);
    writeLine(program, "Enter the directory pathname:");
    writeLine(program, "(Example: *.*,  *.st, or  B:*.pl)");
    writeLine(program, " ");
    const std::string text = readName(program);
    writeLine(program, " ");
    pattern = text;
    return !pattern.empty();
}

namespace {

constexpr int kNamesPerLine = 5;

bool listPattern(Program& program, const std::string& pattern) {
    writeLine(program, format(" --- File Directory for %s --- ", pattern));
    pc::Dos& dos = program.pc.dos;
    pc::FindEntry entry;
    if (!dos.findFirst(pattern, entry)) {
        writeLine(program, "File(s) not found.");
        return false;
    }
    std::string line;
    int onLine = 0;
    // findFirst has already delivered an entry, so the loop handles it before asking for the next.
    // Five names padded to 15 characters make a line of 75.
    do {
        line += format("%15s", entry.name);
        if (++onLine == kNamesPerLine) {
            writeLine(program, line);
            line.clear();
            onLine = 0;
        }
    } while (dos.findNext(entry));
    // Writes the rest of an unfinished line: 7 files give lines of 5 and 2 names. After 10 files
    // the count is back at 0 and no empty line follows.
    if (onLine > 0) writeLine(program, line);
    return true;
}

}  // namespace

// The second pattern is listed once, and its result is returned without a further question.
bool showDirectory(Program& program, const std::string& pattern) {
    if (listPattern(program, pattern)) return true;
    if (!yesNoQuestion(program, "Would you like to see a different directory?")) return false;
    std::string another;
    askDirectoryPattern(program, another);
    return listPattern(program, another);
}

}  // namespace tolvane
