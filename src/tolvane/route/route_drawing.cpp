/*
 * Draws a route over the map picture: the legs first, then the marks, so that the boxes lie on top
 * of the lines. draw_leg can also be called alone, as for the rubber band. Both helpers take world
 * points and convert their own copies to screen positions, so the route itself stays unchanged.
 */
#include "route/route_drawing.h"

#include "display/primitives.h"
#include "ui/settings_record.h"

namespace tolvane {

void drawRouteMark(Screen& screen, const MapView& view, int16_t x, int16_t y) {
    // The window test needs world coordinates, so it has to come before world_to_screen overwrites
    // x and y.
    if (!point_in_view(view, x, y)) return;
    world_to_screen(view, x, y);
    draw_token(screen, x, y, kTokenSolidBox, 1, screen.colourTable[kRouteMarkColourSlot]);
}

void draw_leg(Screen& screen, const MapView& view, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int mode) {
    world_to_screen(view, x1, y1);
    world_to_screen(view, x2, y2);
    const int colour = screen.colourTable[kRouteLegColourSlot];
    switch (mode) {
        case kRubberBand: draw_line(screen, x1, y1, x2, y2, XOR_COLOUR, 1); break;
        case kThickLegs: draw_multi_line(screen, x1, y1, x2, y2, {colour}, 1); break;
        default: draw_line(screen, x1, y1, x2, y2, colour, 1); break;
    }
}

void draw_route(Screen& screen, const MapView& view, const Route& route, int mode) {
    const int count = route.count;
    for (int i = 1; i < count; ++i) {
        const RouteNode& from = route.slots[static_cast<size_t>(i - 1)];
        const RouteNode& to = route.slots[static_cast<size_t>(i)];
        draw_leg(screen, view, from.x, from.y, to.x, to.y, mode);
    }
    for (int i = 1; i < count; ++i) {
        const RouteNode& node = route.slots[static_cast<size_t>(i)];
        if (!node.stop_name.empty()) drawRouteMark(screen, view, node.x, node.y);
    }
    // With one node, start and last are the same point and its box is drawn twice.
    if (count > 0) {
        drawRouteMark(screen, view, route.slots[0].x, route.slots[0].y);
        const RouteNode& last = route.slots[static_cast<size_t>(count - 1)];
        drawRouteMark(screen, view, last.x, last.y);
    }
}

}  // namespace tolvane
