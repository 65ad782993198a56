// What lies under the map cursor: the place whose token is drawn there and
// the street segment drawn there, the lines Identify shows for them, and
// the name label written just above the cursor. The route, the labels and
// the editors look things up with the same two functions.
#pragma once
#include <string>
#include <string_view>

#include "display/map_view.h"
#include "display/screen.h"
#include "mapdata/map_data.h"

namespace tolvane {

// The place nearest the cursor among those whose token is drawn in the
// current view (notDrawn 0) and whose point lies in the square cursor +- e,
// e = 2 % of the window's height (at least 1), edges included; the nearer
// in miles wins, the first on a tie. -1 when none.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int place_under_cursor(const MapData& map, const MapView& view);

// The street segment drawn under the cursor: every shown segment loses its
// searchMark, then those drawn in the current view (onScreen) that cross
// the square cursor +- e (e = window height / 64, at least 2) get it. One
// marked: that one; several: the nearest to the cursor, the first on a
// tie; none: -1. The marks stay for the caller.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int street_on_screen_under_cursor(MapData& map, const MapView& view);

// Writes the name on a dark strip just above the cursor's screen position:
// the eight pixel rows from 4 above to 3 below it are cleared from the
// cursor rightwards for the width of the name (clipped to the map area),
// then the name is drawn there in the colour. textColour is put back.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void name_label(Screen& screen, const MapView& view, WorldPoint cursor, std::string_view name, int colour);

// "X,Y: 1200 3400  Type:SCHOOL  Name: ..." : the menu line of a place.
std::string placeIdentityMenu(const Place& place);

// The status line of a segment with its address record: the approximate
// address at the point nearest the cursor and the zip code, or, when the
// record has neither, the ends, type and name. Cut to 79 characters.
std::string streetIdentityLine(const MapData& map, int segment, const AddressRecord& record, WorldPoint cursor);

// The house number at the point of the segment nearest the cursor,
// interpolated from end A's number to end B's (B's counted negative when
// the two ends carry different directions, so the range runs through
// zero), with the direction of its side; "" when the number is 0 on both
// ends. A zero-length segment gives end A's number.
struct ApproximateAddress {
    long long number = 0;
    std::string direction;  // "" for none
};
ApproximateAddress approximateAddress(const StreetSegment& segment, const AddressRecord& record, WorldPoint cursor);

}  // namespace tolvane
