/*
 * Turns the cursor position into the place or street segment beneath it and formats what is known
 * about that item. Both lookups first narrow the candidates to a small square around the cursor,
 * scaled to the window's height, and then let the smallest distance decide. The street lookup also
 * leaves its candidates marked in the map. The house number in the street line comes from taking
 * the segment's point nearest the cursor and interpolating between the numbers at its two ends.
 */
#include "search/identify.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "display/geometry.h"
#include "display/primitives.h"
#include "display/video_layer.h"
#include "mapdata/format_text.h"
#include "route/route.h"

namespace tolvane {

namespace {

// A world coordinate moved by d, held to the 16-bit range.
int16_t offset16(int16_t v, int d) { return static_cast<int16_t>(std::clamp(v + d, INT16_MIN, INT16_MAX)); }

}  // namespace

int place_under_cursor(const MapData& map, const MapView& view) {
    // The product is truncated: a height of 1040 gives 20, and one below 50 gives 0, which the
    // next line raises to 1 so that the square keeps some width.
    int e = static_cast<int>(0.02 * (view.y2 - view.y1));
    if (e == 0) e = 1;
    const int cx = view.cursor.x, cy = view.cursor.y;
    double best = 9999999.999999998;
    int found = -1;
    for (int i = 0; i < map.placeCount; ++i) {
        const Place& place = map.places[static_cast<size_t>(i)];
        if (place.notDrawn != 0) continue;
        if (place.x < cx - e || place.x > cx + e || place.y < cy - e || place.y > cy + e) continue;
        const double miles = legMiles(map, place.x, place.y, view.cursor.x, view.cursor.y);
        // The strict comparison keeps the earlier place when two are equally far.
        if (miles < best) {
            best = miles;
            found = i;
        }
    }
    return found;
}

int street_on_screen_under_cursor(MapData& map, const MapView& view) {
    const int e = std::max(2, std::abs(view.y2 - view.y1) / 64);
    const int16_t cx = view.cursor.x, cy = view.cursor.y;
    // The corners are clamped, not wrapped: a cursor at 32760 with e = 20 gets 32767 as its right
    // edge. Wrapping would turn the rectangle inside out near the limits of the map.
    const int16_t xmin = offset16(cx, -e), ymin = offset16(cy, -e), xmax = offset16(cx, e), ymax = offset16(cy, e);
    int marked = 0, last = -1;
    for (int i = 0; i < map.segmentCount; ++i) {
        StreetSegment& s = map.segments[static_cast<size_t>(i)];
        if (!s.shown()) continue;
        // Clearing comes before the test, so marks from an earlier search do not survive on shown
        // segments. Hidden segments are skipped before this and may keep an old mark, which is why
        // the second pass tests shown() again.
        s.setSearchMark(false);
        if (s.onScreen() && segment_meets_rect(xmin, ymin, xmax, ymax, s.x1, s.y1, s.x2, s.y2)) {
            s.setSearchMark(true);
            ++marked;
            last = i;
        }
    }
    // last is still -1 when nothing was marked and is the only candidate when one was, so no
    // distances are needed in either case.
    if (marked <= 1) return last;
    double best = 1e20;
    int found = -1;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[static_cast<size_t>(i)];
        if (!s.shown() || !s.searchMark()) continue;
        int16_t nx, ny;
        const double d = point_segment_distance(cx, cy, s.x1, s.y1, s.x2, s.y2, nx, ny);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

void name_label(Screen& screen, const MapView& view, WorldPoint cursor, std::string_view name, int colour) {
    int16_t sx = cursor.x, sy = cursor.y;
    world_to_screen(view, sx, sy);
    const int charWidth = screen.ega() ? 8 : 4;
    const MapArea& area = screen.mapArea;
    const int left = std::max<int>(sx, area.left);
    // With 8-pixel characters a six-letter name at screen x 100 has its strip end at 148, or at
    // the edge of the map area if that comes first.
    const int right = std::min<int>(sx + charWidth * static_cast<int>(name.size()), area.right);
    if (left <= right) {
        const int top = std::max(sy - 4, area.top), bottom = std::min(sy + 3, area.bottom);
        for (int y = top; y <= bottom; ++y) fill_span(screen, left, right, y, 0);
    }
    // The colour reaches the text drawing through screen.textColour, so the old value is kept for
    // the code that runs afterwards.
    const int saved = screen.textColour;
    screen.textColour = colour;
    draw_text_sloped(screen, sx, static_cast<int16_t>(sy - 4), name, 0, 1, 1);
    screen.textColour = saved;
}

std::string placeIdentityMenu(const Place& place) {
    return formatText("X,Y: %-d %-d  Type:%-s  Name: %-s    |Text |ESC ", place.x, place.y, place.type.c_str(),
                      place.name.c_str());
}

// The sign of the interpolated value carries the side of the street. With 100 N at end A and 100 S
// at end B the range is 100 to -100; three quarters of the way along the value is -50, which is
// reported as 50 S. With equal directions, 100 to 200 gives 150 halfway.
ApproximateAddress approximateAddress(const StreetSegment& s, const AddressRecord& record, WorldPoint cursor) {
    const double a = record.addressA;
    double b = record.addressB;
    if (record.directionA.view() != record.directionB.view()) b = -b;
    int16_t fx, fy;
    point_segment_distance(cursor.x, cursor.y, s.x1, s.y1, s.x2, s.y2, fx, fy);
    const double total = segment_length(s.x1, s.y1, s.x2, s.y2);
    // part runs from end A to the point nearest the cursor, so part / total is the share of the
    // range already covered.
    const double part = segment_length(s.x1, s.y1, fx, fy);
    // A zero-length segment keeps end A's number.
    const long long value = total == 0 ? record.addressA : trunc32((b - a) / total * part + a);
    ApproximateAddress result;
    result.number = std::llabs(value);
    // A value of exactly 0 counts as end A's side.
    result.direction = (value < 0 ? record.directionB : record.directionA).str();
    if (result.direction == ".") result.direction.clear();
    return result;
}

std::string streetIdentityLine(const MapData& map, int segment, const AddressRecord& record, WorldPoint cursor) {
    const StreetSegment& s = map.segments[static_cast<size_t>(segment)];
    const std::string name(streetNameOf(map, s));
    // One number other than 0 is enough for an address; 0 at both ends means there is none. A zip
    // code of "." likewise stands for none, and either item alone still selects the address form
    // of the line.
    const bool hasAddress = record.addressA != 0 || record.addressB != 0;
    const bool hasZip = record.zip.view() != ".";
    std::string line;
    if (hasAddress || hasZip) {
        std::string address = "(none)";
        if (hasAddress) {
            const ApproximateAddress at = approximateAddress(s, record, cursor);
            address = formatText("(approx.) %-lld %-s  %-s", at.number, at.direction.c_str(), name.c_str());
        }
        const std::string zip = hasZip ? record.zip.str() : "(none)";
        line = formatText("Address: %s   Zip: %s", address.c_str(), zip.c_str());
    } else {
        const std::string type = formatStreetType(s.typeNumber(), s.letterClass());
        line =
            formatText("X,Y: %-d %-d %-d %-d  Type:%-s  Name: %-s", s.x1, s.y1, s.x2, s.y2, type.c_str(), name.c_str());
    }
    if (line.size() > 79) line.resize(79);
    return line;
}

}  // namespace tolvane
