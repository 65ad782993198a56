/*
 * Wraps the route functions for a running program: appending a node, with a message when the route
 * is full, and drawing the route on the program's screen.
 */
#include "route/route_nodes_ui.h"

#include "input/input_events.h"
#include "program.h"
#include "route/route.h"
#include "route/route_drawing.h"
#include "ui/status_line.h"

namespace tolvane {

int append_route_node(Program& program, int16_t x, int16_t y, int16_t segment, int from) {
    switch (tryAppendRouteNode(program.map.route, x, y, segment, from)) {
        case RouteAppend::Appended: return 1;
        case RouteAppend::Repeat: return 0;
        // Repeat and Full both give 0, but only Full goes on to the message.
        case RouteAppend::Full: break;
    }
    statusMessage(program, "--- Route Memory Full. Strike any key to continue --- ");
    waitForAnyKey(program);
    return 0;
}

void drawRouteOnMap(Program& program, int mode) { draw_route(program.screen, program.view, program.map.route, mode); }

}  // namespace tolvane
