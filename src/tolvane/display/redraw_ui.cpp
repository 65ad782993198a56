// The full redraw in its fixed order, the streets-only redraw and the
// "@main map" command.
#include "display/redraw_ui.h"

#include <cstdlib>

#include "display/geometry.h"
#include "display/map_view.h"
#include "display/street_names_ui.h"
#include "display/video_layer.h"
#include "program.h"
#include "ui/status_line.h"

namespace tolvane {

namespace {

// Names are placed pixel by pixel, so only a lightly filled window gets them.
constexpr int kStreetNameLimit = 500;
constexpr int kPlaceNameLimit = 50;

}  // namespace

// These are requested positions. draw_compass and draw_mile_scale pull them into the map area when
// drawing and record the result in the last-place fields, leaving these unchanged.
RedrawState initialRedrawState(AdapterKind adapter) {
    RedrawState state;
    const bool ega = adapter == AdapterKind::Ega;
    state.wideStreets = ega;
    state.compassPosition = {600, ega ? 30 : 10};
    state.mileScalePosition = {10, ega ? 350 : 170};
    return state;
}

void redraw_map(Program& p) {
    clear_screen(p.screen);
    // Has to come before any drawing, since the grid's tests rely on x1 < x2 and y1 < y2.
    normalize_view(p.view, p.screen.adapter);
    statusMessage(p, "One moment please... ");
    const int n = draw_streets(p);
    // Done even when places are switched off, so no mark from an earlier redraw lets a name
    // through.
    for (int i = 0; i < p.map.placeCount; ++i) p.map.places[i].notDrawn = 1;
    const int places = p.settings.placesShown ? draw_places(p) : 0;
    if (p.settings.compass) draw_compass(p, p.redraw.compassPosition.x, p.redraw.compassPosition.y);
    if (p.settings.mileScale) draw_mile_scale(p);
    // n leaves out highways, and the limit is strict: 499 streets still get names, 500 do not.
    // Names come after all other figures because their placement measures the picture already
    // there.
    if (0 < n && n < kStreetNameLimit && p.settings.printStreetNames) print_street_names(p);
    if (0 < places && places < kPlaceNameLimit && p.settings.printPlaceNames) print_place_names(p);
    save_map_image(p.screen);
}

// Nothing is cleared and the notDrawn marks stay as they are, so existing tokens and names remain
// in the picture that is saved.
void redraw_streets_only(Program& p) {
    normalize_view(p.view, p.screen.adapter);
    draw_streets(p);
    save_map_image(p.screen);
}

void main_map(Program& p) {
    const MapData& map = p.map;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The box starts from real data; starting from zeros would pull the world's corner into every
    // fit.
    int first = 0;
    while (first < map.segmentCount && !map.segments[first].shown()) ++first;
    if (first < map.segmentCount) {
        const StreetSegment& seg = map.segments[first];
        x1 = seg.x1, y1 = seg.y1, x2 = seg.x2, y2 = seg.y2;
    } else if (map.placeCount > 0) {
        const Place& place = map.places[0];
        // A margin of 100 each way gives a lone place a window with some extent.
        x1 = static_cast<int16_t>(place.x - 100), y1 = static_cast<int16_t>(place.y - 100);
        x2 = static_cast<int16_t>(place.x + 100), y2 = static_cast<int16_t>(place.y + 100);
    } else {
        p.view = {15000, 15000, 20000, 20000, p.view.scaleX, p.view.scaleY};
        centre_on_cursor(p.view, p.view.cursor);
        redraw_map(p);
        return;
    }

    auto include = [&](int16_t x, int16_t y) {
        // The starting segment may run in either direction, and the comparisons below need ordered
        // corners.
        normalize_rect(x1, y1, x2, y2);
        if (x < x1) x1 = x;
        if (x > x2) x2 = x;
        if (y < y1) y1 = y;
        if (y > y2) y2 = y;
    };
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& seg = map.segments[i];
        if (!seg.shown()) continue;
        include(seg.x1, seg.y1);
        include(seg.x2, seg.y2);
    }
    // Every place counts here, including those the display mode would not draw.
    for (int i = 0; i < map.placeCount; ++i) include(map.places[i].x, map.places[i].y);

    normalize_rect(x1, y1, x2, y2);
    // A sixteenth of the extent is added on each side: 0 to 16000 becomes -1000 to 17000. Such
    // values can leave the 16-bit world range, hence 32-bit arithmetic until clamp_world.
    const int32_t mx = (int32_t{x2} - x1) / 16, my = (int32_t{y2} - y1) / 16;
    int32_t X1 = x1 - mx, Y1 = y1 - my, X2 = x2 + mx, Y2 = y2 + my;

    const double aspect = viewAspect(p.screen.adapter);
    // Extends the side that is too short for the screen's proportions, keeping the top-left
    // corner. With an aspect of 2, a box of 8000 x 3000 becomes 8000 x 4000. If the needed width
    // would pass 32000, the window takes the full width and derives its height from that.
    if ((X2 - X1) / aspect > Y2 - Y1) {
        Y2 = static_cast<int32_t>((X2 - X1) / aspect + Y1);
    } else if ((Y2 - Y1) * aspect + X1 > 32000) {
        X2 = 32000;
        X1 = 0;
        Y2 = static_cast<int32_t>(32000 / aspect + Y1);
    } else {
        X2 = static_cast<int32_t>((Y2 - Y1) * aspect + X1);
    }
    MapView& v = p.view;
    v.x1 = clamp_world(X1);
    v.y1 = clamp_world(Y1);
    v.x2 = clamp_world(X2);
    v.y2 = clamp_world(Y2);

    WorldPoint& cursor = p.view.cursor;
    // A cursor already inside the new window keeps its position; otherwise it moves to the middle.
    if (point_outside_rect(v.x1, v.y1, v.x2, v.y2, cursor.x, cursor.y) != 0) {
        cursor.x = static_cast<int16_t>(std::abs(int{v.x2} - int{v.x1}) * 0.5 + v.x1);
        cursor.y = static_cast<int16_t>(std::abs(int{v.y2} - int{v.y1}) * 0.5 + v.y1);
    }
    redraw_map(p);
}

}  // namespace tolvane
