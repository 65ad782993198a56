// The Route command: its own command loop over the map, in which a rubber
// band follows the cursor from the last node; nodes are inserted and
// deleted by hand, stops marked, the travel directions and the distance
// shown, the route settings changed and the autoroute started.
#pragma once

namespace tolvane {

struct Program;

struct RouteCommandState {
    // Set the first time the Route command runs: the route starts fresh
    // then unless a route file is in use.
    bool initialised = false;
    // The menu page shown: +1 the route words, -1 the map words.
    int page = 1;
};

// The loop; returns to the main loop on ESC with the map picture restored.
void route_command(Program& program);

}  // namespace tolvane
