/*
 * Decides whether a place belongs to a display mode by matching its type or its name against the
 * pattern.
 */
#include "search/place_search.h"

#include "search/street_search.h"
#include "ui/settings_record.h"

namespace tolvane {

bool placeTakesPart(const Place& place, int mode, std::string_view pattern) {
    switch (mode) {
        case kShowPlacesOfType: return name_matches(place.type.view(), pattern) == 1;
        case kShowPlacesNamed: return name_matches(place.name.view(), pattern) == 1;
        // The pattern is ignored here.
        default: return true;
    }
}

}  // namespace tolvane
