// The settings record: first values and the saved place display.
#include <gtest/gtest.h>

#include "display/video_fixture.h"
#include "program.h"

namespace tolvane {
namespace {

// The first colours depend on the adapter: through the EGA colour table street names get 9 and
// place tokens 14, while through the CGA table both come out as 3. The remaining checks hold alike
// for both adapters.
TEST(Settings, FirstValuesFollowTheColourTable) {
    for (AdapterKind kind : {AdapterKind::Ega, AdapterKind::Cga}) {
        test::ScreenFixture f(kind);
        Settings s;
        setFirstColours(s, f.screen.colourTable);
        EXPECT_EQ(s.streetNameColour, kind == AdapterKind::Ega ? 9 : 3);
        EXPECT_EQ(s.placeTokenColour, kind == AdapterKind::Ega ? 14 : 3);
        EXPECT_TRUE(s.compass && s.mileScale && s.printStreetNames && s.placesShown && s.printPlaceNames);
        EXPECT_FALSE(s.printer || s.fileSend || s.scroll || s.grid);
        EXPECT_EQ(s.placeTokenShape, kTokenTriangle);
        EXPECT_EQ(s.placeTokenSize, 1);
        EXPECT_EQ(s.placeDisplayMode, kShowAllPlaces);
        EXPECT_TRUE(s.placePattern.empty());
    }
}

TEST(Settings, RestorePlaceDisplayGivesBackTheLastSavedValues) {
    Settings s;
    s.placeTokenColour = 14;
    // Sets what the first restore must bring back, here colour 14 together with the record's
    // untouched defaults.
    savePlaceDisplay(s);  // as start-up does
    // Captures the record by reference, so both calls below alter the same settings.
    auto change = [&s] {
        s.placePattern.assign("res");
        s.placeDisplayMode = kShowPlacesOfType;
        s.placeTokenShape = kTokenSolidBox;
        s.placeTokenSize = 4;
        s.placeTokenColour = 12;
        s.grid = true;  // not part of the place display
    };
    change();
    restorePlaceDisplay(s);  // no save in between: the start-up values
    EXPECT_TRUE(s.placePattern.empty());
    EXPECT_EQ(s.placeDisplayMode, kShowAllPlaces);
    EXPECT_EQ(s.placeTokenShape, kTokenTriangle);
    EXPECT_EQ(s.placeTokenSize, 1);
    EXPECT_EQ(s.placeTokenColour, 14);
    // The restore leaves fields outside the place display alone, so the grid switched on by the
    // lambda stays on.
    EXPECT_TRUE(s.grid);

    change();
    // Saving again replaces the earlier copy, so the restore now gives colour 12 and not the
    // start-up 14.
    savePlaceDisplay(s);
    restorePlaceDisplay(s);
    EXPECT_EQ(s.placePattern, "res");
    EXPECT_EQ(s.placeTokenColour, 12);
    // An 84-character pattern fits whole.
    s.placePattern.assign(std::string(90, 'x'));
    // Of the 90 characters assigned, the last 6 are cut off.
    EXPECT_EQ(s.placePattern.view().size(), 84u);
}

}  // namespace
}  // namespace tolvane
