// The copies of text-window lines: to the printer while the Printer setting
// is on, to the file-send file while File send is on.
#pragma once
#include <string_view>

namespace tolvane {

struct Program;

// The BIOS status of printer port 0 has none of the bits 08, 20, 40 hex.
bool printerReady(Program& program);
// The line, with line feeds and carriage returns made spaces, and a line
// feed to the printer device "LPT1"; nothing when the printer is not ready.
void printTextLine(Program& program, std::string_view text);
// The line, with line feeds and carriage returns made spaces, then a space
// and a line feed, appended to the file-send file (opened and closed for
// every line); a status message when the file cannot be opened.
void sendTextLine(Program& program, std::string_view text);
// The printer copy while Printer is on, then the file-send copy while File
// send is on, both of the line as given.
void copyTextLine(Program& program, std::string_view text);

}  // namespace tolvane
