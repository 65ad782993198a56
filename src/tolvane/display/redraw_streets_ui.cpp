// Streets, the map frame and the grid.
#include <cstdlib>

#include "display/geometry.h"
#include "display/map_view.h"
#include "display/primitives.h"
#include "display/redraw_ui.h"
#include "program.h"

namespace tolvane {

namespace {

// The comparison is strict: a window exactly this wide gets the normal style.
constexpr int kWideBelow = 500;  // world units of window width

// One pass over the segments of one group: all types but highways, or
// highways only. Returns how many were drawn.
int drawPass(Program& p, bool highways) {
    // The frame goes down before the streets of each pass, so streets reaching the edge lie over
    // it.
    draw_map_frame(p);
    const MapView& v = p.view;
    int count = 0;
    for (int i = 0; i < p.map.segmentCount; ++i) {
        StreetSegment& seg = p.map.segments[i];
        if (!seg.shown() || (seg.typeNumber() == kHighway) != highways) continue;
        int16_t x1 = seg.x1, y1 = seg.y1, x2 = seg.x2, y2 = seg.y2;
        // Clips copies in world units, leaving the stored segment whole. It must precede the
        // conversion: at 6 pixels per unit, an end 10000 units away would land at 60000, which
        // does not fit 16 bits.
        if (!clip_segment(v.x1, v.y1, v.x2, v.y2, x1, y1, x2, y2)) continue;
        ++count;
        seg.setOnScreen(true);
        draw_street_segment(p, x1, y1, x2, y2, seg.typeNumber(), 1);
    }
    return count;
}

}  // namespace

int draw_streets(Program& p) {
    // Must run first, because shown() decides below which segments are reset and drawn. Hidden
    // segments keep their old on-screen flag, so readers test shown() before it.
    applyTypeFilter(p.map);
    for (int i = 0; i < p.map.segmentCount; ++i)
        if (p.map.segments[i].shown()) p.map.segments[i].setOnScreen(false);

    const bool close = std::abs(int{p.view.x2} - int{p.view.x1}) < kWideBelow;
    p.redraw.widePass = p.redraw.wideStreets && p.screen.ega() && close ? kFirstWidePass : kNormalStyle;

    int n = drawPass(p, false);
    drawPass(p, true);
    if (p.redraw.widePass == kFirstWidePass) {
        p.redraw.widePass = kSecondWidePass;
        // Draws the same segments again, so n gets the same count rather than a doubled one.
        n = drawPass(p, false);
        drawPass(p, true);
    }
    if (p.settings.grid) draw_grid(p);
    return n;
}

void draw_street_segment(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int type, int clip) {
    world_to_screen(p.view, x1, y1);
    world_to_screen(p.view, x2, y2);
    Screen& s = p.screen;
    const auto& c = s.colourTable;
    auto line = [&](int colour) { draw_line(s, x1, y1, x2, y2, colour, clip); };
    auto band = [&](std::initializer_list<int> colours) { draw_multi_line(s, x1, y1, x2, y2, colours, clip); };

    if (type == kHighway || type == kSideStreet) {
        const bool highway = type == kHighway;
        if (!s.ega()) return highway ? line(3) : line(c[0]);
        // The second pass repaints just the inner lines, 3 of a highway's 5 and 1 of a side
        // street's 3. That wipes out edges which cut across another road in the first pass, while
        // the outer edges remain.
        switch (p.redraw.widePass) {
            case kFirstWidePass: return highway ? band({c[15], 0, 0, 0, c[15]}) : band({c[0], 0, c[0]});
            case kSecondWidePass: return highway ? band({0, 0, 0}) : line(0);
            default: return highway ? band({c[15], c[15]}) : line(c[0]);
        }
    }
    switch (type) {
        case kDottedLine: return draw_dotted_line(s, x1, y1, x2, y2, c[9], 3, clip);
        // A single colour makes draw_multi_line draw two lines of it; being inverted, a second
        // identical call removes them.
        case kStyleXorBand: return band({XOR_COLOUR});
        case kStyleDarkBand: return band({0, 0, 0});
        case kStyleRedBlueBand: return band({c[4], 0, c[1]});
        case kStylePinkBand: return band({0, c[12], c[12], 0});
        case kStyleWhiteBand: return band({c[15], c[15]});
        default: return line(c[5]);
    }
}

// draw_rect does not clip, so these fixed corners have to lie on the adapter's screen.
void draw_map_frame(Program& p) {
    Screen& s = p.screen;
    if (s.ega())
        draw_rect(s, 0, 0, 639, 335, s.colourTable[10]);
    else
        draw_rect(s, 0, 0, 319, 191, s.colourTable[7]);
}

void draw_grid(Program& p) {
    const MapView& v = p.view;
    Screen& s = p.screen;
    // A width of exactly 4000 already takes the coarse spacing. At spacing 200, every fifth line
    // is a multiple of 1000 and gets the denser dots, one pixel in 3 instead of one in 6.
    const int spacing = int{v.x2} - int{v.x1} >= 4000 ? 1000 : 200;
    for (int value = 0; value < 32000; value += spacing) {
        const bool mile = value % 1000 == 0;
        const int step = mile ? 3 : 6;
        const int colour = s.ega() ? s.colourTable[mile ? 12 : 4] : 1;
        const auto w = static_cast<int16_t>(value);
        auto dotted = [&](int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
            if (!clip_segment(v.x1, v.y1, v.x2, v.y2, x1, y1, x2, y2)) return;
            world_to_screen(v, x1, y1);
            world_to_screen(v, x2, y2);
            draw_dotted_line(s, x1, y1, x2, y2, colour, step, 1);
        };
        // Strict on both sides, so a grid line that coincides with the window's edge is left out.
        // The line is given across the whole world and cut to the window by dotted.
        if (v.y1 < w && w < v.y2) dotted(0, w, 31999, w);
        if (v.x1 < w && w < v.x2) dotted(w, 0, w, 31999);
    }
}

}  // namespace tolvane
