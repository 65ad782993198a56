#include <gtest/gtest.h>

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "support/ascii_map.h"
#include "support/golden_compare.h"
#include "support/program_fixture.h"
#include "ui/label_command.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// A street across the map with a place on it and a side street climbing
// away, drawn without names, the cursor on the place.
struct LabelRig : ProgramFixture {
    explicit LabelRig(AdapterKind adapter = AdapterKind::Ega) : ProgramFixture(adapter) {
        test::AsciiMap m(R"(
            a---b---c
                 \
                  d
        )");
        m.street("abc", "Main St").street("bd", "Hill Rd");
        m.place('b', "park", "Mill Park");
        m.load(*this);
        plainPicture();
        program.settings.printStreetNames = false;
        program.settings.printPlaceNames = false;
        window(9800, 9700, 11000, 10400);
        redraw_map(program);
        cursorAt(m.at('b').x + 6, m.at('b').y + 3);
    }
    void cursorAt(int x, int y) {
        view.cursor = {int16_t(x), int16_t(y)};
        keysAt(int16_t(x), int16_t(y));
    }
    std::vector<uint8_t> picture() const {
        std::vector<uint8_t> frame;
        machine.video.indexedFrame(frame);
        frame.resize(size_t(ega() ? 336 : 192) * 640);  // the map rows
        return frame;
    }
    // Pixels of the map with the colour.
    long pixelsOf(int colour) const {
        const std::vector<uint8_t> p = picture();
        return std::count(p.begin(), p.end(), uint8_t(colour));
    }
};

TEST(LabelTool, SlopeKeys) {
    // Up three times: 0, -0.5, -1.55, -3.755; Down mirrors it.
    double s = 0;
    for (const double expected : {-0.5, -1.55, -3.755}) EXPECT_DOUBLE_EQ(s = slopeAfterKey(s, 'u'), expected);
    EXPECT_DOUBLE_EQ(slopeAfterKey(slopeAfterKey(0, 'D'), 'd'), 1.55);
    EXPECT_EQ(slopeAfterKey(-1000, 'v'), -1000);  // already vertical: it stays
    EXPECT_EQ(slopeAfterKey(1000.5, 'V'), 1000.5);
    EXPECT_EQ(slopeAfterKey(slopeAfterKey(-3.755, 'h'), 'v'), -1000);
    EXPECT_EQ(slopeAfterKey(2.5, 'x'), 2.5);
}

TEST(LabelTool, EscRightAwayLeavesThePictureAsItWas) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        LabelRig rig(adapter);
        const std::vector<uint8_t> before = rig.picture();
        rig.key('6').key('u').key(Key::Esc);  // moved and tilted, then left
        labelTool(rig.program, "Floating", 0, rig.program.screen.colourTable[4], "label.hlp");
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_EQ(rig.picture(), before);
        restore_map_image(rig.program.screen);
        EXPECT_EQ(rig.picture(), before);
    }
}

TEST(LabelTool, EnterOnAWordDoesWhatItsKeyDoes) {
    auto saved = [](std::vector<KeyCode> keys) {
        LabelRig rig;
        rig.program.menu.highlightedWord = 1;  // "Up"
        for (const KeyCode k : keys) rig.key(k);
        rig.key('s');
        labelTool(rig.program, "Tilted", 0, 4, "label.hlp");
        restore_map_image(rig.program.screen);
        return rig.picture();
    };
    const std::vector<uint8_t> byKey = saved({'u'});
    EXPECT_EQ(saved({Key::Enter}), byKey);
    EXPECT_NE(saved({}), byKey);
    // Ctrl+Right to "Down", then Enter, equals "d".
    EXPECT_EQ(saved({Key::NextWord, Key::Enter}), saved({'d'}));
}

TEST(LabelTool, SaveKeepsTheLabelAndEraseBlackensItsCellsAndBringsTheStreetsBack) {
    LabelRig rig;
    rig.cursorAt(10460, 10003);  // over both streets
    // The streets drawn once more over the picture, as Erase draws them
    // (over the place's token too).
    redraw_streets_only(rig.program);
    const std::vector<uint8_t> plain = rig.picture();
    rig.key('s');
    labelTool(rig.program, "Hello", 0, 12, "label.hlp");
    restore_map_image(rig.program.screen);
    EXPECT_GT(rig.pixelsOf(12), 0);  // part of the saved picture now
    // Erasing the same five cells: dark, with the streets through them drawn again.
    rig.key('e');
    labelTool(rig.program, "Hello", 0, 9, "label.hlp");
    EXPECT_EQ(rig.rowTrimmed(24), "Erasing -one moment please-");
    EXPECT_EQ(rig.program.screen.textColour, 9);
    restore_map_image(rig.program.screen);
    EXPECT_EQ(rig.picture(), plain);
}

TEST(LabelCommand, APlaceOnAStreetIsLabelledAsThePlaceAStreetAlongItsSlope) {
    LabelRig rig;
    const int token = rig.program.settings.placeTokenColour, names = rig.program.settings.streetNameColour;
    ASSERT_NE(token, names);
    const long tokenPixels = rig.pixelsOf(token);
    rig.key('s');
    labelCommand(rig.program);
    restore_map_image(rig.program.screen);
    EXPECT_GT(rig.pixelsOf(token), tokenPixels + 20);  // the place's name in the token colour
    EXPECT_EQ(rig.pixelsOf(names), 0);

    // Down the side street, away from the place: its name along its slope.
    LabelRig street;
    street.cursorAt(10500, 10100);
    street.key('s');
    labelCommand(street.program);
    EXPECT_GT(street.pixelsOf(names), 20);
    const TextBox box = street.program.screen.lastText;
    EXPECT_GT(box.endY - box.startY, 7 * 3);  // seven characters, falling with the street

    // Nothing there.
    LabelRig nothing;
    nothing.cursorAt(9900, 10350);
    labelCommand(nothing.program);
    EXPECT_EQ(nothing.rowTrimmed(24), "Nothing is under the cursor!   <strike any key to continue>");
}

TEST(SetColor, ReverseThenNormalAndAColourChosenInReverseVideo) {
    LabelRig rig;
    rig.program.screen.textColour = 9;
    rig.key('r').key('n').key(Key::Esc);
    setColor(rig.program);
    EXPECT_EQ(rig.program.screen.textColour, 9);
    rig.key('r').key('c').key('4').key(Key::Esc);
    setColor(rig.program);
    EXPECT_EQ(rig.program.screen.textColour, -4);
    EXPECT_TRUE(rig.scriptUsedUp());
}

TEST(LabelTool, HelpKeepsTheColourChosenWithSet) {
    LabelRig rig;
    rig.key('-').key('r').key(Key::Esc).key('@').key('s');
    labelTool(rig.program, "Help", 0, 12, "nohelp.hlp");
    EXPECT_EQ(rig.program.screen.textColour, -12);
}

// A label tilted up twice in reverse video, saved into the picture.
TEST(LabelGolden, TiltedReverseVideoLabel) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        LabelRig rig(adapter);
        rig.key('u').key('u').key('-').key('r').key(Key::Esc).key('s');
        labelTool(rig.program, "Old Mill", 0, rig.program.screen.colourTable[12], "label.hlp");
        EXPECT_TRUE(rig.scriptUsedUp());
        EXPECT_TRUE(golden::screenMatches(
            rig.machine.video, adapter == AdapterKind::Ega ? "label_tilted_reverse_ega" : "label_tilted_reverse_cga"));
    }
}

}  // namespace
}  // namespace tolvane
