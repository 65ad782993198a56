// Menu lines with hot keys, and the questions built on them. A menu line is
// a title followed by words each introduced by a bar:
// "Clear memory: |Streets |Places |Help |ESC ". A word's hot key is its first
// character, or ESC, INS, DEL or F1 when it starts with that name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/key_codes.h"

namespace tolvane {

struct Program;

// The one menu state of the whole program (also the pop-up list's choice).
struct MenuState {
    // Word 0 is the title; words 1..n are shown with a space in front.
    std::vector<std::string> words{std::string()};
    std::vector<KeyCode> hotKeys{Key::None};  // hotKeys[i] for word i; [0] unused
    int highlightedWord = 1;
    std::optional<KeyCode> lastHighlightKey;  // the key that moved the highlight last
    // Pop-up lists: the selected item (kept when a caller asks) and the
    // screen rectangle of the last list.
    int popupSelection = 0;
    int listX1 = 0, listY1 = 0, listX2 = 0, listY2 = 0;
    // What a mouse click can hit: the menu line while it is on the status
    // line, the items of the pop-up list while it waits for its answer
    // (text row of the first item, its columns, the items' keys).
    bool shownOnStatusLine = false;
    int popupCount = 0;
    int popupFirstRow = 0, popupLeft = 0, popupWidth = 0;
    std::vector<KeyCode> popupKeys;

    int wordCount() const { return static_cast<int>(words.size()) - 1; }
};

// The hot key of a word's text (the text after its bar).
KeyCode hotKeyOf(std::string_view wordText);

// Parses the text into the menu state without drawing; the highlighted word
// stays as it was.
void setMenuLine(MenuState& menu, std::string_view text);
// Draws the menu state on the status line; the text cursor is put back.
void drawMenuLine(Program& program);
// Enter becomes the highlighted word's hot key; the next/previous word codes
// move the highlight (wrapping) and redraw the line.
void translateEvent(Program& program, KeyCode& key);
// Highlights the word whose hot key is the key; the line is redrawn only
// when the key differs (ignoring case) from the one that moved it last.
void highlightForKey(Program& program, KeyCode key);
// A command key, translated, with its word highlighted.
KeyCode menuAnswer(Program& program);
// The question with " |Yes |No " after it, No highlighted; true for Y or y.
bool yesNoQuestion(Program& program, std::string_view question);
// One key, untranslated: true for Y or y.
bool typeYToConfirm(Program& program);

}  // namespace tolvane
