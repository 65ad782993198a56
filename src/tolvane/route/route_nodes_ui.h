// The route pieces that talk to the user, shared by every command that
// builds or shows the route (the Route command, the autoroute, the editors):
// adding a node with the message of a full route, the place at a node, and
// the route drawn over the map on the program's screen.
#pragma once
#include <cstdint>

namespace tolvane {

struct Program;

// Appends the node (x, y) along `segment` after the repeat check from node
// `from` on (see tryAppendRouteNode). A full route (299 nodes) shows
// "--- Route Memory Full. Strike any key to continue --- " and waits for a
// key. 1 when the node was appended, else 0.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int append_route_node(Program& program, int16_t x, int16_t y, int16_t segment, int from);

// The route over the map picture on the screen in the mode of draw_route
// (kThinLegs while a command shows it).
void drawRouteOnMap(Program& program, int mode);

}  // namespace tolvane
