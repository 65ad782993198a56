// Golden pictures of the dialogue on both adapters: a menu line with a
// highlighted word, and a pop-up list over a map-like background.
#include <gtest/gtest.h>

#include "support/golden_compare.h"
#include "support/program_fixture.h"
#include "ui/menu_line.h"
#include "ui/popup_list.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

const char* suffix(AdapterKind adapter) { return adapter == AdapterKind::Ega ? "ega" : "cga"; }

// A striped background so that the frame, the list's own background and
// the text show against something.
void stripes(Screen& screen) {
    for (int y = 0; y <= screen.mapArea.bottom; y += 4)
        fill_span(screen, 0, screen.mapArea.right, y, screen.colourTable[9]);
}

TEST(Goldens, MenuLineWithHighlightedWord) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        ProgramFixture rig(adapter);
        stripes(rig.program.screen);
        setMenuLine(rig.program.menu, " |Places |Route |Streets |Zoom |-set |*print |DOS |Quit | ...space (more)...");
        rig.program.menu.highlightedWord = 3;
        drawMenuLine(rig.program);
        EXPECT_TRUE(golden::screenMatches(rig.machine.video, std::string("menu_line_") + suffix(adapter)));
    }
}

TEST(Goldens, PopupListWithSelectedItem) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        ProgramFixture rig(adapter);
        stripes(rig.program.screen);
        rig.key(Key::Down).key('3');
        EXPECT_EQ(popupList(rig.program, false, {" --- Help Information ---", "Choose a topic:"},
                            {"1. Using commands", "2. The keyboard", "3. List of commands", "4. None of the above"}),
                  '3');
        EXPECT_TRUE(golden::screenMatches(rig.machine.video, std::string("popup_list_") + suffix(adapter)));
    }
}

}  // namespace
}  // namespace tolvane
