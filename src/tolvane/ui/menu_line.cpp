/*
 * Parses a bar-separated text into words and their hot keys, paints them on the status row and
 * matches key presses against them. setMenuLine fills the state, drawMenuLine shows it, and
 * menuAnswer waits for a key and moves the highlight to its word. All of them work on the single
 * MenuState in the program, whose words and hotKeys grow in step so that one index serves both.
 */
#include "ui/menu_line.h"

#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "ui/status_line.h"

namespace tolvane {

KeyCode hotKeyOf(std::string_view wordText) {
    if (wordText.starts_with("ESC")) return Key::Esc;
    if (wordText.starts_with("INS")) return Key::Ins;
    if (wordText.starts_with("DEL")) return Key::Del;
    if (wordText.starts_with("F1")) return Key::F1;
    return wordText.empty() ? Key::None : static_cast<KeyCode>(wordText.front());
}

// "Sure? |Yes |No " becomes the words "Sure? ", " Yes " and " No " with the hot keys None, 'Y' and
// 'N'. The space put in front of a word is not part of the text its key is taken from.
void setMenuLine(MenuState& menu, std::string_view text) {
    menu.words.assign(1, std::string());
    menu.hotKeys.assign(1, Key::None);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '|') {
            menu.words.emplace_back(" ");
            // With a bar as the last character the offset equals the text's size, which substr
            // allows; the empty rest gives the word Key::None.
            menu.hotKeys.push_back(hotKeyOf(text.substr(i + 1)));
        } else {
            menu.words.back() += text[i];
        }
    }
}

namespace {

// Needed because setMenuLine keeps the old highlight, which may lie past the end of a shorter
// line. With no words the result can still be 1, so translateEvent tests n before it indexes
// hotKeys.
void clampHighlight(MenuState& menu) {
    if (menu.highlightedWord < 1) menu.highlightedWord = menu.wordCount();
    if (menu.highlightedWord > menu.wordCount()) menu.highlightedWord = 1;
}

}  // namespace

void drawMenuLine(Program& program) {
    MenuState& menu = program.menu;
    Screen& screen = program.screen;
    clampHighlight(menu);
    const TextCursor saved = get_text_cursor(screen);
    set_text_cursor(screen, kStatusRow, 0);
    const int ordinary = screen.colourTable[14];
    // A line longer than the row (a long map title in a question) is cut
    // at its end; the words past it still answer their keys.
    auto writeWord = [&screen](std::string_view word, int attribute) {
        const std::string_view shown = withinStatusRow(get_text_cursor(screen).column, word);
        if (!shown.empty()) write_text_attr(screen, shown, attribute);
    };
    writeWord(menu.words[0], ordinary);
    for (int i = 1; i <= menu.wordCount(); ++i)
        writeWord(menu.words[i], i == menu.highlightedWord ? kHighlight : ordinary);
    while (get_text_cursor(screen).column < 79) write_text(screen, " ", 7);
    set_text_cursor(screen, saved.row, saved.column);
    menu.shownOnStatusLine = true;
}

void translateEvent(Program& program, KeyCode& key) {
    MenuState& menu = program.menu;
    clampHighlight(menu);
    const int n = menu.wordCount();
    if (key == Key::PrevWord) {
        menu.highlightedWord = menu.highlightedWord <= 1 ? n : menu.highlightedWord - 1;
        drawMenuLine(program);
    } else if (key == Key::NextWord) {
        menu.highlightedWord = menu.highlightedWord >= n ? 1 : menu.highlightedWord + 1;
        drawMenuLine(program);
    } else if (key == Key::Enter && n >= 1) {
        key = menu.hotKeys[menu.highlightedWord];
    }
}

void highlightForKey(Program& program, KeyCode key) {
    MenuState& menu = program.menu;
    for (int i = 1; i <= menu.wordCount(); ++i) {
        if (upperKey(menu.hotKeys[i]) != upperKey(key)) continue;
        menu.highlightedWord = i;
        if (!menu.lastHighlightKey || upperKey(*menu.lastHighlightKey) != upperKey(key)) {
            drawMenuLine(program);
            menu.lastHighlightKey = key;
        }
    }
}

KeyCode menuAnswer(Program& program) {
    const KeyCode key = waitForCommandKey(program);
    highlightForKey(program, key);
    return key;
}

bool yesNoQuestion(Program& program, std::string_view question) {
    std::string line(question);
    line += " |Yes |No ";
    setMenuLine(program.menu, line);
    // Word 2 is No as long as the question itself holds no bar. Enter translated on it gives 'N',
    // so a hasty Enter answers false.
    program.menu.highlightedWord = 2;
    drawMenuLine(program);
    const KeyCode answer = menuAnswer(program);
    return answer == 'Y' || answer == 'y';
}

bool typeYToConfirm(Program& program) {
    const KeyCode key = waitForAnyKey(program);
    return key == 'Y' || key == 'y';
}

}  // namespace tolvane
