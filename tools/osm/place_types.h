// Which tagged objects become places, and the place type (at most five
// characters) each one gets.
#pragma once
#include <string>

#include "osm_extract.h"

namespace osmimport {

// The place type of an object by its tags, or "" when it is not a place
// (the object still needs a name to become one).
std::string placeTypeOf(const Tags& tags);

}  // namespace osmimport
