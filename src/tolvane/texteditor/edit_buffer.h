// The place text editor's buffer and its screen: 102 lines of at most 79
// characters (line 0 the place line, lines 1 and on the text), the window
// of 23 screen rows onto them, the cursor, and the editing keys, each
// acting on the buffer and on the text grid together.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "display/screen.h"
#include "input/key_codes.h"
#include "mapdata/fixed_text.h"

namespace tolvane {

inline constexpr int kEditLines = 102;          // lines 0..101
inline constexpr int kLastReachableLine = 100;  // line 101 is never shown
inline constexpr int kEditLineChars = 79;
inline constexpr int kLastEditColumn = 78;
inline constexpr int kEditScreenRows = 23;  // rows 0..22 show lines editTop..editTop+22
inline constexpr int kPageStep = 18;
inline constexpr int kLastEditTop = 79;

inline constexpr std::string_view kEndOfTextLine = "---------------------END OF TEXT--------------------------------";

struct EditBuffer {
    std::array<FixedText<kEditLineChars + 1>, kEditLines> lines{};
    int editTop = 0;     // the line shown on row 0
    int editRow = 0;     // the cursor's row, 0..22
    int editColumn = 0;  // the cursor's column, 0..78 (79 after End on a full line)
    bool insertMode = false;
    // Set when paging cleared the screen: the caller shows its key line again.
    bool keyLineDue = false;

    int currentLine() const { return editTop + editRow; }
};

// A character the editor counts as text: printable and not white space.
constexpr bool isVisibleChar(char c) { return c > ' ' && c < 0x7F; }
// The text without the characters after its last visible one.
std::string_view trimmedText(std::string_view text);
// The last line (0..101) holding a visible character; -1 when none does.
int lastVisibleLine(const EditBuffer& buffer);

// Rows 0..22 from editTop, on a screen the caller has cleared.
void showLines(const EditBuffer& buffer, Screen& screen);
// The END OF TEXT line on row 101 - editTop, when that row is at most 23.
void showEndOfText(const EditBuffer& buffer, Screen& screen);
// Marks the cursor cell by exclusive-or lines: along its bottom, and in
// overwrite mode along its top too. Drawing the mark again removes it.
void markCursor(const EditBuffer& buffer, Screen& screen);

// Acts on one of the editing keys: the arrows, Home, End, PgUp, PgDn, INS,
// DEL, Enter, Backspace, F5 (insert line), F6 (delete line) and the
// printable characters; any other key does nothing. The text cursor is left
// at the editor's cursor.
void editKey(EditBuffer& buffer, Screen& screen, KeyCode key);

}  // namespace tolvane
