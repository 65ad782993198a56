// Street addresses: reading the number and direction a user types, and
// finding where a wanted address lies along a segment from the address
// numbers and directions at its two ends.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mapdata/map_data.h"

namespace tolvane {

// The number at the start of the text (blanks, an optional sign, digits,
// whatever follows ignored), as its absolute value; nothing when there is
// no number or its value is beyond 2147483647.
std::optional<int32_t> parseStreetNumber(std::string_view text);

// The direction typed: white space removed, upper case, "." when empty.
std::string normaliseDirection(std::string_view text);

// Where the address `number` with direction `direction` ("." for none)
// lies on the segment, or nothing when its range does not hold it. The
// direction must equal the text at one end. When the two ends carry
// different directions the range runs through zero: end B's number counts
// negative, and so does the wanted number when its direction is B's.
std::optional<WorldPoint> addressLocation(const StreetSegment& segment, const AddressRecord& record, int32_t number,
                                          std::string_view direction);

}  // namespace tolvane
