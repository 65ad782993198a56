/*
 * Each message takes the same path to row 24: the row is blanked, the cursor set to column 0, and
 * the text cut to the room left before it is written.
 */
#include "ui/status_line.h"

#include <algorithm>

#include "display/video_layer.h"
#include "program.h"

namespace tolvane {

std::string_view withinStatusRow(int column, std::string_view text) {
    // Column 0 leaves room for 79 characters, column 70 for 9, and column 79 or beyond for none,
    // never a negative count.
    const int room = column < 79 ? 79 - column : 0;
    return text.substr(0, std::min(text.size(), static_cast<size_t>(room)));
}

void clearStatusLine(Program& program) {
    clear_text_window(program.screen, kStatusRow, 0, kStatusRow, 79);
    program.menu.shownOnStatusLine = false;
}

void statusMessage(Program& program, std::string_view text) {
    clearStatusLine(program);
    set_text_cursor(program.screen, kStatusRow, 0);
    write_text_attr(program.screen, withinStatusRow(0, text), 7);
}

void highlightedStatusMessage(Program& program, std::string_view text) {
    const TextCursor saved = get_text_cursor(program.screen);
    clearStatusLine(program);
    set_text_cursor(program.screen, kStatusRow, 0);
    write_text_attr(program.screen, withinStatusRow(0, text), kHighlight);
    set_text_cursor(program.screen, saved.row, saved.column);
}

}  // namespace tolvane
