/*
 * One loop keeps the typed text and the cursor in step; the other two functions wrap it, one
 * turning ESC into an empty text, the other writing a prompt first and starting the field where
 * the cursor then stands.
 */
#include "ui/text_entry.h"

#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "ui/status_line.h"

namespace tolvane {

std::string textEntry(Program& program, int maxLength) { return textEntryUnlessEsc(program, maxLength).value_or(""); }

std::optional<std::string> textEntryUnlessEsc(Program& program, int maxLength) {
    Screen& screen = program.screen;
    const TextCursor start = get_text_cursor(screen);
    // A negative maximum counts as 0; turned straight into size_t it would become a huge length.
    write_text_attr(screen, std::string(size_t(std::max(maxLength, 0)), ' '), kHighlight);
    set_text_cursor(screen, start.row, start.column);

    std::string text;
    for (;;) {
        const KeyCode key = nextInputEvent(program);
        if (key == Key::Enter) return text;
        if (key == Key::Esc) return std::nullopt;
        const TextCursor at = get_text_cursor(screen);
        if (key >= 0x20 && key <= 0x7E && int(text.size()) < maxLength) {
            write_text_attr(screen, std::string(1, char(key)), kHighlight);
            set_text_cursor(screen, at.row, at.column + 1);
            text += char(key);
        } else if (key == Key::Backspace && !text.empty()) {
            text.pop_back();
            // Steps back, blanks the cell and steps back again, so the next key lands in the freed
            // cell.
            set_text_cursor(screen, at.row, at.column - 1);
            write_text_attr(screen, " ", kHighlight);
            set_text_cursor(screen, at.row, at.column - 1);
        }
    }
}

std::string askText(Program& program, std::string_view prompt, int maxLength) {
    statusMessage(program, prompt);
    return textEntry(program, maxLength);
}

}  // namespace tolvane
