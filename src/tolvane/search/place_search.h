// Which places a place display mode takes: the rule shared by the redraw's
// place tokens, the Places listings and the place display setup.
#pragma once
#include <string_view>

#include "mapdata/map_data.h"

namespace tolvane {

// Every place for mode 0 (and any mode other than 1 and 2); for mode 1 the
// places whose type contains the pattern, for mode 2 those whose name
// does, letters in either case.
bool placeTakesPart(const Place& place, int mode, std::string_view pattern);

}  // namespace tolvane
