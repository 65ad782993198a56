/*
 * Maps an object's tags to the short type code of a place, using one ordered table searched from
 * the top. placeTypeOf looks up the entries' keys in the tags and returns the type of the first
 * entry that matches, so the order of the rows decides between two keys on one object as well as
 * between the values of a key. An entry with an empty type ends the search within its key but not
 * for the keys after it. The lookup keeps no state between calls.
 */
#include "place_types.h"

#include <array>
#include <string_view>

namespace osmimport {
namespace {

// One row of the table. The views point at string literals, so the rows own no memory and the
// table can be built and checked at compile time.
struct PlaceType {
    std::string_view key;
    std::string_view value;  // "*": any value of the key
    std::string_view type;   // "": not a place
};

// The one table of place types. Keys are tried in the order they first
// appear here; for each key the first entry whose value matches wins, so a
// key's "*" entry comes last and gives the type of its other values.
constexpr std::array kPlaceTypes = {
    PlaceType{"amenity", "school", "schl"},
    PlaceType{"amenity", "kindergarten", "schl"},
    PlaceType{"amenity", "college", "univ"},
    PlaceType{"amenity", "university", "univ"},
    PlaceType{"amenity", "hospital", "hosp"},
    PlaceType{"amenity", "clinic", "hosp"},
    PlaceType{"amenity", "doctors", "doct"},
    PlaceType{"amenity", "dentist", "doct"},
    PlaceType{"amenity", "pharmacy", "pharm"},
    PlaceType{"amenity", "restaurant", "rest"},
    PlaceType{"amenity", "fast_food", "rest"},
    PlaceType{"amenity", "food_court", "rest"},
    PlaceType{"amenity", "cafe", "cafe"},
    PlaceType{"amenity", "bar", "bar"},
    PlaceType{"amenity", "pub", "bar"},
    PlaceType{"amenity", "fire_station", "fire"},
    PlaceType{"amenity", "police", "polic"},
    PlaceType{"amenity", "library", "lib"},
    PlaceType{"amenity", "place_of_worship", "chrch"},
    PlaceType{"amenity", "fuel", "gas"},
    PlaceType{"amenity", "bank", "bank"},
    PlaceType{"amenity", "atm", "bank"},
    PlaceType{"amenity", "post_office", "post"},
    PlaceType{"amenity", "townhall", "hall"},
    PlaceType{"amenity", "courthouse", "court"},
    PlaceType{"amenity", "theatre", "thtr"},
    PlaceType{"amenity", "cinema", "thtr"},
    PlaceType{"amenity", "arts_centre", "muse"},
    PlaceType{"amenity", "community_centre", "comm"},
    PlaceType{"amenity", "social_facility", "comm"},
    PlaceType{"amenity", "marketplace", "shop"},
    PlaceType{"amenity", "parking", "prkg"},
    PlaceType{"amenity", "bus_station", "bus"},
    PlaceType{"amenity", "ferry_terminal", "ferry"},
    // Street furniture is not a place, even with a name.
    PlaceType{"amenity", "bench", ""},
    PlaceType{"amenity", "waste_basket", ""},
    PlaceType{"amenity", "waste_disposal", ""},
    PlaceType{"amenity", "recycling", ""},
    PlaceType{"amenity", "vending_machine", ""},
    PlaceType{"amenity", "parking_space", ""},
    PlaceType{"amenity", "parking_entrance", ""},
    PlaceType{"amenity", "bicycle_parking", ""},
    PlaceType{"amenity", "post_box", ""},
    PlaceType{"amenity", "telephone", ""},
    PlaceType{"amenity", "drinking_water", ""},
    PlaceType{"amenity", "shelter", ""},
    PlaceType{"amenity", "clock", ""},
    PlaceType{"amenity", "*", "amen"},
    PlaceType{"shop", "*", "shop"},
    PlaceType{"tourism", "hotel", "hotel"},
    PlaceType{"tourism", "motel", "hotel"},
    PlaceType{"tourism", "guest_house", "hotel"},
    PlaceType{"tourism", "hostel", "hotel"},
    PlaceType{"tourism", "museum", "muse"},
    PlaceType{"tourism", "gallery", "muse"},
    PlaceType{"tourism", "zoo", "zoo"},
    PlaceType{"tourism", "theme_park", "park"},
    PlaceType{"tourism", "camp_site", "camp"},
    PlaceType{"tourism", "viewpoint", "view"},
    PlaceType{"tourism", "information", "info"},
    PlaceType{"tourism", "*", "sight"},
    PlaceType{"leisure", "park", "park"},
    PlaceType{"leisure", "garden", "park"},
    PlaceType{"leisure", "nature_reserve", "park"},
    PlaceType{"leisure", "dog_park", "park"},
    PlaceType{"leisure", "common", "park"},
    PlaceType{"leisure", "playground", "play"},
    PlaceType{"leisure", "golf_course", "golf"},
    PlaceType{"leisure", "swimming_pool", "swim"},
    PlaceType{"leisure", "water_park", "swim"},
    PlaceType{"leisure", "marina", "marin"},
    PlaceType{"leisure", "*", "sport"},
    PlaceType{"historic", "*", "hist"},
    PlaceType{"office", "*", "offic"},
    PlaceType{"craft", "*", "craft"},
    PlaceType{"healthcare", "*", "hosp"},
    PlaceType{"railway", "station", "stn"},
    PlaceType{"railway", "halt", "stn"},
    PlaceType{"public_transport", "station", "stn"},
    PlaceType{"aeroway", "aerodrome", "airpt"},
    PlaceType{"place", "city", "town"},
    PlaceType{"place", "town", "town"},
    PlaceType{"place", "village", "town"},
    PlaceType{"place", "suburb", "area"},
    PlaceType{"place", "quarter", "area"},
    PlaceType{"place", "neighbourhood", "area"},
    PlaceType{"place", "hamlet", "area"},
};

// The lambda runs at compile time, so a type of six characters stops the build instead of reaching
// a map. "chrch" and "offic" use all five.
static_assert(
    [] {
        for (const PlaceType& t : kPlaceTypes)
            if (t.type.size() > 5) return false;
        return true;
    }(),
    "a place type holds at most five characters");

}  // namespace

std::string placeTypeOf(const Tags& tags) {
    // The key last ruled out by an entry with an empty type; it starts empty, which equals no key
    // in the table. One variable is enough because each key's rows stand together, so keep them so
    // when adding entries.
    std::string_view keyDone;
    for (const PlaceType& entry : kPlaceTypes) {
        if (entry.key == keyDone) continue;
        const std::string_view value = tags.get(entry.key);
        // A tag with an empty value counts as missing, so it does not match a "*" entry either.
        if (value.empty()) continue;
        // amenity=pub meets its own entry and gives "bar"; amenity=nightclub has none and falls
        // through to "*", which gives "amen".
        if (entry.value == "*" || entry.value == value) {
            if (!entry.type.empty()) return std::string(entry.type);
            // Without this, amenity=bench would go on to the "*" entry and become "amen". If the
            // object also has tourism=viewpoint, the search carries on and returns "view".
            keyDone = entry.key;  // not a place by this key; later keys may still make it one
        }
    }
    // Reached when nothing matched, as with place=locality, since "place" has no "*" entry, or
    // when the matches had an empty type.
    return "";
}

}  // namespace osmimport
