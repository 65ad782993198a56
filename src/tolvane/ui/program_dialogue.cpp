/*
 * Carries out the FileDialogue calls on the program's own screen and keyboard, mostly by passing
 * them on to the ui functions with the program reference held by the object.
 */
#include "ui/program_dialogue.h"

#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "ui/file_dialog.h"
#include "ui/menu_line.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"
#include "ui/text_window.h"

namespace tolvane {

// The tolvane:: prefix is required: inside the class the member's name hides the free function of
// the same name.
void ProgramDialogue::writeLine(std::string_view line) { tolvane::writeLine(program_, line); }

void ProgramDialogue::clearStatusLine() { tolvane::clearStatusLine(program_); }

// The text cursor is put back so that a status message does not move the place where other text
// goes on.
void ProgramDialogue::statusText(std::string_view text) {
    const TextCursor saved = get_text_cursor(program_.screen);
    set_text_cursor(program_.screen, kStatusRow, 0);
    write_text_attr(program_.screen, text, 7);
    set_text_cursor(program_.screen, saved.row, saved.column);
}

void ProgramDialogue::waitForKey() {
    // Counted before the wait, so a wait still in progress is already included.
    ++keyWaits_;
    waitForAnyKey(program_);
}

bool ProgramDialogue::yesNo(std::string_view question) { return yesNoQuestion(program_, question); }

void ProgramDialogue::clearTextArea() {
    clear_text_window(program_.screen, 1, 1, 22, 78);
    program_.textWindow.currentRow = 1;
}

std::string ProgramDialogue::enterText(int maxLength) { return textEntry(program_, maxLength); }

std::string ProgramDialogue::askDirectoryPattern() {
    std::string pattern;
    tolvane::askDirectoryPattern(program_, pattern);
    return pattern;
}

}  // namespace tolvane
