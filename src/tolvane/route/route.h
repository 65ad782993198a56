// The route in memory (MapData::route: 300 node slots and the node count)
// and the pieces every route builder shares: starting a fresh route, the
// nearness of two nodes, and the street a straight leg runs along.
#pragma once
#include <cstdint>

#include "display/geometry.h"  // near_point
#include "display/map_view.h"
#include "mapdata/map_data.h"

namespace tolvane {

// Node 0 at the map cursor (no segment, no stop), count 1, no route file in use.
void clear_route(MapData& map);

// The street segment the straight leg (x1, y1)-(x2, y2) runs along, or -1:
// the one candidate street in the leg's box and direction, or else the
// vote of the streets under sample points along the leg. Leaves the
// segments' searchMark bits as the candidate marking set them; the map
// cursor is moved to each sample and put back.
int leg_segment(MapData& map, const MapView& view, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Checks the segment references of nodes 1..count-1 against the streets in
// memory: a reference beyond the segments becomes -1, and a node farther
// than 5 units from its segment takes the street its leg runs along when
// that differs. True when nothing had to be corrected. Node 0 is never
// changed.
bool testRoute(MapData& map, const MapView& view);

}  // namespace tolvane
