/*
 * Sets the two adapter-dependent colours and copies the five place display settings to and from a
 * single saved copy, so a second save replaces the first.
 */
#include "ui/settings_record.h"

namespace tolvane {

void set_first_colours(Settings& settings, const std::array<int, 16>& colourTable) {
    settings.streetNameColour = colourTable[9];
    settings.placeTokenColour = colourTable[14];
}

void save_place_display(Settings& settings) {
    // The values are placed by position and must follow the field order of SavedPlaceDisplay; four
    // are plain int, so a swap would still compile.
    settings.savedPlaceDisplay = {settings.placePattern, settings.placeDisplayMode, settings.placeTokenShape,
                                  settings.placeTokenSize, settings.placeTokenColour};
}

void restore_place_display(Settings& settings) {
    const SavedPlaceDisplay& saved = settings.savedPlaceDisplay;
    settings.placePattern = saved.placePattern;
    settings.placeDisplayMode = saved.placeDisplayMode;
    settings.placeTokenShape = saved.placeTokenShape;
    settings.placeTokenSize = saved.placeTokenSize;
    settings.placeTokenColour = saved.placeTokenColour;
}

}  // namespace tolvane
