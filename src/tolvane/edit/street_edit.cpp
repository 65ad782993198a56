/*
 * Works on the street tables for the Edit command without drawing anything: it finds segment ends
 * near the cursor, moves them, marks a connected street and reads typed numbers. A SelectedEnds
 * entry holds the end that stays put, and moveSelectedEnd compares it with the segment to know
 * which end to move. The chain marks are kept in the segments themselves, so they can be saved and
 * put back around other work.
 */
#include "edit/street_edit.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "display/geometry.h"
#include "mapdata/int_math.h"

namespace tolvane {

bool SelectedEnds::append(int16_t fixedX, int16_t fixedY, int segment) {
    // selectEndsInBox ignores this result, so ends beyond the capacity are simply left out.
    if (count() >= kCapacity) return false;
    ends[size_t(++last)] = {fixedX, fixedY, static_cast<int16_t>(segment)};
    return true;
}

SelectionBox selectionBox(const MapView& view, AdapterKind adapter) {
    // One percent of the view plus 1, cut to a whole number: a view 2000 wide gives 21, one 50
    // wide gives 1.
    return {static_cast<int16_t>(0.01 * (view.x2 - view.x1) + 1),
            static_cast<int16_t>(0.01 * (view.y2 - view.y1) * viewAspect(adapter) + 1)};
}

void selectEndsInBox(const MapData& map, WorldPoint cursor, SelectionBox box, SelectedEnds& selected) {
    selected.clear();
    const auto x1 = static_cast<int16_t>(cursor.x - box.halfWidth), x2 = static_cast<int16_t>(cursor.x + box.halfWidth);
    const auto y1 = static_cast<int16_t>(cursor.y - box.halfHeight),
               y2 = static_cast<int16_t>(cursor.y + box.halfHeight);
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[size_t(i)];
        if (!s.shown() || !s.onScreen()) continue;
        // With end 1 in the box, end 2 is stored as the fixed one. A segment with both ends inside
        // is entered once, and its end 1 moves.
        if (point_outside_rect(x1, y1, x2, y2, s.x1, s.y1) == 0)
            selected.append(s.x2, s.y2, i);
        else if (point_outside_rect(x1, y1, x2, y2, s.x2, s.y2) == 0)
            selected.append(s.x1, s.y1, i);
    }
}

void selectNearerEnd(const MapData& map, int s, WorldPoint cursor, SelectedEnds& selected) {
    const StreetSegment& seg = map.segments[size_t(s)];
    const double toA = segment_length(cursor.x, cursor.y, seg.x1, seg.y1);
    const double toB = segment_length(cursor.x, cursor.y, seg.x2, seg.y2);
    // On equal distances end A moves. The list is not cleared here.
    if (toA <= toB)
        selected.append(seg.x2, seg.y2, s);
    else
        selected.append(seg.x1, seg.y1, s);
}

void moveSelectedEnd(MapData& map, const SelectedEnd& entry, WorldPoint to) {
    StreetSegment& s = map.segments[size_t(entry.segment)];
    // For a segment (5,5) to (9,9) and an entry (9,9), end 1 does not match, so end 1 moves. The
    // segment must be unchanged since it was selected, or the wrong end may be taken.
    if (s.x1 == entry.x && s.y1 == entry.y) {
        s.x2 = to.x;
        s.y2 = to.y;
    } else {
        s.x1 = to.x;
        s.y1 = to.y;
    }
}

namespace {

// The joined same-named segments from point P on: passes in index order
// until one adds nothing, P moving on with every segment added.
void traceChain(MapData& map, WorldPoint p) {
    // Passes repeat because the next piece may have a lower index: if segment 7 joins P and 3
    // joins 7, the first pass adds 7, the second 3, and the third ends it. Marked segments are
    // skipped, so loops end too.
    for (bool added = true; added;) {
        added = false;
        for (int i = 0; i < map.segmentCount; ++i) {
            StreetSegment& s = map.segments[size_t(i)];
            if (!s.shown() || !s.nameMatchMark() || s.connectedMark()) continue;
            if (near_point(s.x1, s.y1, p.x, p.y)) {
                p = {s.x2, s.y2};
            } else if (near_point(s.x2, s.y2, p.x, p.y)) {
                p = {s.x1, s.y1};
            } else {
                continue;
            }
            s.setConnectedMark(true);
            added = true;
        }
    }
}

}  // namespace

void markStreetChain(MapData& map, int s) {
    const StreetSegment& edited = map.segments[size_t(s)];
    const int16_t nameIndex = edited.nameIndex;
    const std::string name(streetNameOf(map, edited));
    for (int i = 0; i < map.segmentCount; ++i) {
        StreetSegment& seg = map.segments[size_t(i)];
        if (!seg.shown()) continue;
        seg.setConnectedMark(false);
        seg.setNameMatchMark(false);
    }
    for (int i = 0; i < map.segmentCount; ++i) {
        StreetSegment& seg = map.segments[size_t(i)];
        // Types above 1 get no name mark, so a chain does not run through them.
        if (!seg.shown() || seg.typeNumber() > 1) continue;
        // The texts are compared as well because the same name can have several entries, one for
        // each inserted street.
        if (seg.nameIndex == nameIndex || streetNameOf(map, seg) == name) seg.setNameMatchMark(true);
    }
    StreetSegment& start = map.segments[size_t(s)];
    // Marked before tracing, so that the trace cannot take the start itself and turn back through
    // it.
    start.setConnectedMark(true);
    traceChain(map, {start.x2, start.y2});
    start.setConnectedMark(true);
    traceChain(map, {start.x1, start.y1});
}

ChainMarks saveChainMarks(const MapData& map) {
    ChainMarks marks(size_t(map.segmentCount));
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[size_t(i)];
        // Marks go by segment index, so no segment may be deleted before they are restored.
        marks[size_t(i)] = s.shown() && s.connectedMark();
    }
    return marks;
}

void restoreChainMarks(MapData& map, const ChainMarks& marks) {
    for (int i = 0; i < map.segmentCount && size_t(i) < marks.size(); ++i) {
        StreetSegment& s = map.segments[size_t(i)];
        if (s.shown()) s.setConnectedMark(marks[size_t(i)]);
    }
}

template <size_t N>
std::optional<std::array<int16_t, N>> parseWorldNumbers(std::string_view text) {
    std::string spaced(text);
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::array<int16_t, N> numbers{};
    const char* at = spaced.c_str();
    for (size_t k = 0; k < N; ++k) {
        double value = 0;
        int used = 0;
        // %n is not counted in the result, hence the test for 1. For "12,34" the first read uses 2
        // characters and the second starts at the blank that replaced the comma. Text after the
        // last number is ignored.
        if (std::sscanf(at, " %lf%n", &value, &used) != 1) return std::nullopt;
        // NaN fails both tests and is refused with the rest.
        if (!(value >= 0 && value <= kWorldMax)) return std::nullopt;
        // The range is tested before this cast, which drops fractions: 12.9 becomes 12.
        numbers[k] = static_cast<int16_t>(value);
        at += used;
    }
    return numbers;
}
// The template body is only in this file, so each size used elsewhere needs its line here.
template std::optional<std::array<int16_t, 2>> parseWorldNumbers<2>(std::string_view);
template std::optional<std::array<int16_t, 4>> parseWorldNumbers<4>(std::string_view);

std::optional<StreetType> parseEditedStreetType(std::string_view text) {
    const long number = typedStreetTypeNumber(text);
    if (number < 0 || number > kWorldMax) return std::nullopt;
    return streetTypeFromNumber(number, text);
}

}  // namespace tolvane
