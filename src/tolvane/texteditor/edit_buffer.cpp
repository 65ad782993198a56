/*
 * Applies editing keys to a text buffer and keeps the screen rows in step with it. editKey wraps
 * the caller's buffer and screen in a short-lived Editing, whose key() picks the action; what
 * lasts between keys lives in the EditBuffer. The current line is editTop + editRow, so paging has
 * to adjust both. Line edits rewrite or scroll just the rows they touch, while paging clears the
 * screen and draws the window again. After each key the text cursor is put at the editor's cursor,
 * and Enter reads it back from there. The cursor mark is left to the caller, through markCursor.
 */
#include "texteditor/edit_buffer.h"

#include <algorithm>

#include "display/primitives.h"
#include "display/video_layer.h"

namespace tolvane {
namespace {

constexpr KeyCode kInsertLineKey = Key::F1 + 4;  // F5
constexpr KeyCode kDeleteLineKey = Key::F1 + 5;  // F6

// Editing one buffer together with the rows that show it.
class Editing {
public:
    Editing(EditBuffer& buffer, Screen& screen) : b_(buffer), s_(screen) {}

    void key(KeyCode key);

private:
    std::string text(int line) const { return b_.lines[static_cast<size_t>(line)].str(); }
    void store(int line, std::string_view text) { b_.lines[static_cast<size_t>(line)].assign(text); }
    // The screen row showing `line`, or -1 when it is not in the window.
    int rowOf(int line) const {
        const int row = line - b_.editTop;
        return row >= 0 && row < kEditScreenRows ? row : -1;
    }
    void writeRowFrom(int line, int column);
    // showLines skips empty lines, so without the clearing first their rows would keep old text.
    void clearAndShow() {
        clear_screen(s_);
        showLines(b_, s_);
    }

    void cursorUp();
    void cursorDown();
    void pageUp();
    void pageDown();
    // Runs after pageUp or pageDown, because their clearing would wipe the END OF TEXT line again;
    // the caller's key line is gone too, hence the flag.
    void afterPaging() {
        showEndOfText(b_, s_);
        b_.keyLineDue = true;
    }
    void makeRoom(int line, int column);
    void typeAt(int line, int column, char c);
    void typeChar(char c);
    void insertLine(int line);
    void deleteLine(int line);
    void deleteChar();
    void backspace();
    void splitOrNewLine();
    void end();

    EditBuffer& b_;
    Screen& s_;
};

// Rewrites the row of `line` from `column` to the last column of the text.
void Editing::writeRowFrom(int line, int column) {
    const int row = rowOf(line);
    if (row < 0 || column > kLastEditColumn) return;
    std::string shown = text(line);
    // Padding to the full 79 characters lets the spaces wipe what a longer earlier text left on
    // the row.
    shown.resize(kEditLineChars, ' ');
    set_text_cursor(s_, row, column);
    write_text(s_, std::string_view(shown).substr(static_cast<size_t>(column)), 7);
}

void Editing::pageUp() {
    if (b_.editTop == 0) return;
    b_.editTop = std::max(b_.editTop - kPageStep, 0);
    clearAndShow();
    b_.editRow = b_.editRow + kPageStep < kEditScreenRows ? b_.editRow + kPageStep : 15;
}

void Editing::pageDown() {
    b_.editTop = b_.editTop + 40 < kEditLines - 1 ? b_.editTop + kPageStep : kLastEditTop;
    clearAndShow();
    b_.editRow = b_.editRow - kPageStep > 0 ? b_.editRow - kPageStep : 15;
}

void Editing::cursorUp() {
    if (b_.editRow > 0) {
        --b_.editRow;
        return;
    }
    pageUp();
    afterPaging();
}

void Editing::cursorDown() {
    if (b_.currentLine() + 1 == kLastReachableLine + 1) {
        b_.editRow = kLastReachableLine - b_.editTop;
    } else if (b_.editRow < kEditScreenRows - 1) {
        ++b_.editRow;
    } else {
        pageDown();
        afterPaging();
    }
}

// Insert mode: the text from `column` on moves one place right. A line that
// then reaches the last column carries its last character to the start of
// the next line, which makes room for it the same way.
void Editing::makeRoom(int line, int column) {
    std::string t = text(line);
    // Inserting beyond the end of a string throws, so a short line is first filled up to the
    // column.
    if (static_cast<int>(t.size()) < column) t.resize(static_cast<size_t>(column), ' ');
    t.insert(static_cast<size_t>(column), 1, ' ');
    // Trailing blanks must not count as text, or a line that merely ends in spaces would push a
    // character onto the next one.
    t.resize(trimmedText(t).size());
    if (static_cast<int>(t.size()) > kLastEditColumn) {
        const char carried = t.back();
        t.pop_back();
        if (line + 1 < kEditLines) {
            makeRoom(line + 1, 0);
            typeAt(line + 1, 0, carried);
        }
    }
    store(line, t);
    writeRowFrom(line, column);
}

// Puts c into the line at the column, filling the line with spaces up to it.
void Editing::typeAt(int line, int column, char c) {
    std::string t = text(line);
    if (static_cast<int>(t.size()) <= column) t.resize(static_cast<size_t>(column) + 1, ' ');
    t[static_cast<size_t>(column)] = c;
    store(line, t);
    writeRowFrom(line, column);
}

void Editing::typeChar(char c) {
    const int line = b_.currentLine();
    if (b_.insertMode) makeRoom(line, b_.editColumn);
    if (b_.editColumn < kEditLineChars) typeAt(line, b_.editColumn, c);
    // Typing in column 77 moves the cursor to 78; typing in column 78 fills the line and goes on
    // at column 0 after a cursorDown.
    if (b_.editColumn + 1 < kEditLineChars) {
        ++b_.editColumn;
        return;
    }
    cursorDown();
    if (b_.insertMode) insertLine(b_.currentLine());
    b_.editColumn = 0;
}

// Lines from `line` on move one line down (what was in line 101 is lost);
// `line` becomes empty. The rows from its row on scroll down.
void Editing::insertLine(int line) {
    if (line >= kEditLines) return;
    const int row = line - b_.editTop;
    if (row >= 0 && row < kEditScreenRows) scrollTextWindow(s_, -1, row, 0, kEditScreenRows - 1, s_.textColumns - 1);
    // Runs from the bottom up so that each line is copied before it is overwritten; from the top
    // down, one line would be repeated to the end.
    for (int i = kEditLines - 1; i > line; --i) b_.lines[static_cast<size_t>(i)] = b_.lines[static_cast<size_t>(i - 1)];
    store(line, "");
}

// Lines after `line` up to line 100 move one line up and line 100 becomes
// empty; the rows from its row on scroll up and the line that comes into
// view is written on the bottom row.
void Editing::deleteLine(int line) {
    // Writing the bottom row moves the text cursor, so its place is kept and put back at the end.
    const TextCursor at = get_text_cursor(s_);
    for (int i = line; i < kLastReachableLine; ++i)
        b_.lines[static_cast<size_t>(i)] = b_.lines[static_cast<size_t>(i + 1)];
    store(kLastReachableLine, "");
    const int row = line - b_.editTop;
    if (row >= 0 && row < kEditScreenRows) {
        scrollTextWindow(s_, 1, row, 0, kEditScreenRows - 1, s_.textColumns - 1);
        const int bottom = b_.editTop + kEditScreenRows - 1;
        if (bottom < kEditLines) writeRowFrom(bottom, 0);
    }
    set_text_cursor(s_, at.row, at.column);
}

void Editing::deleteChar() {
    const int line = b_.currentLine();
    const int k = b_.editColumn;
    if (k + 1 > kEditLineChars) return;
    // trimmedText returns a view into its argument, here a temporary, so the result is copied
    // before that temporary goes.
    const std::string t(trimmedText(text(line)));
    if (k >= static_cast<int>(t.size()) && b_.insertMode && line < kLastReachableLine) {
        // Beyond the end of the text: the next line joins this one.
        const std::string joined = t + " " + std::string(trimmedText(text(line + 1)));
        // The break falls at 78 characters, not between words. With 70 characters here and 20
        // below, the joined text has 91: this line keeps 78 and the other 13 become the next line.
        store(line, trimmedText(std::string_view(joined).substr(0, kLastEditColumn)));
        const std::string rest = joined.size() > kLastEditColumn ? joined.substr(kLastEditColumn) : std::string();
        writeRowFrom(line, 0);
        if (trimmedText(rest).empty()) {
            deleteLine(line + 1);
        } else {
            store(line + 1, rest);
            writeRowFrom(line + 1, 0);
        }
        return;
    }
    std::string shorter = text(line);
    if (k < static_cast<int>(shorter.size())) shorter.erase(static_cast<size_t>(k), 1);
    store(line, trimmedText(shorter));
    writeRowFrom(line, k);
}

void Editing::backspace() {
    const bool insert = b_.insertMode;
    // Insert mode is off during the deletion so that deleteChar cannot join lines. Backspace after
    // "abc" blanks the c, leaving "ab" with the cursor at its end, which in insert mode would pull
    // up the next line.
    b_.insertMode = false;
    if (b_.editColumn > 0) --b_.editColumn;
    typeAt(b_.currentLine(), b_.editColumn, ' ');
    deleteChar();
    b_.insertMode = insert;
}

void Editing::splitOrNewLine() {
    // The position comes from the text cursor, which key() set after the previous key; a caller
    // that moves it in between also moves the place of the split.
    const TextCursor at = get_text_cursor(s_);
    b_.editRow = at.row;
    b_.editColumn = at.column;
    const int line = b_.currentLine();
    // Overwrite mode skips this and only moves the cursor. In insert mode "abcdef" split at column
    // 3 leaves "abc" and puts "def" on a new line below; at or beyond the end of the text the new
    // line stays empty.
    if (b_.insertMode) {
        const std::string t(trimmedText(text(line)));
        if (static_cast<int>(t.size()) > b_.editColumn) {
            const std::string cut = t.substr(static_cast<size_t>(b_.editColumn));
            store(line, std::string_view(t).substr(0, static_cast<size_t>(b_.editColumn)));
            writeRowFrom(line, b_.editColumn);
            insertLine(line + 1);
            if (line + 1 < kEditLines) {
                store(line + 1, cut);
                writeRowFrom(line + 1, 0);
            }
        } else {
            insertLine(line + 1);
        }
    }
    b_.editColumn = 0;
    cursorDown();
}

// The first press goes just behind the last visible character; a press when already there goes to
// column 0 of the lowest reachable row, 22 or, over top 79, 21. On an empty line at column 0 the
// first press already does the latter.
void Editing::end() {
    const int length = static_cast<int>(trimmedText(text(b_.currentLine())).size());
    if (b_.editColumn != length) {
        b_.editColumn = length;
        return;
    }
    b_.editColumn = 0;
    b_.editRow = std::min(kEditScreenRows - 1, kLastReachableLine - b_.editTop);
}

void Editing::key(KeyCode key) {
    switch (key) {
        case kInsertLineKey: insertLine(b_.currentLine()); break;
        case kDeleteLineKey: deleteLine(b_.currentLine()); break;
        case Key::Up: cursorUp(); break;
        case Key::Down: cursorDown(); break;
        case Key::Left:
            if (b_.editColumn > 0) {
                --b_.editColumn;
            } else {
                b_.editColumn = kLastEditColumn;
                cursorUp();
            }
            break;
        case Key::Right:
            if (b_.editColumn < kLastEditColumn) {
                ++b_.editColumn;
            } else {
                b_.editColumn = 0;
                cursorDown();
            }
            break;
        // Works in two steps: to column 0 first, and from there to the top row of the window.
        case Key::Home:
            if (b_.editColumn == 0)
                b_.editRow = 0;
            else
                b_.editColumn = 0;
            break;
        case Key::End: end(); break;
        case Key::PgUp:
            pageUp();
            afterPaging();
            break;
        case Key::PgDn:
            pageDown();
            afterPaging();
            break;
        case Key::Ins: b_.insertMode = !b_.insertMode; break;
        case Key::Del: deleteChar(); break;
        case Key::Enter: splitOrNewLine(); break;
        case Key::Backspace: backspace(); break;
        default:
            if (key >= 0x20 && key <= 0x7E) typeChar(static_cast<char>(key));
            break;
    }
    set_text_cursor(s_, b_.editRow, b_.editColumn);
}

}  // namespace

// Cuts trailing bytes outside 0x21 to 0x7E, so control characters and bytes above ASCII go as well
// as spaces. The result points into the caller's text and must not outlive it.
std::string_view trimmedText(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && !isVisibleChar(text[n - 1])) --n;
    return text.substr(0, n);
}

int lastVisibleLine(const EditBuffer& buffer) {
    for (int i = kEditLines - 1; i >= 0; --i)
        if (!trimmedText(buffer.lines[static_cast<size_t>(i)].view()).empty()) return i;
    return -1;
}

void showLines(const EditBuffer& buffer, Screen& screen) {
    for (int row = 0; row < kEditScreenRows && buffer.editTop + row < kEditLines; ++row) {
        const auto line = buffer.lines[static_cast<size_t>(buffer.editTop + row)].view();
        if (line.empty()) continue;
        set_text_cursor(screen, row, 0);
        write_text(screen, line, 7);
    }
}

void showEndOfText(const EditBuffer& buffer, Screen& screen) {
    const int row = kEditLines - 1 - buffer.editTop;
    // Only tops 78 and 79 pass, giving rows 23 and 22; row 23 lies just below the text window.
    if (row > kEditScreenRows) return;
    set_text_cursor(screen, row, 0);
    write_text(screen, kEndOfTextLine, 7);
}

// The buffer's cursor and mode decide which lines are drawn, so a mark has to be removed before
// editKey changes them; otherwise the second drawing hits other pixels and the old mark stays.
void markCursor(const EditBuffer& buffer, Screen& screen) {
    const PixelPos cell = text_cell_to_pixel(screen, buffer.editRow, buffer.editColumn);
    const int width = screen.ega() ? 8 : 4;
    const int bottom = screen.ega() ? 13 : 7;
    const auto x1 = static_cast<int16_t>(cell.x);
    const auto x2 = static_cast<int16_t>(cell.x + width - 1);
    draw_line(screen, x1, static_cast<int16_t>(cell.y + bottom), x2, static_cast<int16_t>(cell.y + bottom), XOR_COLOUR,
              0);
    if (!buffer.insertMode)
        draw_line(screen, x1, static_cast<int16_t>(cell.y), x2, static_cast<int16_t>(cell.y), XOR_COLOUR, 0);
}

void editKey(EditBuffer& buffer, Screen& screen, KeyCode key) { Editing(buffer, screen).key(key); }

}  // namespace tolvane
