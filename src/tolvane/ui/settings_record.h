// The display and output settings of the run: read by the redraw and the
// name printing, the text writers and the cursor keys; changed by the
// settings menus and the place display setup. Nothing here is ever written
// to a file.
#pragma once
#include <array>

#include "mapdata/fixed_text.h"

namespace tolvane {

// Place token shapes.
inline constexpr int kTokenPlus = 0;
inline constexpr int kTokenBox = 1;
inline constexpr int kTokenTriangle = 2;
inline constexpr int kTokenInvertedTriangle = 3;
inline constexpr int kTokenSolidBox = 4;
inline constexpr int kTokenSolidTriangle = 5;
inline constexpr int kTokenSolidInvertedTriangle = 6;

// Which places are drawn.
inline constexpr int kShowAllPlaces = 0;
inline constexpr int kShowPlacesOfType = 1;  // type text contains placePattern
inline constexpr int kShowPlacesNamed = 2;   // name contains placePattern

using PlacePattern = FixedText<85>;  // at most 84 characters

// The place display settings as one copy, kept by save/restore.
struct SavedPlaceDisplay {
    PlacePattern placePattern;
    int placeDisplayMode = kShowAllPlaces;
    int placeTokenShape = kTokenTriangle;
    int placeTokenSize = 1;
    int placeTokenColour = 0;
};

struct Settings {
    bool compass = true;           // compass drawn at each redraw
    bool mileScale = true;         // mile scale drawn at each redraw
    bool printer = false;          // every text line written is also printed
    bool fileSend = false;         // every text line is also appended to the file-send file
    bool scroll = false;           // the cursor leaving the window moves the window
    bool grid = false;             // grid over the map
    bool printStreetNames = true;  // street names written along the streets
    int streetNameColour = 0;      // ColourTable[9] once the adapter is chosen
    int placeTokenShape = kTokenTriangle;
    int placeTokenSize = 1;    // 1 small .. 4 extra large
    int placeTokenColour = 0;  // ColourTable[14] once the adapter is chosen
    bool placesShown = true;
    int placeDisplayMode = kShowAllPlaces;
    PlacePattern placePattern;
    bool printPlaceNames = true;  // place names written beside the tokens

    SavedPlaceDisplay savedPlaceDisplay;
};

// The two colour settings' first values, from the adapter's colour table:
// street names ColourTable[9], place tokens ColourTable[14].
void setFirstColours(Settings& settings, const std::array<int, 16>& colourTable);

// Copies the place pattern, display mode and token shape, size and colour
// into the saved copy, or back from it.
void savePlaceDisplay(Settings& settings);
void restorePlaceDisplay(Settings& settings);

}  // namespace tolvane
