// Marks the searches draw over the map picture: a street piece highlighted
// as a thin line, boxes around a group of streets and around a point, kept
// inside the map area.
#pragma once
#include <cstdint>

#include "display/geometry.h"

namespace tolvane {

struct Program;

// The piece (world units, already inside the window) as a thin line.
void highlightPiece(Program& program, const WorldLine& piece);
// The world box through the transform, `margin` pixels larger on every
// side, limited to the map area; `twice` draws a double frame.
void boxAround(Program& program, int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax, int margin, bool twice);
// Puts the cursor on the point; a point outside the window centres the map
// on it and redraws and saves the picture.
void moveCursorShowing(Program& program, WorldPoint at);

}  // namespace tolvane
