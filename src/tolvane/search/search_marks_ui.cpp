/*
 * Draws search highlights over the map and brings a found point into view. The box is placed by
 * the current view, so the cursor has to be moved before a box is drawn around the same point.
 */
#include "search/search_marks_ui.h"

#include <algorithm>

#include "display/map_view.h"
#include "display/primitives.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "program.h"
#include "route/route_drawing.h"

namespace tolvane {

void highlightPiece(Program& program, const WorldLine& piece) {
    draw_leg(program.screen, program.view, piece.x1, piece.y1, piece.x2, piece.y2, kThinLegs);
}

// The corners arrive as world coordinates and are converted in place, being copies; the margin is
// added afterwards and so counts in screen pixels.
void boxAround(Program& program, int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax, int margin, bool twice) {
    world_to_screen(program.view, xmin, ymin);
    world_to_screen(program.view, xmax, ymax);
    Screen& screen = program.screen;
    const MapArea& area = screen.mapArea;
    // Computed in int: the corners are 16-bit, the margin may push them past it.
    const int x1 = std::max(xmin - margin, area.left), y1 = std::max(ymin - margin, area.top);
    const int x2 = std::min(xmax + margin, area.right), y2 = std::min(ymax + margin, area.bottom);
    // Clipping turns the edges around when the box lies wholly outside the map area, and then
    // nothing is drawn.
    if (x1 > x2 || y1 > y2) return;
    const auto c = static_cast<int16_t>(x1), d = static_cast<int16_t>(y1);
    const auto e = static_cast<int16_t>(x2), f = static_cast<int16_t>(y2);
    if (twice)
        draw_double_frame(screen, c, d, e, f, screen.colourTable[14]);
    else
        draw_rect(screen, c, d, e, f, screen.colourTable[14]);
}

void moveCursorShowing(Program& program, WorldPoint at) {
    program.view.cursor = at;
    const MapView& v = program.view;
    if (point_outside_rect(v.x1, v.y1, v.x2, v.y2, at.x, at.y) != 0) {
        centre_on_cursor(program.view, at);
        redraw_map(program);
        // Saved at once, before highlights go on top, so that a later restore shows the recentred
        // map.
        save_map_image(program.screen);
    }
}

}  // namespace tolvane
