/*
 * Sets the first colours and copies the place display fields to and from their one saved copy.
 */
#include "ui/settings_record.h"

namespace tolvane {

void setFirstColours(Settings& settings, const std::array<int, 16>& colourTable) {
    settings.streetNameColour = colourTable[9];
    settings.placeTokenColour = colourTable[14];
}

void savePlaceDisplay(Settings& settings) {
    // The values are matched by position, so their order must follow the members of
    // SavedPlaceDisplay; swapping two of the ints would still compile.
    settings.savedPlaceDisplay = {settings.placePattern, settings.placeDisplayMode, settings.placeTokenShape,
                                  settings.placeTokenSize, settings.placeTokenColour};
}

// A second save replaces the first, and restoring before any save brings in the defaults of
// SavedPlaceDisplay.
void restorePlaceDisplay(Settings& settings) {
    const SavedPlaceDisplay& saved = settings.savedPlaceDisplay;
    settings.placePattern = saved.placePattern;
    settings.placeDisplayMode = saved.placeDisplayMode;
    settings.placeTokenShape = saved.placeTokenShape;
    settings.placeTokenSize = saved.placeTokenSize;
    settings.placeTokenColour = saved.placeTokenColour;
}

}  // namespace tolvane
