/*
 * Checks the menu line from its text to its answer. setMenuLine cuts a text at its bars into a
 * title, words and hot keys held in MenuState; the functions that draw, translate and answer then
 * share those lists and highlightedWord, an index in which 1 is the first word. The tests preset
 * that state, feed scripted keys and read row 24 back from the screen. The yes/no questions and
 * the status messages, which use the same row, come last.
 */
#include "ui/menu_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/program_fixture.h"
#include "ui/status_line.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// Each bar starts a word and becomes its leading blank, so "|Streets " is stored as " Streets ".
// What stands before the first bar is the title, which may be empty. The hot key is the word's
// first character, with letters in upper case, while ESC, INS, DEL and F1 give their special keys.
// ESC must be in capitals: "Esc" gives a plain 'E'.
TEST(MenuLineParsing, TitleWordsAndHotKeys) {
    struct Case {
        const char* text;
        std::vector<std::string> words;  // title first
        std::vector<KeyCode> hotKeys;    // of words 1..n
    };
    const Case cases[] = {
        {"Clear memory: |Streets |Places |Help |ESC ",
         {"Clear memory: ", " Streets ", " Places ", " Help ", " ESC "},
         {'S', 'P', 'H', Key::Esc}},
        {" |Yes |No ", {" ", " Yes ", " No "}, {'Y', 'N'}},
        {" |#mouse |!redraw |@main map |+x,y |$clear |INSert |DELete | ...space (more)...",
         {" ", " #mouse ", " !redraw ", " @main map ", " +x,y ", " $clear ", " INSert ", " DELete ",
          "  ...space (more)..."},
         {'#', '!', '@', '+', '$', Key::Ins, Key::Del, ' '}},
        {"|F1 help|Esc|-set", {"", " F1 help", " Esc", " -set"}, {Key::F1, 'E', '-'}},
        {"No words at all", {"No words at all"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MenuState menu;
        menu.highlightedWord = 3;
        setMenuLine(menu, c.text);
        EXPECT_EQ(menu.words, c.words);
        // Entry 0 of hotKeys belongs to the title, so a word and its key share one index. That
        // entry must exist even for a text with no words, or begin() + 1 would run past the end.
        EXPECT_EQ(std::vector<KeyCode>(menu.hotKeys.begin() + 1, menu.hotKeys.end()), c.hotKeys);
        EXPECT_EQ(menu.highlightedWord, 3);  // parsing leaves the highlight alone
    }
}

TEST(MenuLineDrawing, WordsFromColumnZeroAndTheRestBlank) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        ProgramFixture rig(adapter);
        // The cursor is parked away from row 24 because drawing the line must put it back where it
        // was.
        set_text_cursor(rig.program.screen, 5, 7);
        setMenuLine(rig.program.menu, "Clear memory: |Streets |Places |Help |ESC ");
        rig.program.menu.highlightedWord = 9;  // above n: becomes 1
        drawMenuLine(rig.program);
        EXPECT_EQ(rig.rowTrimmed(24), "Clear memory:  Streets  Places  Help  ESC");
        EXPECT_EQ(rig.program.menu.highlightedWord, 1);
        const TextCursor cursor = get_text_cursor(rig.program.screen);
        EXPECT_EQ(cursor.row, 5);
        EXPECT_EQ(cursor.column, 7);
    }
}

// A character in column 79 of the last row would scroll the whole screen
// up a row: a menu line or message longer than the row is cut before it,
// and the words past the cut still answer their keys.
TEST(MenuLineDrawing, ALineLongerThanTheRowIsCutAndNothingScrolls) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        SCOPED_TRACE(adapter == AdapterKind::Ega ? "EGA" : "CGA");
        ProgramFixture rig(adapter);
        // Row 23 is the witness: a scroll by one row would carry this text up to row 22.
        set_text_cursor(rig.program.screen, 23, 0);
        write_text(rig.program.screen, "the row above", 7);
        // With the seven characters of "Title:[" this makes 82 columns, so the cut at 79 falls
        // inside the title, after 72 of the T's, and neither Yes nor No is visible.
        const std::string title(75, 'T');
        setMenuLine(rig.program.menu, "Title:[" + title + "] Change it?  |Yes |No ");
        rig.program.menu.highlightedWord = 2;
        drawMenuLine(rig.program);
        EXPECT_EQ(rig.rowTrimmed(23), "the row above");
        EXPECT_EQ(rig.rowText(24), ("Title:[" + title).substr(0, 79) + " ");
        EXPECT_EQ(rig.program.menu.hotKeys[2], 'N');
        highlightedStatusMessage(rig.program, std::string(100, 'M'));
        EXPECT_EQ(rig.rowTrimmed(23), "the row above");
        EXPECT_EQ(rig.rowText(24), std::string(79, 'M') + " ");
        statusMessage(rig.program, std::string(100, 'S'));
        EXPECT_EQ(rig.rowTrimmed(23), "the row above");
        EXPECT_EQ(rig.rowText(24), std::string(79, 'S') + " ");
    }
}

// The word keys move the highlight and are handed on unchanged; Enter instead turns into the hot
// key of the highlighted word. An index below 1 counts as the last word, so Enter at 0 gives Esc
// here, whereas drawing turns an index above the count into 1.
TEST(MenuLineTranslation, EnterAndTheWordKeysWrapBothWays) {
    struct Case {
        int highlighted;
        KeyCode key;
        int highlightedAfter;
        KeyCode keyAfter;
    };
    const Case cases[] = {
        {4, Key::NextWord, 1, Key::NextWord},  // D0 on the last word
        {1, Key::PrevWord, 4, Key::PrevWord},  // D1 on the first word
        {2, Key::NextWord, 3, Key::NextWord},
        {4, Key::Enter, 4, Key::Esc},
        {2, Key::Enter, 2, 'P'},
        {0, Key::Enter, 4, Key::Esc},  // below 1: the last word
        {2, 'x', 2, 'x'},
    };
    for (const Case& c : cases) {
        ProgramFixture rig;
        setMenuLine(rig.program.menu, "Clear memory: |Streets |Places |Help |ESC ");
        rig.program.menu.highlightedWord = c.highlighted;
        // translateEvent changes the key in place, so it works on a copy of the case's key.
        KeyCode key = c.key;
        translateEvent(rig.program, key);
        EXPECT_EQ(rig.program.menu.highlightedWord, c.highlightedAfter) << c.highlighted << " " << int(c.key);
        EXPECT_EQ(key, c.keyAfter);
    }
}

TEST(MenuLineHighlight, TheSameLetterInTheOtherCaseDoesNotRedraw) {
    ProgramFixture rig;
    setMenuLine(rig.program.menu, "Clear memory: |Streets |Places |Help |ESC ");
    highlightForKey(rig.program, 'h');
    EXPECT_EQ(rig.program.menu.highlightedWord, 3);
    EXPECT_EQ(rig.rowTrimmed(24), "Clear memory:  Streets  Places  Help  ESC");
    // Blanking the row makes a redraw visible: if 'H' drew the line again, its text would be back.
    clearStatusLine(rig.program);
    highlightForKey(rig.program, 'H');  // state follows, the line is not drawn again
    EXPECT_EQ(rig.program.menu.highlightedWord, 3);
    EXPECT_EQ(rig.rowTrimmed(24), "");
    highlightForKey(rig.program, 'q');  // no word: nothing changes
    EXPECT_EQ(rig.rowTrimmed(24), "");
    highlightForKey(rig.program, Key::Esc);
    EXPECT_EQ(rig.program.menu.highlightedWord, 4);
    EXPECT_EQ(rig.rowTrimmed(24), "Clear memory:  Streets  Places  Help  ESC");
}

// F1 belongs to no word here and is passed over. Two next-word keys move the highlight from 1 to
// 3, and Enter then comes back as the 'H' of Help. The 's' stays in the script for the second
// call, which returns it as typed, in lower case, but still highlights Streets.
TEST(MenuAnswer, TranslatedCommandKeyWithItsWordHighlighted) {
    ProgramFixture rig;
    setMenuLine(rig.program.menu, "Clear memory: |Streets |Places |Help |ESC ");
    rig.program.menu.highlightedWord = 1;
    rig.key(Key::F1).key(Key::NextWord).key(Key::NextWord).key(Key::Enter).key('s');
    EXPECT_EQ(menuAnswer(rig.program), 'H');
    EXPECT_EQ(rig.program.menu.highlightedWord, 3);
    EXPECT_EQ(menuAnswer(rig.program), 's');
    EXPECT_EQ(rig.program.menu.highlightedWord, 1);
}

// The question opens with No, word 2, highlighted. Enter alone is therefore a no, and one step
// either way lands on Yes, since the next word after 2 wraps to 1. A letter that matches neither
// word ends the question as a no.
TEST(YesNoQuestion, OnlyYesCountsAndEnterOnAFreshQuestionIsNo) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        bool answer;
    };
    const Case cases[] = {
        {"Enter on a fresh question", {Key::Enter}, false},
        {"y", {'y'}, true},
        {"Y", {'Y'}, true},
        {"N", {'N'}, false},
        {"ESC", {Key::Esc}, false},
        {"another letter", {'q'}, false},
        {"previous word, then Enter", {Key::PrevWord, Key::Enter}, true},
        {"next word wraps to Yes, then Enter", {Key::NextWord, Key::Enter}, true},
        {"cursor moves and function keys pass", {Key::CursorMoved, Key::F1, 'y'}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture rig;
        // Yes is preset to show that the question picks its own starting word; if this value
        // survived, a bare Enter would answer yes.
        rig.program.menu.highlightedWord = 1;
        for (const KeyCode k : c.keys) rig.key(k);
        EXPECT_EQ(yesNoQuestion(rig.program, "Do you want to quit?"), c.answer);
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.rowTrimmed(24), "Do you want to quit?  Yes  No");
    }
}

// Key::None and cursor moves are passed over, and the first other key decides. With Yes
// highlighted, a translated Enter would become 'Y' and confirm; read as it is, it counts as a no.
TEST(TypeYToConfirm, OneKeyUntranslated) {
    struct Case {
        std::vector<KeyCode> keys;
        bool answer;
    };
    const Case cases[] = {{{'Y'}, true},
                          {{'y'}, true},
                          {{Key::None, Key::CursorMoved, 'y'}, true},
                          {{'n'}, false},
                          {{Key::Enter}, false}};
    for (const Case& c : cases) {
        ProgramFixture rig;
        setMenuLine(rig.program.menu, " |Yes |No ");
        rig.program.menu.highlightedWord = 1;  // Enter is not translated here
        for (const KeyCode k : c.keys) rig.key(k);
        EXPECT_EQ(typeYToConfirm(rig.program), c.answer);
    }
}

TEST(StatusMessages, PlainAndHighlightedFromColumnZero) {
    ProgramFixture rig;
    set_text_cursor(rig.program.screen, 3, 4);
    statusMessage(rig.program, "A long message that is longer than the next one");
    // The shorter message must also blank the rest of the row, or the tail of the longer one would
    // still follow the dots.
    statusMessage(rig.program, "One moment please...");
    EXPECT_EQ(rig.rowTrimmed(24), "One moment please...");
    // Placed again so that the position checked below depends on the highlighted message alone.
    set_text_cursor(rig.program.screen, 3, 4);
    highlightedStatusMessage(rig.program, "Mouse not installed. <strike any key to continue>");
    EXPECT_EQ(rig.rowTrimmed(24), "Mouse not installed. <strike any key to continue>");
    EXPECT_EQ(get_text_cursor(rig.program.screen).row, 3);
    EXPECT_EQ(get_text_cursor(rig.program.screen).column, 4);
    clearStatusLine(rig.program);
    EXPECT_EQ(rig.rowTrimmed(24), "");
}

}  // namespace
}  // namespace tolvane
