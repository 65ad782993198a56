// The status line: text row 24 under the map, where every command shows its
// menu line, prompts and messages.
#pragma once
#include <string_view>

namespace tolvane {

struct Program;

inline constexpr int kStatusRow = 24;
// The text attribute of highlighted words, fields and messages.
inline constexpr int kHighlight = -1;

// What of `text` fits on row 24 from `column` on: a character written in
// column 79 of the last row would scroll the whole screen up a row, so
// the text is cut before it.
std::string_view withinStatusRow(int column, std::string_view text);
// Blanks row 24, columns 0 to 79.
void clearStatusLine(Program& program);
// Clears the status line and writes the text from column 0 in attribute 7.
void statusMessage(Program& program, std::string_view text);
// The same in the highlight colours; the text cursor is put back where it was.
void highlightedStatusMessage(Program& program, std::string_view text);

}  // namespace tolvane
