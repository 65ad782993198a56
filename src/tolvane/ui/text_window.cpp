#include "ui/text_window.h"

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "ui/text_copies.h"

namespace tolvane {

void startTextPage(Program& program) {
    clear_screen(program.screen);
    program.textWindow.currentRow = 1;
}

void startFramedTextPage(Program& program) {
    clear_screen(program.screen);
    draw_map_frame(program);
    program.textWindow.currentRow = 3;
}

std::string expandTabs(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\t') {
            do out += ' ';
            while (out.size() % kTabWidth != 0);
        } else {
            out += c;
        }
    }
    if (out.size() > 79) out.resize(79);
    return out;
}

void writePageLine(Program& program, std::string_view text) {
    copyTextLine(program, text);
    // Report lines without tabs may be longer than a row (up to 200
    // characters); they are shown whole, in pieces.
    const std::string line = text.find('\t') != std::string_view::npos ? expandTabs(text) : std::string(text);
    Screen& screen = program.screen;
    int& row = program.textWindow.currentRow;
    size_t start = 0;
    do {
        if (row > 23) {
            strikeAnyKeyWait(program);
            set_text_cursor(screen, 1, 0);
            clear_text_window(screen, 1, 0, 24, 79);
            row = 1;
        }
        set_text_cursor(screen, row, 0);
        write_text(screen, std::string_view(line).substr(start, kPageLineWidth), 7);
        ++row;
        start += kPageLineWidth;
    } while (start < line.size());
}

void writeLine(Program& program, std::string_view text) {
    copyTextLine(program, text);
    Screen& screen = program.screen;
    int& row = program.textWindow.currentRow;
    if (row > 21) {
        // A full window: rows 1..22, columns 1..78 scroll up by one line and
        // the text goes to row 21. The row stays past 21, so that the next
        // line scrolls again rather than overwriting this one.
        screen.video.scrollUp(1, uint8_t(screen.fillAttribute), 1, 1, 22, 78);
        set_text_cursor(screen, 21, 1);
        write_text(screen, text, 7);
        row = 22;
    } else {
        set_text_cursor(screen, row, 1);
        write_text(screen, text, 7);
        ++row;
    }
}

void TextWindowWriter::writeLine(std::string_view text) { tolvane::writeLine(program_, text); }

}  // namespace tolvane
