/*
 * Empties the place table, applies the street type filter and converts street types between typed
 * text and numbers. The filter's result is stored as a bit in each segment, so a change to
 * showType takes effect only once applyTypeFilter has run. Saving keeps a single copy, which the
 * next save overwrites.
 */
#include "mapdata/map_data.h"

#include <cctype>
#include <cstdio>

namespace tolvane {

void clearPlaces(MapData& map, MapFiles& files) {
    map.placeCount = 0;
    files.PlacesModified = false;
    files.PlaceFileName.clear();
}

int applyTypeFilter(MapData& map) {
    int shown = 0;
    for (int i = 0; i < map.segmentCount; ++i) {
        StreetSegment& s = map.segments[i];
        const int type = s.typeNumber();
        // Types above 2 are always shown; testing that first also keeps the index inside the three
        // settings.
        const bool on = type > 2 || map.showType[type];
        s.setShown(on);
        if (on) ++shown;
    }
    return shown;
}

void saveTypeSettings(MapData& map) { map.savedShowType = map.showType; }

void restoreTypeSettings(MapData& map) {
    map.showType = map.savedShowType;
    applyTypeFilter(map);
}

void showHighwaysOnly(MapData& map) {
    // The former settings are lost unless saveTypeSettings ran before.
    map.showType = {true, false, false};
    applyTypeFilter(map);
}

long typedStreetTypeNumber(std::string_view text) {
    // The number as the C library's atoi reads it: leading white space, a
    // sign, then digits; values too large for any type saturate.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once the number reaches 1000000 further digits are passed over, so it stays below
        // 10000000 and cannot overflow.
        if (number < 1000000) number = number * 10 + (text[i] - '0');
    }
    return negative ? -number : number;
}

StreetType streetTypeFromNumber(long number, std::string_view text) {
    StreetType result;
    // Only seven bits are kept: 130 becomes 2 and -1 becomes 127.
    result.typeNumber = static_cast<int>(static_cast<unsigned long>(number) & StreetSegment::kTypeNumberMask);
    for (int k = 0; k < 10 && result.letterClass == 0; ++k) {
        if (text.find(static_cast<char>('a' + k)) != std::string_view::npos ||
            text.find(static_cast<char>('A' + k)) != std::string_view::npos) {
            result.letterClass = k + 1;
        }
    }
    return result;
}

StreetType parseStreetType(std::string_view text) {
    long number = typedStreetTypeNumber(text);
    // "20c" therefore gives type 1 with letter class 3.
    if (number > 16) number = 1;
    return streetTypeFromNumber(number, text);
}

std::string formatStreetType(int typeNumber, int letterClass) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d", typeNumber);
    std::string result = text;
    // The blank keeps the width equal to that with a letter: type 1 gives "    1 " and, with class
    // 3, "    1c".
    if (letterClass == 0) {
        result += ' ';
    } else if (letterClass >= 1 && letterClass <= 10) {
        result += static_cast<char>('a' + letterClass - 1);
    }
    return result;
}

}  // namespace tolvane
