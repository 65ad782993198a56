// The copies of text-window lines: to the printer while the Printer setting
// is on, to the file-send file while File send is on.
#pragma once
#include <string_view>

namespace tolvane {

struct Program;

void printTextLine(Program& program, std::string_view text);
void sendTextLine(Program& program, std::string_view text);

}  // namespace tolvane
