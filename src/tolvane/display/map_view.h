// The map view: the part of the 0..32000 world shown in the map area, the
// map cursor within it, and the transform from world units to screen
// pixels with its 16.16 scales. World y grows downwards like screen y.
#pragma once
#include <cstdint>

#include "display/screen.h"
#include "mapdata/int_math.h"
#include "mapdata/map_data.h"

namespace tolvane {

struct MapView {
    // The window in world units; (x1, y1) is the top-left corner once the
    // view is normalised.
    int16_t x1 = 5000;
    int16_t y1 = 5000;
    int16_t x2 = 10000;
    int16_t y2 = 10000;
    // Screen pixels per world unit times 65536, computed at each redraw.
    int32_t scaleX = 0;
    int32_t scaleY = 0;
    // The map cursor: the point the commands act on, moved by the script and
    // the cursor keys.
    WorldPoint cursor{10000, 10000};
};

// Window width / window height in world units: the window's height is
// always derived from its width so that the picture keeps its proportions.
double viewAspect(AdapterKind adapter);
// Map height in pixels that the vertical scale is measured against.
double viewMapHeight(AdapterKind adapter);
// Horizontal scale / vertical scale.
inline constexpr double kScaleRatio = 1.25;

// Replaces the world point by its screen position (floor of the 16.16
// product; 16-bit differences, 32-bit products, 16-bit results). Points
// outside the window land outside the map area, possibly negative.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void world_to_screen(const MapView& view, int16_t& x, int16_t& y);

// Orders and corrects the window (at least 100 units each way, nothing
// beyond 32000, a degenerate window falls back to the start window),
// derives its height, computes the scales and pulls the map cursor one
// tenth of the window inside the edge it crossed.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void normalize_view(MapView& view, AdapterKind adapter);

// The world point shown at the map area's pixel (sx, sy): the first world
// position world_to_screen puts there, kept strictly inside the window.
WorldPoint worldAtScreen(const MapView& view, int sx, int sy);

// 1 when (x, y) lies strictly inside the window, else 0.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int point_in_view(const MapView& view, int16_t x, int16_t y);

// Centres the window on the cursor keeping its size; 1 when no side had to
// be limited to 0..32000, 0 when one was (the limited window stays). Does
// not redraw.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int centre_on_cursor(MapView& view, WorldPoint cursor);

// Inverts the outline of the world rectangle (cx - w, cy - h)-(cx + w, cy + h);
// a second call with the same values removes it.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void zoom_box(Screen& screen, const MapView& view, int16_t cx, int16_t cy, int16_t w, int16_t h);

}  // namespace tolvane
