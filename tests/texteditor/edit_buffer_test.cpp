// The editing keys on the buffer, each case a key sequence from a starting
// buffer and cursor; after every sequence the screen rows must show what the
// buffer holds, as the keys left them without a full redraw.
#include "texteditor/edit_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "display/video_layer.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

// Runs editKey over a table of key sequences and checks that buffer, cursor and screen agree
// afterwards. A case goes into a fresh EditBuffer, showLines draws it once, and from then on the
// keys alone update the screen, so a row they fail to redraw is caught as stale text when it is
// read back from the pixels. Two further tests follow the END OF TEXT line through paging and
// compare the cursor mark pixel by pixel on both adapters. Each test builds its own
// ProgramFixture, so no screen state passes from one to another.
constexpr KeyCode F5 = Key::F1 + 4;
constexpr KeyCode F6 = Key::F1 + 5;

using Lines = std::map<int, std::string>;

std::vector<KeyCode> typed(std::string_view text) { return {text.begin(), text.end()}; }
// The parentheses pick the vector's count constructor; braces would be taken as a list of two
// elements.
std::vector<KeyCode> times(int n, KeyCode key) { return std::vector<KeyCode>(static_cast<size_t>(n), key); }

// Each character is its column number modulo 10, so text that has shifted by a column is visible
// in a failure message.
std::string digits(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text.push_back(static_cast<char>('0' + i % 10));
    return text;
}
// Fills columns 0 to 78. Its last character is '8', which is what the carry cases expect to find
// at the start of the next line.
const std::string k79 = digits(79);
// One short of full: it ends with '7' in column 77. Inserting one character into it is still
// expected to carry that '7' down, leaving 78 characters on the line.
const std::string k78 = digits(78);

struct Start {
    int top = 0, row = 1, column = 0;
};
struct Cursor {
    int top, row, column;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};
std::ostream& operator<<(std::ostream& out, const Cursor& c) {
    return out << "top " << c.top << " row " << c.row << " column " << c.column;
}

// Both maps list just the lines that hold text. A line missing from `before` stays as a new
// EditBuffer has it.
struct Case {
    const char* what;
    Lines before;
    Start start;
    bool insert;
    std::vector<KeyCode> keys;
    Lines after;  // every other line empty
    Cursor cursor;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's description on failure;
// the generated test names hold nothing but an index.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class EditBufferTest : public ::testing::TestWithParam<Case> {
protected:
    // Must be declared before `screen`, which binds to a member of the program it owns.
    test::ProgramFixture rig{AdapterKind::Ega};
    Screen& screen = rig.program.screen;
};

TEST_P(EditBufferTest, KeysChangeTheBufferTheCursorAndTheRows) {
    const Case& c = GetParam();
    EditBuffer buffer;
    for (const auto& [line, text] : c.before) buffer.lines[static_cast<size_t>(line)].assign(text);
    buffer.editTop = c.start.top;
    buffer.editRow = c.start.row;
    buffer.editColumn = c.start.column;
    buffer.insertMode = c.insert;
    clear_screen(screen);
    showLines(buffer, screen);
    // The screen has a text cursor of its own besides the buffer's fields. Both start at the same
    // place here, and the keys must keep them together.
    set_text_cursor(screen, buffer.editRow, buffer.editColumn);
    for (const KeyCode key : c.keys) editKey(buffer, screen, key);

    for (int line = 0; line < kEditLines; ++line) {
        const auto expected = c.after.find(line);
        // Spaces at the end are not compared: splitting "left right" at column 5 may leave a blank
        // after "left". Leading spaces do count, as in "     a".
        EXPECT_EQ(std::string(trimmedText(buffer.lines[static_cast<size_t>(line)].view())),
                  expected == c.after.end() ? "" : expected->second)
            << "line " << line;
    }
    EXPECT_EQ((Cursor{buffer.editTop, buffer.editRow, buffer.editColumn}), c.cursor);
    const TextCursor at = get_text_cursor(screen);
    EXPECT_EQ((Cursor{buffer.editTop, at.row, at.column}), c.cursor) << "text cursor";
    const int endOfTextRow = kEditLines - 1 - buffer.editTop;
    for (int row = 0; row < kEditScreenRows; ++row) {
        if (row == endOfTextRow) continue;
        const int line = buffer.editTop + row;
        EXPECT_EQ(rig.rowTrimmed(row), std::string(trimmedText(buffer.lines[static_cast<size_t>(line)].view())))
            << "row " << row;
    }
}

const Case kCases[] = {
    // Typing.
    {"overwrite: typing replaces and moves right", {{1, "abcdef"}}, {}, false, typed("XY"), {{1, "XYcdef"}}, {0, 1, 2}},
    {"insert: typing moves the rest right",
     {{1, "abcdef"}},
     {0, 1, 2},
     true,
     typed("XY"),
     {{1, "abXYcdef"}},
     {0, 1, 4}},
    {"typing beyond the end fills with spaces", {}, {0, 3, 5}, false, typed("a"), {{3, "     a"}}, {0, 3, 6}},
    {"overwrite at column 78: the next character goes to the next line",
     {{1, "abc"}},
     {0, 1, 77},
     false,
     typed("xyz"),
     {{1, "abc" + std::string(74, ' ') + "xy"}, {2, "z"}},
     {0, 2, 1}},
    {"insert at column 78: a new empty line opens below",
     {{1, "abc"}, {2, "next"}},
     {0, 1, 78},
     true,
     typed("x"),
     {{1, "abc" + std::string(75, ' ') + "x"}, {3, "next"}},
     {0, 2, 0}},
    {"insert into a full line carries its last character to the next line",
     {{1, k79}, {2, "next"}},
     {0, 1, 10},
     true,
     typed("x"),
     {{1, k79.substr(0, 10) + "x" + k79.substr(10, 68)}, {2, "8next"}},
     {0, 1, 11}},
    {"the carry goes on through full lines",
     {{1, k79}, {2, k79}, {3, "end"}},
     {0, 1, 0},
     true,
     typed("x"),
     {{1, "x" + k79.substr(0, 78)}, {2, "8" + k79.substr(0, 78)}, {3, "8end"}},
     {0, 1, 1}},
    {"insert into a line reaching column 78 carries as well",
     {{1, k78}},
     {0, 1, 0},
     true,
     typed("x"),
     {{1, "x" + k78.substr(0, 77)}, {2, "7"}},
     {0, 1, 1}},
    {"overwrite never carries",
     {{1, k79}, {2, "next"}},
     {0, 1, 10},
     false,
     typed("x"),
     {{1, k79.substr(0, 10) + "x" + k79.substr(11)}, {2, "next"}},
     {0, 1, 11}},
    {"non-printable keys type nothing",
     {{1, "abc"}},
     {},
     false,
     {Key::Esc, Key::CursorMoved, 0x07, Key::F10},
     {{1, "abc"}},
     {0, 1, 0}},

    // Deleting and trimming.
    {"DEL removes the character and trims", {{1, "ab c  "}}, {0, 1, 2}, false, {Key::Del}, {{1, "abc"}}, {0, 1, 2}},
    {"DEL beyond the end in insert mode joins the next line",
     {{1, "one   "}, {2, "  two"}, {3, "three"}},
     {0, 1, 10},
     true,
     {Key::Del},
     {{1, "one   two"}, {2, "three"}},
     {0, 1, 10}},
    {"a join that does not fit leaves the rest on the next line",
     {{1, k78}, {2, "tail words"}},
     {0, 1, 78},
     true,
     {Key::Del},
     {{1, k78}, {2, " tail words"}},
     {0, 1, 78}},
    {"DEL beyond the end in overwrite mode does nothing",
     {{1, "one"}, {2, "two"}},
     {0, 1, 10},
     false,
     {Key::Del},
     {{1, "one"}, {2, "two"}},
     {0, 1, 10}},
    {"Backspace removes the character before the cursor",
     {{1, "abcd"}},
     {0, 1, 2},
     true,
     {Key::Backspace},
     {{1, "acd"}},
     {0, 1, 1}},
    {"Backspace never joins lines",
     {{1, "ab"}, {2, "cd"}},
     {0, 2, 0},
     true,
     {Key::Backspace},
     {{1, "ab"}, {2, "d"}},
     {0, 2, 0}},
    {"End goes after the last visible character, again to row 22",
     {{1, "abc   "}},
     {},
     false,
     {Key::End, Key::End},
     {{1, "abc"}},
     {0, 22, 0}},
    {"End on row 22 of the last page stops at line 100", {}, {79, 3, 0}, false, {Key::End}, {}, {79, 21, 0}},

    // Lines.
    {"F5 opens an empty line at the cursor",
     {{1, "a"}, {2, "b"}},
     {0, 1, 0},
     false,
     {F5},
     {{2, "a"}, {3, "b"}},
     {0, 1, 0}},
    {"F6 deletes the current line and the lines below move up",
     {{1, "a"}, {2, "b"}, {100, "last"}},
     {0, 1, 3},
     false,
     {F6},
     {{1, "b"}, {99, "last"}},
     {0, 1, 3}},
    {"F6 on line 100 empties it", {{99, "x"}, {100, "last"}}, {79, 21, 0}, false, {F6}, {{99, "x"}}, {79, 21, 0}},
    {"F5 on line 100 pushes its text to line 101, the next push loses it",
     {{100, "last"}},
     {79, 21, 0},
     false,
     {F5},
     {{101, "last"}},
     {79, 21, 0}},
    {"F5 twice: what was pushed to line 101 is lost", {{100, "last"}}, {79, 21, 0}, false, {F5, F5}, {}, {79, 21, 0}},
    {"Enter in insert mode splits the line",
     {{1, "left right"}, {2, "next"}},
     {0, 1, 5},
     true,
     {Key::Enter},
     {{1, "left"}, {2, "right"}, {3, "next"}},
     {0, 2, 0}},
    {"Enter at the end in insert mode opens an empty line",
     {{1, "one"}, {2, "two"}},
     {0, 1, 3},
     true,
     {Key::Enter},
     {{1, "one"}, {3, "two"}},
     {0, 2, 0}},
    {"Enter in overwrite mode only moves down",
     {{1, "left right"}},
     {0, 1, 5},
     false,
     {Key::Enter},
     {{1, "left right"}},
     {0, 2, 0}},

    // The cursor and the window.
    {"Left from column 0 goes to column 78 of the line above", {}, {0, 2, 0}, false, {Key::Left}, {}, {0, 1, 78}},
    {"Right from column 78 goes to column 0 of the line below", {}, {0, 2, 78}, false, {Key::Right}, {}, {0, 3, 0}},
    {"Home goes to column 0, then to row 0", {}, {0, 5, 7}, false, {Key::Home, Key::Home}, {}, {0, 0, 0}},
    {"Down from row 22 pages down", {{40, "forty"}}, {0, 22, 0}, false, {Key::Down}, {{40, "forty"}}, {18, 4, 0}},
    {"Up from row 0 pages up", {{3, "three"}}, {18, 0, 0}, false, {Key::Up}, {{3, "three"}}, {0, 18, 0}},
    {"Up on the first line stays", {}, {0, 0, 4}, false, {Key::Up}, {}, {0, 0, 4}},
    {"PgDn steps of 18 end at line 79 on top",
     {{90, "ninety"}},
     {},
     false,
     times(5, Key::PgDn),
     {{90, "ninety"}},
     {79, 15, 0}},
    {"PgDn on the last page stays there", {}, {79, 20, 0}, false, {Key::PgDn}, {}, {79, 2, 0}},
    {"PgUp from the last page", {}, {79, 2, 0}, false, {Key::PgUp}, {}, {61, 20, 0}},
    {"Down never goes past line 100", {}, {79, 20, 0}, false, times(3, Key::Down), {}, {79, 21, 0}},
    {"Right at column 78 of line 100 stays on line 100", {}, {79, 21, 78}, false, {Key::Right}, {}, {79, 21, 0}},
    {"INS switches the mode for the keys after it", {{1, "ab"}}, {}, false, {Key::Ins, 'x'}, {{1, "xab"}}, {0, 1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Keys, EditBufferTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold letters, digits and underscores, so the
                             // descriptions cannot serve. The index is the position in kCases from
                             // 0; a case put in the middle renumbers those after it.
                             return "case" + std::to_string(info.index);
                         });

// The END OF TEXT line stands on row 101 - editTop while the window pages
// and scrolls, and nowhere while that row is below the screen.
TEST(EndOfText, FollowsTheWindow) {
    test::ProgramFixture rig(AdapterKind::Cga);
    Screen& screen = rig.program.screen;
    EditBuffer buffer;
    // On the last text row, so the first Down already has to page, from top 0 to 18.
    buffer.editRow = 22;
    // Collects all matching rows instead of stopping at the first, so a copy left behind by
    // scrolling shows up as a second entry.
    auto endOfTextRows = [&] {
        std::vector<int> rows;
        for (int row = 0; row < 25; ++row)
            if (rig.rowTrimmed(row) == kEndOfTextLine) rows.push_back(row);
        return rows;
    };
    struct Step {
        KeyCode key;
        int top;
        std::vector<int> rows;
    };
    // At top 72 the line would fall on row 29, off the screen; at 79 it falls on row 22. The
    // repeated PgDn at top 79 checks that it stays there once.
    const Step steps[] = {{Key::Down, 18, {}},   {Key::PgDn, 36, {}},   {Key::PgDn, 54, {}}, {Key::PgDn, 72, {}},
                          {Key::PgDn, 79, {22}}, {Key::PgDn, 79, {22}}, {Key::PgUp, 61, {}}, {Key::PgDn, 79, {22}}};
    for (const Step& step : steps) {
        editKey(buffer, screen, step.key);
        EXPECT_EQ(buffer.editTop, step.top);
        EXPECT_EQ(endOfTextRows(), step.rows) << "top " << buffer.editTop;
        EXPECT_TRUE(buffer.keyLineDue);
        // Cleared so that the next key has to set it again itself, even a PgDn that leaves the
        // window where it was.
        buffer.keyLineDue = false;
    }
    // Steps of 18 never stop at top 78, so this position is drawn directly: 101 - 78 is row 23.
    showEndOfText(EditBuffer{.editTop = 78}, screen);
    EXPECT_EQ(rig.rowTrimmed(23), kEndOfTextLine);
}

// The cursor mark: exclusive-or lines along the cell's bottom, and along its
// top in overwrite mode; drawn twice it is gone.
TEST(CursorMark, BottomLineAndInOverwriteTheTopLine) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        test::ProgramFixture rig(adapter);
        Screen& screen = rig.program.screen;
        const bool ega = adapter == AdapterKind::Ega;
        std::vector<uint8_t> blank;
        // Taken once per adapter, before any mark, and used for both modes; each pass must
        // therefore leave the screen as it found it.
        rig.machine.video.indexedFrame(blank);
        for (const bool insert : {true, false}) {
            EditBuffer buffer{.editRow = 2, .editColumn = 5, .insertMode = insert};
            markCursor(buffer, screen);
            std::vector<uint8_t> frame;
            rig.machine.video.indexedFrame(frame);
            std::vector<std::pair<int, int>> marked;
            for (int y = 0; y < rig.machine.video.height(); ++y)
                for (int x = 0; x < 640; ++x)
                    if (frame[size_t(y * 640 + x)] != blank[size_t(y * 640 + x)]) marked.emplace_back(x, y);
            const int top = ega ? 28 : 16, bottom = top + (ega ? 13 : 7);
            std::vector<std::pair<int, int>> expected;
            for (const int y : insert ? std::vector<int>{bottom} : std::vector<int>{top, bottom})
                for (int x = 40; x < 48; ++x) expected.emplace_back(x, y);
            // Ordered by y, then x, as the scan above collects the pixels, because vectors compare
            // element by element.
            std::sort(expected.begin(), expected.end(),
                      [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
            EXPECT_EQ(marked, expected) << (ega ? "EGA" : "CGA") << (insert ? " insert" : " overwrite");
            // The same buffer again: position and mode must match the first call for the lines to
            // cancel out.
            markCursor(buffer, screen);
            rig.machine.video.indexedFrame(frame);
            EXPECT_EQ(frame, blank);
        }
    }
}

}  // namespace
}  // namespace tolvane
