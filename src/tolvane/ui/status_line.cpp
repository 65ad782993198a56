/*
 * Writes messages on the status row after blanking it. statusMessage leaves the text cursor on
 * that row, where askText starts its field; highlightedStatusMessage puts it back, so it can
 * interrupt other writing without moving its place.
 */
#include "ui/status_line.h"

#include "display/video_layer.h"
#include "program.h"

namespace tolvane {

void clearStatusLine(Program& program) { clear_text_window(program.screen, kStatusRow, 0, kStatusRow, 79); }

void statusMessage(Program& program, std::string_view text) {
    clearStatusLine(program);
    set_text_cursor(program.screen, kStatusRow, 0);
    write_text_attr(program.screen, text, 7);
}

void highlightedStatusMessage(Program& program, std::string_view text) {
    const TextCursor saved = get_text_cursor(program.screen);
    clearStatusLine(program);
    set_text_cursor(program.screen, kStatusRow, 0);
    write_text_attr(program.screen, text, kHighlight);
    set_text_cursor(program.screen, saved.row, saved.column);
}

}  // namespace tolvane
