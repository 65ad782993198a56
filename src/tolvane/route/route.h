// The route in memory (MapData::route: 300 node slots and the node count)
// and the pieces every route builder shares: starting a fresh route, the
// nearness of two nodes, and the street a straight leg runs along.
#pragma once
#include <cstdint>

#include "display/geometry.h"  // near_point
#include "display/map_view.h"
#include "mapdata/map_data.h"
#include "route/autoroute.h"

namespace tolvane {

// Node 0 at `cursor` (no segment, no stop), count 1, no route file in
// use, and no autoroute run to view or alter.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void clear_route(MapData& map, MapFiles& files, WorldPoint cursor, AutorouteState& autoroute);
// What reading a street file leaves: every segment unreached and unsettled
// for the autoroute, and a fresh route.
void streetsRead(MapData& map, MapFiles& files, WorldPoint cursor, AutorouteState& autoroute);

// At most 299 nodes: the slot after the last node is the rubber band's.
inline constexpr int kRouteNodeLimit = ROUTE_SLOTS - 1;

enum class RouteAppend {
    Appended,
    Repeat,  // an existing node from `from` on lies within 2 units with the same segment
    Full,    // 299 nodes already
};

// The node (x, y) whose leg runs along `segment` (-1: none), with an empty
// stop name, after the last node. Nodes from index `from` to the last are
// checked for a repeat first: `from` = count checks none (a node inserted
// by hand), count - 1 the last one only (a route built automatically).
// Nothing changes unless the result is Appended. The command-side
// append_route_node (route/route_command.h) adds the message of a full
// route.
RouteAppend tryAppendRouteNode(Route& route, int16_t x, int16_t y, int16_t segment, int from);

// The length of the straight leg in miles: world distance x milesPer1000 / 1000.
double legMiles(const MapData& map, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The factor a leg along the segment counts with: 1 + 0.05 x its letter
// class; 1 for no segment (-1) or an index beyond the streets in memory.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
double route_distance_factor(const MapData& map, int segment);

// The street segment the straight leg (x1, y1)-(x2, y2) runs along, or -1:
// the one candidate street in the leg's box and direction, or else the
// vote of the streets under sample points along the leg. Leaves the
// segments' searchMark bits as the candidate marking set them; the streets
// under the samples are looked up as under the map cursor.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int leg_segment(MapData& map, const MapView& view, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The index of the place at the world point, or -1: the place lookup under
// the cursor as if the cursor were there.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int place_at(const MapData& map, const MapView& view, int16_t x, int16_t y);

// Checks the segment references of nodes 1..count-1 against the streets in
// memory: a reference beyond the segments becomes -1, and a node farther
// than 5 units from its segment takes the street its leg runs along when
// that differs. True when nothing had to be corrected. Node 0 is never
// changed.
bool testRoute(MapData& map, const MapView& view);

}  // namespace tolvane
