/*
 * Sends copies of text lines to the printer and the file-send file, with copyTextLine choosing by
 * the two settings. The destinations are independent: a printer that is not ready does not stop
 * the file copy. Each copy opens its target for appending, writes one line and closes it, so no
 * handle stays open between lines.
 */
#include "ui/text_copies.h"

#include <string>

#include "program.h"
#include "ui/file_dialog.h"
#include "ui/status_line.h"

namespace tolvane {

namespace {

// Each break becomes one space, so the length stays the same and CR LF gives two spaces.
std::string oneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

}  // namespace

bool printerReady(Program& program) { return (program.pc.printer.status() & 0x68) == 0; }

void printTextLine(Program& program, std::string_view text) {
    // Asked again for every line: lines are skipped while the printer is not ready, and the
    // setting itself stays on.
    if (!printerReady(program)) return;
    pc::Dos& dos = program.pc.dos;
    const int handle = openDosFile(dos, "LPT1", "a");
    if (handle < 0) return;
    const std::string line = oneLine(text) + "\n";
    (void)dos.write(handle, line.data(), static_cast<int>(line.size()));  // a printer that stops prints what it took
    dos.close(handle);
}

void sendTextLine(Program& program, std::string_view text) {
    pc::Dos& dos = program.pc.dos;
    const int handle = openDosFile(dos, program.textWindow.fileSendFile, "a");
    if (handle < 0) {
        // The status line makes no copies; sent through writeLine, this message would come back to
        // this function.
        statusMessage(program, "Problem writing to file send area...");
        return;
    }
    const std::string line = oneLine(text) + " \n";
    const bool written = dos.write(handle, line.data(), static_cast<int>(line.size())) == static_cast<int>(line.size());
    dos.close(handle);
    // A line the disk had no room for is reported as one that could not be opened.
    if (!written) statusMessage(program, "Problem writing to file send area...");
}

void copyTextLine(Program& program, std::string_view text) {
    if (program.settings.printer) printTextLine(program, text);
    if (program.settings.fileSend) sendTextLine(program, text);
}

}  // namespace tolvane
