// What the redraw draws over the streets: place tokens, the compass and the
// mile scale.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "display/fonts.h"
#include "display/map_view.h"
#include "display/primitives.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "program.h"
#include "search/place_search.h"

namespace tolvane {

// point_in_view gates both the count and the token, so the result equals the number of tokens
// drawn. notDrawn is only cleared here: redraw_map sets it to 1 for every place beforehand, and
// print_place_names skips the places still at 1.
int draw_places(Program& p) {
    int count = 0;
    for (int i = 0; i < p.map.placeCount; ++i) {
        Place& place = p.map.places[i];
        if (!placeTakesPart(place, p.settings.placeDisplayMode, p.settings.placePattern.view())) continue;
        if (point_in_view(p.view, place.x, place.y)) ++count;
        if (draw_place_token(p, place.x, place.y, p.settings.placeTokenColour)) place.notDrawn = 0;
    }
    return count;
}

int draw_place_token(Program& p, int16_t x, int16_t y, int colour) {
    if (!point_in_view(p.view, x, y)) return 0;
    // Overwrites the parameter copies with screen coordinates, so the window test, which needs
    // world units, has to come first.
    world_to_screen(p.view, x, y);
    draw_token(p.screen, x, y, p.settings.placeTokenShape, p.settings.placeTokenSize, colour);
    return 1;
}

// draw_place_token takes size and shape from the settings, so they are swapped in for the one call
// and put back before returning.
int draw_map_token(Program& p, int16_t x, int16_t y, int colour, int size, int shape) {
    const int savedSize = p.settings.placeTokenSize, savedShape = p.settings.placeTokenShape;
    p.settings.placeTokenSize = size;
    p.settings.placeTokenShape = shape;
    const int drawn = draw_place_token(p, x, y, colour);
    p.settings.placeTokenSize = savedSize;
    p.settings.placeTokenShape = savedShape;
    return drawn;
}

void draw_compass(Program& p, int x, int y) {
    Screen& s = p.screen;
    const int fine = s.ega() ? 1 : 2;  // the picture lies on the fine grid
    x *= fine;
    const int right = s.mapArea.right * fine, bottom = s.mapArea.bottom;
    // The right and bottom limits come first, so in an area too small for both, the margin of 8 at
    // the left and top wins.
    if (x > right - 72) x = right - 72;
    if (y > bottom - 45) y = bottom - 45;
    if (x < 8) x = 8;
    if (y < 8) y = 8;
    for (int r = 0; r < kCompassRows; ++r)
        for (int b = 0; b < kCompassRowBytes; ++b)
            write_byte_pattern(s, CompassBitmap[r * kCompassRowBytes + b], x + 8 * b, y + r, s.colourTable[11], 0);
    p.redraw.compassDrawn = true;
    p.redraw.lastCompassPlace = {x, y};
}

double nice_number(double v) {
    const double e = std::floor(std::log10(v));
    // The 1e-10 in the exponent lifts v by a tiny factor, so a digit that rounding left just under
    // a whole number is not floored to the one below. For v = 1234, e is 3, d is floor(1.234) = 1
    // and the result is 1000; 0.037 gives 0.03.
    const double d = std::floor(v * std::pow(10.0, 1e-10 - e));
    return d * std::pow(10.0, e);
}

std::string mileScaleLabel(double miles) {
    char label[64];
    // Two fixed decimals would turn 0.003 into "0.00", so small values keep significant digits
    // instead.
    if (0.01 < miles && miles < 100000)
        std::snprintf(label, sizeof label, "%-.2f mile(s)", miles);
    else
        std::snprintf(label, sizeof label, "%-.2g mile(s)", miles);
    return label;
}

void draw_mile_scale(Program& p) {
    const MapView& v = p.view;
    Screen& s = p.screen;
    const double w = 0.2 * (int{v.x2} - int{v.x1});
    // Whole world units: a window under 5 units wide gives 0 here, hence 0 miles and no bar.
    const auto lengthUnits = static_cast<int>(w);
    const double miles = lengthUnits * p.map.parameters.milesPer1000 * 0.001;
    // A map scale of 0 or below (or not a number) has no round number of
    // miles to show: no bar rather than a logarithm of 0.
    if (!(miles > 0) || !std::isfinite(miles)) return;
    const double m = nice_number(miles);
    // Shrinks the fifth of the window to the round number. With w = 2000 and miles = 1.2, m is 1
    // and the bar spans 1666 units. It is measured from the window's left edge, so the converted x
    // serves as the length in pixels.
    auto endX = static_cast<int16_t>(v.x1 + static_cast<int16_t>(w * m / miles));
    int16_t endY = v.y1;
    world_to_screen(v, endX, endY);
    const int len = endX;

    const std::string label = mileScaleLabel(m);

    const MapArea& area = s.mapArea;
    int x = p.redraw.mileScalePosition.x, y = p.redraw.mileScalePosition.y;
    if (x > area.right - 8) x = area.right - 8;
    if (y > area.bottom - 15) y = area.bottom - 15;
    if (x < 8) x = 8;
    if (y < 8) y = 8;
    // Rounds up the screen to a multiple of 8, 170 becoming 168; y is at least 8 before, so it
    // stays at least 8.
    y -= y % 8;
    const int e = std::min(x + len, area.right);

    // Clears the rows from the top of the end ticks (y - 2) to the last row of the 8-row label
    // that starts at y + 4.
    for (int k = -2; k <= 11; ++k) fill_span(s, x, e, y + k, 0);
    const int colour = s.colourTable[10];
    auto line = [&](int x1, int y1, int x2, int y2) {
        draw_line(s, static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                  static_cast<int16_t>(y2), colour, 1);
    };
    line(x, y, x + len, y);
    line(x, y + 2, x + len, y + 2);
    line(x, y - 2, x, y + 2);
    line(x + len, y - 2, x + len, y + 2);
    s.textColour = colour;
    draw_text_sloped(s, static_cast<int16_t>(x + 8), static_cast<int16_t>(y + 4), label, 0, 1, 1);
    p.redraw.mileScaleDrawn = true;
    p.redraw.lastMileScalePlace = {x, y};
}

}  // namespace tolvane
