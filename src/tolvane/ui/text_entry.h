// Typing a text into a highlighted field at the text cursor.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

struct Program;

// Shows a highlighted field maxLength characters wide at the text cursor
// and takes input events until Enter (the text typed, at most maxLength
// characters) or ESC (an empty text). Backspace removes the last character;
// characters beyond the maximum and other keys are ignored.
std::string textEntry(Program& program, int maxLength);
// The same, telling ESC apart from an entry left empty: nullopt on ESC.
std::optional<std::string> textEntryUnlessEsc(Program& program, int maxLength);
// The prompt as a status message, then a text entry right after it.
std::string askText(Program& program, std::string_view prompt, int maxLength);

}  // namespace tolvane
