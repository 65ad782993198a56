/*
 * Checks the list that pops up over the map and returns the key of the chosen item. popupList
 * handles scripted keys until one picks an item or is Esc, and keeps its selection, counted from
 * 0, in MenuState so that a later call can resume there. itemKey and padText are tested on their
 * own first; the last tests look at where the list stands and at the map put back under it.
 */
#include "ui/popup_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

const std::vector<std::string> kTitles = {" --- Help Information ---", "Choose a topic:"};
const std::vector<std::string> kItems = {"1. Using commands", "2. The keyboard", "3. List of commands",
                                         "4. None of the above"};

// Leading blanks are skipped and a letter is made upper case, so "  a. all places" answers to 'A'.
// ESC is the special key only in capitals; "esc" is an ordinary 'E'.
TEST(PopupList, ItemKeys) {
    EXPECT_EQ(itemKey("1. Using commands"), '1');
    EXPECT_EQ(itemKey("  a. all places"), 'A');
    EXPECT_EQ(itemKey("ESC - leave"), Key::Esc);
    EXPECT_EQ(itemKey("INS"), Key::Ins);
    EXPECT_EQ(itemKey("DEL"), Key::Del);
    EXPECT_EQ(itemKey("F1 help"), Key::F1);
    EXPECT_EQ(itemKey("esc"), 'E');
}

// padText only lengthens: asked for 3, it leaves the five characters as they are.
TEST(PopupList, PadText) {
    std::string text = "ab";
    padText(text, 5);
    EXPECT_EQ(text, "ab   ");
    padText(text, 3);
    EXPECT_EQ(text, "ab   ");
}

// An item's own key answers at once, while arrows and word keys just move by one item, round the
// ends. Left and then previous word go from 0 to 3 to 2, so Enter returns '3'. Esc ends the list
// although no item carries it, and the selection stays where Down had put it.
TEST(PopupList, AnswersByKeyArrowsAndEnter) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        KeyCode answer;
        int selected;
    };
    const Case cases[] = {
        {"key 2 selects the second item", {'2'}, '2', 1},
        {"Enter with nothing moved", {Key::Enter}, '1', 0},
        {"Up from the first wraps to the last", {Key::Up, Key::Enter}, '4', 3},
        {"Down, Right and next word", {Key::Down, Key::Right, Key::NextWord, Key::Enter}, '4', 3},
        {"Down from the last wraps to the first", {Key::Up, Key::Down, Key::Enter}, '1', 0},
        {"unmatched keys are ignored",
         {'x', Key::CursorMoved, Key::None, Key::Left, Key::PrevWord, Key::Enter},
         '3',
         2},
        {"ESC", {Key::Down, Key::Esc}, Key::Esc, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture rig;
        for (const KeyCode k : c.keys) rig.key(k);
        EXPECT_EQ(popupList(rig.program, false, kTitles, kItems), c.answer);
        EXPECT_EQ(rig.program.menu.popupSelection, c.selected);
        EXPECT_TRUE(rig.scriptUsedUp());
    }
}

// The second argument says whether to keep the selection: the same Enter answers '3' when the list
// resumes at index 2 and '1' when it starts over at index 0.
TEST(PopupList, KeptSelectionAndFreshSelection) {
    ProgramFixture rig;
    rig.key('3').key(Key::Enter).key(Key::Enter);
    EXPECT_EQ(popupList(rig.program, false, kTitles, kItems), '3');
    EXPECT_EQ(popupList(rig.program, true, kTitles, kItems), '3');
    EXPECT_EQ(popupList(rig.program, false, kTitles, kItems), '1');
}

TEST(PopupList, GeometryOfTheList) {
    ProgramFixture rig;
    rig.key(Key::Enter);
    popupList(rig.program, false, kTitles, kItems);
    // Width 25 (the longest line), left (78 - 25) / 2 + 1 = 27, top (21 - 6) / 2 + 1 = 8.
    EXPECT_EQ(rig.rowText(8).substr(27, 25), " --- Help Information ---");
    EXPECT_EQ(rig.rowText(9).substr(27, 25), "Choose a topic:          ");
    EXPECT_EQ(rig.rowText(10).substr(27, 25), std::string(25, ' '));
    EXPECT_EQ(rig.rowText(11).substr(27, 25), "1. Using commands        ");
    EXPECT_EQ(rig.rowText(14).substr(27, 25), "4. None of the above     ");
    // Frame from 2 pixels left of and above cell (8, 27) to 1 pixel right of
    // and below cell (15, 52); the list area 2 pixels wider and 3 higher.
    const MenuState& menu = rig.program.menu;
    // Cells are 8 pixels wide and 14 high here, which gives x from 212 to 419 and y from 107 to
    // 214.
    EXPECT_EQ(menu.listX1, 27 * 8 - 4);
    EXPECT_EQ(menu.listY1, 8 * 14 - 5);
    EXPECT_EQ(menu.listX2, 52 * 8 + 3);
    EXPECT_EQ(menu.listY2, 15 * 14 + 4);
    // The cursor rests on the selected item: top row 8, plus two titles and a blank row, is 11.
    const TextCursor rest = get_text_cursor(rig.program.screen);
    EXPECT_EQ(rest.row, 11);
    EXPECT_EQ(rest.column, 27);
}

TEST(PopupList, EscRestoresTheMapUnderTheList) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        ProgramFixture rig(adapter);
        Screen& screen = rig.program.screen;
        for (int y = 0; y <= screen.mapArea.bottom; y += 3) fill_span(screen, 0, screen.mapArea.right, y, 2);
        save_map_image(screen);
        std::vector<uint8_t> before, after;
        rig.machine.video.indexedFrame(before);
        rig.key(Key::Esc);
        EXPECT_EQ(popupList(rig.program, false, kTitles, kItems), Key::Esc);
        rig.machine.video.indexedFrame(after);
        // mapArea.bottom is itself a map row, hence the + 1; the status line below it is not
        // compared.
        const size_t mapPixels = size_t(screen.mapArea.bottom + 1) * 640;
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + long(mapPixels), after.begin()));
    }
}

}  // namespace
}  // namespace tolvane
