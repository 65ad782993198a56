// The route over the map: its legs from node to node and its marks (the
// start, the end and every stop), and the rubber band that follows the
// cursor from the last node while a route is being built.
#pragma once
#include <cstdint>

#include "display/map_view.h"
#include "display/screen.h"
#include "mapdata/map_data.h"

namespace tolvane {

// How draw_leg and draw_route draw a leg.
inline constexpr int kRubberBand = 0;  // exclusive-or line: drawing it again removes it
inline constexpr int kThinLegs = 1;    // one-pixel line in ColourTable[12]
inline constexpr int kThickLegs = 2;   // two-pixel band in ColourTable[12] (the printed map on EGA)

// Colour slots of the route.
inline constexpr int kRouteLegColourSlot = 12;
inline constexpr int kRouteMarkColourSlot = 8;

// The straight leg between two world points, both ends through
// world_to_screen, clipped to the map area.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_leg(Screen& screen, const MapView& view, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int mode);

// A route mark (a small solid box in ColourTable[8]) at the world point;
// nothing when the point lies outside the window.
void drawRouteMark(Screen& screen, const MapView& view, int16_t x, int16_t y);

// Every leg of the route (node i-1 to node i) in the mode, then a mark (a
// small solid box in ColourTable[8]) on every stop from node 1 on, on the
// start and on the last node. Marks outside the window are left out.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_route(Screen& screen, const MapView& view, const Route& route, int mode);

}  // namespace tolvane
