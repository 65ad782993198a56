// The help viewer: a plain text file shown page by page in the text window.
#pragma once
#include <string_view>

namespace tolvane {

struct Program;

// Shows the help file (lines of at most 79 characters, carriage returns
// dropped, an empty line as one space, Ctrl+Z ends the text) with a
// strike-any-key wait after each full page and at the end. A missing file
// gives a highlighted message and a short wait.
void showHelpFile(Program& program, std::string_view fileName);

}  // namespace tolvane
