#include "ui/help_viewer.h"

#include <filesystem>
#include <string>
#include <vector>

#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "ui/status_line.h"
#include "ui/text_window.h"

namespace tolvane {

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr size_t kHelpLineChars = 79;

// A file read as DOS text: carriage returns dropped, the text ends at the
// first Ctrl+Z.
std::string readDosText(pc::Dos& dos, int handle) {
    std::string text;
    char buffer[512];
    for (;;) {
        const int got = dos.read(handle, buffer, sizeof buffer);
        // Zero is the end of the file and a negative count an error; both keep what was read so
        // far.
        if (got <= 0) return text;
        for (int i = 0; i < got; ++i) {
            if (buffer[i] == kCtrlZ) return text;
            if (buffer[i] != '\r') text += buffer[i];
        }
    }
}

// The interactive edition's note on the terminal: where the help file was
// looked for.
void tellWhereHelpWasLooked(Program& program, std::string_view fileName) {
    const std::vector<std::filesystem::path>& library = program.pc.dos.libraryFolders();
    std::string places;
    for (const std::filesystem::path& folder : library) places += (places.empty() ? "" : ", ") + folder.string();
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::absolute(program.pc.options().dir, ec);
    std::string message = "help file " + std::string(fileName) + " cannot be found: not in " + dir.string();
    message += library.empty() ? ", and no demonstration data set was found (install the program, or put the .hlp "
                                 "files beside the map)"
                               : ", nor in the demonstration data set (" + places + ")";
    program.pc.tellTerminal(message, false);
}

}  // namespace

void showHelpFile(Program& program, std::string_view fileName) {
    Screen& screen = program.screen;
    const TextCursor saved = get_text_cursor(screen);
    pc::Dos& dos = program.pc.dos;
    int handle = dos.open(std::string(fileName), pc::OpenMode::Read);
    // The interactive edition also looks in the demonstration data set.
    if (handle < 0 && program.input.interactive) handle = dos.openFromLibrary(std::string(fileName));
    if (handle < 0) {
        const std::string message =
            " Help file: " + std::string(fileName) + " cannot be found. <strike any key to continue>";
        highlightedStatusMessage(program, message);
        if (program.input.interactive) tellWhereHelpWasLooked(program, fileName);
        shortWait(program);
        return;
    }
    startTextPage(program);
    const std::string text = readDosText(dos, handle);
    // Lines as they are read: up to and including a line feed, at most 79
    // characters.
    for (size_t pos = 0; pos < text.size();) {
        size_t length = 0;
        while (length < kHelpLineChars && pos + length < text.size() && text[pos + length] != '\n') ++length;
        const bool lineFeed = length < kHelpLineChars && pos + length < text.size();
        std::string line = text.substr(pos, length);
        pos += length + (lineFeed ? 1 : 0);
        writePageLine(program, line.empty() ? " " : line);
    }
    dos.close(handle);
    strikeAnyKeyWait(program);
    set_text_cursor(screen, saved.row, saved.column);
}

}  // namespace tolvane
