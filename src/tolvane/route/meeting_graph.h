// Which street segments meet which: the graph the autoroute search spreads
// over, found once from the segments' ends and kept while they stay the
// same.
//
// Two segments meet when segments_meet says so, and where it says: the
// test is not symmetric (the meeting point lies on the first segment's
// side, and the test of nearly parallel pieces measures the second's ends
// against the first), so each pair is tested both ways and each way is kept
// on its own. The graph covers every segment of the map whatever its type
// or display, so that nothing but the ends decides whether it still holds;
// a search picks its candidates out of it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "mapdata/map_data.h"

namespace tolvane {

// Segment i meets `segment` at `at` (segments_meet with i first).
struct Meeting {
    int16_t segment = 0;
    WorldPoint at;
};

class MeetingGraph {
public:
    // Brings the graph up to date with the map: built again when the number
    // of segments or any segment's ends differ from those it was built from
    // (a comparison of a few microseconds, so no editor needs to say what it
    // changed). True when it was built again.
    bool update(const MapData& map);
    // The same, with `visit` called on every segment in index order in the
    // pass that compares the ends (it must leave the ends as they are).
    template <class Visit>
    bool update(MapData& map, Visit visit);

    // For every segment, in `flags`: kReaches when its box (its ends'
    // bounds) reaches the rectangle x1..x2, y1..y2 (borders included): it
    // may cross it; with kInside too when the box lies inside: it crosses
    // it; else 0. One comparison of the boxes kept side by side, a few at
    // a time.
    static constexpr uint8_t kReaches = 1, kInside = 2;
    void near(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<uint8_t> flags) const;

    // The segments whose ends cross the rectangle x1..x2, y1..y2 (borders
    // included), in index order: those whose boxes lie inside it and those
    // whose boxes reach it that segment_meets_rect finds crossing it. Kept
    // for the rectangle asked last until the graph is built again, so that
    // marking the rectangle just counted tests nothing twice. The graph is
    // up to date.
    std::span<const int16_t> crossing(const MapData& map, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

    // The segments that segment i meets, in index order.
    std::span<const Meeting> of(int i) const {
        return {meetings_.data() + start_[static_cast<size_t>(i)],
                meetings_.data() + start_[static_cast<size_t>(i) + 1]};
    }
    // The segments that meet segment i (each with i second, at the point
    // segments_meet gives that way), in index order.
    std::span<const Meeting> meeting(int i) const {
        return {reverse_.data() + reverseStart_[static_cast<size_t>(i)],
                reverse_.data() + reverseStart_[static_cast<size_t>(i) + 1]};
    }
    // Every meeting of every segment (each pair that meets both ways twice).
    size_t size() const { return meetings_.size(); }

private:
    // A segment's ends as one word, to compare them at once: x1, x2, y1
    // and y2 lie side by side.
    static uint64_t endsOf(const StreetSegment& s) {
        static_assert(offsetof(StreetSegment, x2) == 2 && offsetof(StreetSegment, y1) == 4 &&
                      offsetof(StreetSegment, y2) == 6);
        uint64_t ends = 0;
        std::memcpy(&ends, &s.x1, sizeof ends);
        return ends;
    }
    void build(const MapData& map);
    // The building's phases: the boxes and ends, the grid of boxes, the
    // pairs tested, the lists by segment both ways.
    void takeBoxes(const MapData& map);
    void fillGrid(int side);
    void findMeetings(const MapData& map, int side);
    void sortIntoLists();

    // The ends the graph was built from, each segment's x1, x2, y1 and y2
    // as one word.
    std::vector<uint64_t> ends_;
    int builtCount_ = -1;
    // Each segment's box: the lowest and highest x and y of its ends.
    std::vector<int16_t> lowX_, highX_, lowY_, highY_;
    // meetings_[start_[i]] .. meetings_[start_[i + 1] - 1]: those of segment i.
    std::vector<int32_t> start_;
    std::vector<Meeting> meetings_;
    // reverse_[reverseStart_[i]] .. : those meeting segment i, each named
    // by the segment meeting it.
    std::vector<int32_t> reverseStart_;
    std::vector<Meeting> reverse_;

    // The building's working store, kept to build again without allocating.
    struct Box {
        int32_t x1, y1, x2, y2;
    };
    struct Found {
        int16_t from;
        Meeting meeting;
    };
    // The first and the last column and row of the grid a box covers.
    struct Cells {
        int16_t x1, y1, x2, y2;
    };
    static bool isWide(const Cells& c);
    std::vector<Box> boxes_;
    Box bounds_{};  // of all boxes
    std::vector<Cells> cells_;
    std::vector<int32_t> cellStart_;
    std::vector<int16_t> cellItems_;
    std::vector<int16_t> wide_;
    std::vector<Found> found_, sorted_;
    // The rectangle crossing() was asked last (none after a build), its
    // segments, and the flags near() gave for it.
    bool crossingKept_ = false;
    int16_t crossingRect_[4] = {};
    std::vector<int16_t> crossing_;
    std::vector<uint8_t> nearFlags_;
    std::vector<int32_t> counts_, metStart_;
};

// Four segments a step, so that the loop's own work is spread over them.
template <class Visit>
bool MeetingGraph::update(MapData& map, Visit visit) {
    const auto n = static_cast<size_t>(map.segmentCount);
    StreetSegment* const segments = map.segments.data();
    if (builtCount_ != map.segmentCount) {
        for (size_t i = 0; i < n; ++i) visit(segments[i]);
        build(map);
        return true;
    }
    uint64_t differs = 0;
    const uint64_t* const ends = ends_.data();
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        differs |= (endsOf(segments[i]) ^ ends[i]) | (endsOf(segments[i + 1]) ^ ends[i + 1]) |
                   (endsOf(segments[i + 2]) ^ ends[i + 2]) | (endsOf(segments[i + 3]) ^ ends[i + 3]);
        for (size_t k = i; k < i + 4; ++k) visit(segments[k]);
    }
    for (; i < n; ++i) {
        differs |= endsOf(segments[i]) ^ ends[i];
        visit(segments[i]);
    }
    if (differs == 0) return false;
    build(map);
    return true;
}

}  // namespace tolvane
