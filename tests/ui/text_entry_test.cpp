/*
 * Drives textEntry with scripted keys and checks the text it returns, what it leaves on the screen
 * and where the cursor ends. The keys are queued and the text cursor placed before each call,
 * because textEntry reads its input from the script and draws its field from the cursor position.
 */
#include "ui/text_entry.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

TEST(TextEntry, TypedTextUpToTheMaximum) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        const char* text;
    };
    const Case cases[] = {
        {"seven letters into five", {'a', 'b', 'c', 'd', 'e', 'f', 'g', Key::Enter}, "abcde"},
        {"ESC at any time", {'a', 'b', Key::Esc}, ""},
        {"ESC at once", {Key::Esc}, ""},
        {"Backspace on an empty field", {Key::Backspace, Key::Backspace, 'x', Key::Enter}, "x"},
        {"Backspace removes the last character", {'1', '2', Key::Backspace, '3', Key::Enter}, "13"},
        {"cursor, function and other keys are ignored",
         {Key::None, 'a', Key::Left, Key::F1, Key::CursorMoved, 0x7F, 0x19, 'b', Key::Enter},
         "ab"},
        {"a full field, Backspace, one more", {'v', 'w', 'x', 'y', 'z', Key::Backspace, '!', Key::Enter}, "vwxy!"},
        {"Enter at once", {Key::Enter}, ""},
    };
    // A fresh fixture for each case keeps leftover keys and screen contents from reaching the next
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture rig;
        for (const KeyCode k : c.keys) rig.key(k);
        set_text_cursor(rig.program.screen, 10, 20);
        EXPECT_EQ(textEntry(rig.program, 5), c.text);
        // Ignored keys must be consumed as well: in the first case f and g are read and dropped
        // before Enter ends the entry.
        EXPECT_TRUE(rig.scriptUsedUp());
    }
}

TEST(TextEntry, TheFieldShowsWhatWasTypedAndTheCursorFollows) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        ProgramFixture rig(adapter);
        rig.keys("Main St").key(Key::Backspace).key(Key::Backspace).key(Key::Enter);
        set_text_cursor(rig.program.screen, 10, 20);
        // Seven characters less two Backspaces leave five, the last of them a space.
        EXPECT_EQ(textEntry(rig.program, 8), "Main ");
        EXPECT_EQ(rig.rowTrimmed(10), std::string(20, ' ') + "Main");
        // The field starts at column 20 and holds five characters, so the cursor stands at 25,
        // counting the space that the trimmed row hides.
        EXPECT_EQ(get_text_cursor(rig.program.screen).column, 25);
        // The field is a highlighted bar 8 cells wide: cells inside differ
        // from the plain background, the cell after it does not.
        std::vector<uint8_t> frame;
        rig.machine.video.indexedFrame(frame);
        const int cellHeight = adapter == AdapterKind::Ega ? 14 : 8;
        // Takes the top left pixel of a cell on row 10; the frame is 640 pixels wide and each cell
        // 8. The field covers columns 20 to 27, so 28 is the first one outside.
        const auto pixel = [&](int col) { return frame[size_t(10 * cellHeight * 640 + col * 8)]; };
        EXPECT_NE(pixel(27), 0);
        EXPECT_EQ(pixel(28), 0);
    }
}

}  // namespace
}  // namespace tolvane
