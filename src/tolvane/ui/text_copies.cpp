#include "ui/text_copies.h"

#include "program.h"

namespace tolvane {

// The printer and file-send copies come with the printing commands; until
// then the lines are not copied anywhere.
void printTextLine(Program&, std::string_view) {}
void sendTextLine(Program&, std::string_view) {}

}  // namespace tolvane
