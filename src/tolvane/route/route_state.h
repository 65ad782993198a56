// The Route command's part of the program's state.
#pragma once

namespace tolvane {

struct RouteCommandState {
    // Set the first time the Route command runs: the route starts fresh
    // then unless a route file is in use.
    bool initialised = false;
    // The menu page shown: +1 the route words, -1 the map words.
    int page = 1;
};

}  // namespace tolvane
