/*
 * Names are fitted into the finished picture by trial: a text is first measured at two spots near
 * its anchor, then drawn at the emptier one if that is empty enough. A written name becomes part
 * of the picture, so later measurements count it and earlier items in the map data get the first
 * choice of room. Both runs set the screen's text colour before drawing and depend on marks left
 * by the preceding redraw, onScreen for streets and notDrawn for places. Streets get a second try
 * from their middle, places do not.
 */
#include "display/street_names_ui.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "display/geometry.h"
#include "display/map_view.h"
#include "display/primitives.h"
#include "input/input_events.h"
#include "program.h"
#include "ui/status_line.h"

namespace tolvane {

namespace {

// Stands for an infinite slope; it lies above both steepness thresholds used below, 8 and 45.
constexpr double kVerticalSlope = 1000.9999999999999;

// Too short for a name needing `need` pixels when the visible part is
// shorter than that both across and down (across counts double on CGA,
// whose logical pixels are two screen pixels wide).
bool tooShort(const Program& p, int dx, int dy, int need) {
    // A name of 10 characters needs 60 pixels, which 30 logical pixels across satisfy on CGA but
    // not on EGA.
    const int across = p.screen.ega() ? std::abs(dx) : 2 * std::abs(dx);
    return across < need && std::abs(dy) < need;
}

}  // namespace

// Uses the stored ends, not the clipped ones, and swapping the ends does not change the result
// because both differences change sign. 200 down over 100 across gives 13 on EGA and 6.5 on CGA,
// so place_name treats the first as steep and the second as shallow.
double segment_slope(const Program& p, int index) {
    const StreetSegment& seg = p.map.segments[index];
    if (seg.x1 == seg.x2) return kVerticalSlope;
    const double k = p.screen.ega() ? 6.5 : 3.25;
    return k * (int{seg.y2} - int{seg.y1}) / (int{seg.x2} - int{seg.x1});
}

int place_name(Program& p, int16_t x, int16_t y, double t, std::string_view text) {
    Screen& s = p.screen;
    struct Offset {
        int dx, dy;
    };
    // Shallow text goes right of the point, below then above it; steep text
    // below the point, right then left of it.
    const int half = s.ega() ? 1 : 2;
    const Offset shallow[2] = {{8, 2}, {8, -9}};
    const Offset steep[2] = {{4 / half, 8}, {-10 / half, 8}};
    const Offset* candidates = std::abs(t) < 8 ? shallow : steep;

    const MapArea& area = s.mapArea;
    // Above both name limits, so when neither spot lies in the area, or both score 1000 or more,
    // the test after the loop returns 0.
    int best = 1000;
    Offset chosen{0, 0};
    for (int i = 0; i < 2; ++i) {
        const auto cx = static_cast<int16_t>(x + candidates[i].dx);
        const auto cy = static_cast<int16_t>(y + candidates[i].dy);
        if (point_outside_rect(static_cast<int16_t>(area.left), static_cast<int16_t>(area.top),
                               static_cast<int16_t>(area.right), static_cast<int16_t>(area.bottom + 8), cx, cy) != 0)
            continue;
        const int score = draw_text_sloped(s, cx, cy, text, t, 0, 1, p.settings.streetNameColour);
        // Strict, so on a tie the first candidate, the preferred side, is kept.
        if (score < best) {
            best = score;
            chosen = candidates[i];
        }
    }
    x = static_cast<int16_t>(x + chosen.dx);
    y = static_cast<int16_t>(y + chosen.dy);
    if (best > (s.ega() ? kEgaNameLimit : kCgaNameLimit)) return 0;
    draw_text_sloped(s, x, y, text, t, 1, 1, p.settings.streetNameColour);
    return 1;
}

void print_street_names(Program& p) {
    if (escapePressed(p)) return;
    p.screen.textColour = p.settings.streetNameColour;
    int lastName = -1;
    statusMessage(p, " Generating Street Names - One moment please        [ESC - cancel]");

    const MapView& v = p.view;
    for (int i = 0; i < p.map.segmentCount; ++i) {
        const StreetSegment& seg = p.map.segments[i];
        if (!seg.shown()) continue;
        if (escapePressed(p)) return;
        // lastName changes only when a name is written. Further segments of that street are
        // skipped until another name has been written, after which the street may be named again.
        if (!seg.onScreen() || seg.nameIndex == lastName) continue;
        if (seg.typeNumber() != 0 && seg.typeNumber() != 1) continue;
        // A name index beyond the table has no name to write.
        if (seg.nameIndex < 0 || seg.nameIndex >= kMaxStreetNames) continue;

        int16_t x1 = seg.x1, y1 = seg.y1, x2 = seg.x2, y2 = seg.y2;
        if (!clip_segment(v.x1, v.y1, v.x2, v.y2, x1, y1, x2, y2)) continue;
        world_to_screen(v, x1, y1);
        world_to_screen(v, x2, y2);

        const std::string_view name = p.map.names[seg.nameIndex].view();
        int need = 6 * static_cast<int>(name.size());
        if (tooShort(p, x2 - x1, y2 - y1, need)) continue;

        // Text starts at the first end, so that end is made the left one; nearly vertical segments
        // are then reordered to start at the top. t is unaffected by either swap.
        if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
        const double t = segment_slope(p, i);
        if (std::abs(t) > 45 && y1 > y2) std::swap(x1, x2), std::swap(y1, y2);

        if (place_name(p, x1, y1, t, name)) {
            lastName = seg.nameIndex;
            continue;
        }
        if (escapePressed(p)) return;
        const auto mx = static_cast<int16_t>((x2 - x1) * 0.5 + x1);
        const auto my = static_cast<int16_t>((y2 - y1) * 0.5 + y1);
        // From the middle only half the visible part remains, so the required length doubles: 60
        // pixels become 120.
        need *= 2;
        if (tooShort(p, x2 - x1, y2 - y1, need)) continue;
        if (place_name(p, mx, my, t, name)) lastName = seg.nameIndex;
    }
}

int print_place_names(Program& p) {
    if (escapePressed(p)) return 0;
    int count = 0;
    statusMessage(p, " Generating Place Names - One moment please        [ESC - cancel]");
    // The negative colour selects reverse video in draw_text_sloped.
    p.screen.textColour = -p.settings.placeTokenColour;
    for (int i = 0; i < p.map.placeCount; ++i) {
        if (escapePressed(p)) return count;
        const Place& place = p.map.places[i];
        // Places that draw_places filtered out still have notDrawn at 1 and get no name.
        if (place.notDrawn == 1 || !point_in_view(p.view, place.x, place.y)) continue;
        int16_t x = place.x, y = place.y;
        world_to_screen(p.view, x, y);
        count += place_name(p, x, y, 0, place.name.view());
    }
    return count;
}

}  // namespace tolvane
