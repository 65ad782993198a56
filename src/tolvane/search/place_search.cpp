#include "search/place_search.h"

#include <cctype>
#include <string>

#include "ui/settings_record.h"

namespace tolvane {

namespace {

// Case-insensitive containment.
bool pattern_matches(std::string_view text, std::string_view pattern) {
    if (text.size() < pattern.size()) return false;
    auto upper = [](std::string_view s) {
        std::string out(s);
        for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return out;
    };
    return upper(text).find(upper(pattern)) != std::string::npos;
}

}  // namespace

bool place_takes_part(const Place& place, int mode, std::string_view pattern) {
    switch (mode) {
        case kShowPlacesOfType: return pattern_matches(place.type.view(), pattern);
        case kShowPlacesNamed: return pattern_matches(place.name.view(), pattern);
        default: return true;
    }
}

}  // namespace tolvane
