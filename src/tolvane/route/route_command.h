// The Route command: its own command loop over the map, in which a rubber
// band follows the cursor from the last node; nodes are inserted and
// deleted by hand, stops marked, the travel directions and the distance
// shown, the route settings changed and the autoroute started.
#pragma once
#include "route/route_state.h"

namespace tolvane {

struct Program;

// The loop; returns to the main loop on ESC with the map picture restored.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void route_command(Program& program);

}  // namespace tolvane
