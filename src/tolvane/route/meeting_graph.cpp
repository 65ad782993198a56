#include "route/meeting_graph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "display/geometry.h"

namespace tolvane {

namespace {

// Cells a box may cover before its segment is kept apart and tested against
// every other segment.
constexpr int kWideCells = 64;

}  // namespace

bool MeetingGraph::isWide(const Cells& c) { return (c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1) > kWideCells; }

bool MeetingGraph::update(const MapData& map) {
    const int n = map.segmentCount;
    if (builtCount_ == n) {
        uint64_t differs = 0;
        for (int i = 0; i < n; ++i)
            differs |= endsOf(map.segments[static_cast<size_t>(i)]) ^ ends_[static_cast<size_t>(i)];
        if (differs == 0) return false;
    }
    build(map);
    return true;
}

void MeetingGraph::build(const MapData& map) {
    const int n = map.segmentCount;
    builtCount_ = n;
    crossingKept_ = false;
    found_.clear();
    wide_.clear();
    takeBoxes(map);
    if (n > 0) {
        const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(n))), 1, 128);
        fillGrid(side);
        findMeetings(map, side);
    }
    sortIntoLists();
}

// Each box enlarged by one unit: two segments can only meet when their
// boxes come within 2 units of each other on both axes (ends that touch lie
// within 2 units, lines that cross must each reach the other's box enlarged
// by 1), that is when the enlarged boxes overlap.
void MeetingGraph::takeBoxes(const MapData& map) {
    const auto count = static_cast<size_t>(map.segmentCount);
    ends_.resize(count);
    boxes_.resize(count);
    for (auto* v : {&lowX_, &highX_, &lowY_, &highY_}) v->resize(count);
    bounds_ = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (size_t i = 0; i < count; ++i) {
        const StreetSegment& s = map.segments[i];
        ends_[i] = endsOf(s);
        lowX_[i] = std::min(s.x1, s.x2);
        highX_[i] = std::max(s.x1, s.x2);
        lowY_[i] = std::min(s.y1, s.y2);
        highY_[i] = std::max(s.y1, s.y2);
        const Box b{std::min(s.x1, s.x2) - 1, std::min(s.y1, s.y2) - 1, std::max(s.x1, s.x2) + 1,
                    std::max(s.y1, s.y2) + 1};
        boxes_[i] = b;
        bounds_ = {std::min(bounds_.x1, b.x1), std::min(bounds_.y1, b.y1), std::max(bounds_.x2, b.x2),
                   std::max(bounds_.y2, b.y2)};
    }
}

// A uniform grid of side x side cells over the boxes, each segment listed
// in every cell its box covers, in index order; a segment whose box covers
// too many cells is kept apart as wide.
void MeetingGraph::fillGrid(int side) {
    const size_t count = boxes_.size();
    const int32_t cellWidth = (bounds_.x2 - bounds_.x1) / side + 1, cellHeight = (bounds_.y2 - bounds_.y1) / side + 1;
    cells_.resize(count);
    cellStart_.assign(static_cast<size_t>(side * side + 1), 0);
    for (size_t i = 0; i < count; ++i) {
        const Box& b = boxes_[i];
        const Cells c{static_cast<int16_t>((b.x1 - bounds_.x1) / cellWidth),
                      static_cast<int16_t>((b.y1 - bounds_.y1) / cellHeight),
                      static_cast<int16_t>((b.x2 - bounds_.x1) / cellWidth),
                      static_cast<int16_t>((b.y2 - bounds_.y1) / cellHeight)};
        cells_[i] = c;
        if (isWide(c)) continue;
        for (int y = c.y1; y <= c.y2; ++y)
            for (int x = c.x1; x <= c.x2; ++x) ++cellStart_[static_cast<size_t>(y * side + x + 1)];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellItems_.resize(static_cast<size_t>(cellStart_.back()));
    counts_.assign(cellStart_.begin(), cellStart_.end() - 1);  // where each cell fills next
    for (size_t i = 0; i < count; ++i) {
        const Cells& c = cells_[i];
        if (isWide(c)) {
            wide_.push_back(static_cast<int16_t>(i));
            continue;
        }
        for (int y = c.y1; y <= c.y2; ++y)
            for (int x = c.x1; x <= c.x2; ++x)
                cellItems_[static_cast<size_t>(counts_[static_cast<size_t>(y * side + x)]++)] = static_cast<int16_t>(i);
    }
}

void MeetingGraph::near(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<uint8_t> flags) const {
    const int16_t *lowX = lowX_.data(), *highX = highX_.data(), *lowY = lowY_.data(), *highY = highY_.data();
    uint8_t* const out = flags.data();
    const size_t count = lowX_.size();
    for (size_t i = 0; i < count; ++i)
        out[i] =
            static_cast<uint8_t>(((highX[i] >= x1) & (lowX[i] <= x2) & (highY[i] >= y1) & (lowY[i] <= y2)) * kReaches |
                                 ((lowX[i] >= x1) & (highX[i] <= x2) & (lowY[i] >= y1) & (highY[i] <= y2)) * kInside);
}

std::span<const int16_t> MeetingGraph::crossing(const MapData& map, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int16_t rect[4] = {x1, y1, x2, y2};
    if (crossingKept_ && std::equal(rect, rect + 4, crossingRect_)) return crossing_;
    const size_t count = lowX_.size();
    nearFlags_.assign((count + 7) / 8 * 8, 0);
    near(x1, y1, x2, y2, nearFlags_);
    // The flags eight at a time, each segment found written at the list's
    // end and kept there when it crosses: a branch only for those whose
    // boxes reach past the rectangle's borders.
    crossing_.resize(count + 1);
    int16_t* const out = crossing_.data();
    size_t n = 0;
    static_assert(std::endian::native == std::endian::little, "the first of eight flags is the lowest byte");
    for (size_t first = 0; first < count; first += 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, nearFlags_.data() + first, sizeof eight);
        while (eight != 0) {
            const int at = std::countr_zero(eight) / 8;
            const size_t i = first + static_cast<size_t>(at);
            const StreetSegment& s = map.segments[i];
            out[n] = static_cast<int16_t>(i);
            n += (eight >> (8 * at) & kInside) != 0 || segment_meets_rect(x1, y1, x2, y2, s.x1, s.y1, s.x2, s.y2) == 1;
            eight &= ~(uint64_t{0xFF} << (8 * at));
        }
    }
    crossing_.resize(n);
    std::copy(rect, rect + 4, crossingRect_);
    crossingKept_ = true;
    return crossing_;
}

// Every pair whose boxes overlap tested both ways, once.
void MeetingGraph::findMeetings(const MapData& map, int side) {
    const int n = map.segmentCount;
    auto overlap = [&](int a, int b) {
        const Box& p = boxes_[static_cast<size_t>(a)];
        const Box& q = boxes_[static_cast<size_t>(b)];
        return p.x1 <= q.x2 && q.x1 <= p.x2 && p.y1 <= q.y2 && q.y1 <= p.y2;
    };
    auto test = [&](int a, int b) {
        const WorldLine la = lineOf(map.segments[static_cast<size_t>(a)]);
        const WorldLine lb = lineOf(map.segments[static_cast<size_t>(b)]);
        WorldPoint at;
        if (segments_meet(la, lb, at)) found_.push_back({static_cast<int16_t>(a), {static_cast<int16_t>(b), at}});
        if (segments_meet(lb, la, at)) found_.push_back({static_cast<int16_t>(b), {static_cast<int16_t>(a), at}});
    };
    // A pair whose boxes overlap shares every cell that holds the low
    // corner of the overlap, and the first of them is the cell of the later
    // of their first cells on each axis: tested in that cell only.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const size_t cell = static_cast<size_t>(y * side + x);
            const int32_t first = cellStart_[cell], last = cellStart_[cell + 1];
            for (int32_t p = first; p < last; ++p) {
                const int a = cellItems_[static_cast<size_t>(p)];
                const Cells& ca = cells_[static_cast<size_t>(a)];
                for (int32_t q = p + 1; q < last; ++q) {
                    const int b = cellItems_[static_cast<size_t>(q)];
                    const Cells& cb = cells_[static_cast<size_t>(b)];
                    if (overlap(a, b) && std::max(ca.x1, cb.x1) == x && std::max(ca.y1, cb.y1) == y) test(a, b);
                }
            }
        }
    // The wide ones against every segment, each pair of them once.
    for (const int16_t a : wide_)
        for (int j = 0; j < n; ++j) {
            if (j == a || (j < a && std::binary_search(wide_.begin(), wide_.end(), static_cast<int16_t>(j)))) continue;
            if (overlap(a, j)) test(std::min<int>(a, j), std::max<int>(a, j));
        }
}

// Into lists by segment, each in index order: a stable counting sort by the
// segment met, then by the segment meeting it, gives the lists of those
// each segment meets; the same sort of those lists, taken in order, by the
// segment met gives the lists of those meeting each segment.
void MeetingGraph::sortIntoLists() {
    const size_t count = boxes_.size();
    auto countingSort = [&](const std::vector<Found>& from, auto key, std::vector<int32_t>& start, auto&& place) {
        start.assign(count + 1, 0);
        for (const Found& f : from) ++start[static_cast<size_t>(key(f)) + 1];
        for (size_t i = 1; i <= count; ++i) start[i] += start[i - 1];
        counts_.assign(start.begin(), start.end() - 1);
        for (const Found& f : from) place(static_cast<size_t>(counts_[static_cast<size_t>(key(f))]++), f);
    };
    auto met = [](const Found& f) { return f.meeting.segment; };
    auto meeting = [](const Found& f) { return f.from; };
    sorted_.resize(found_.size());
    countingSort(found_, met, metStart_, [&](size_t at, const Found& f) { sorted_[at] = f; });
    meetings_.resize(sorted_.size());
    countingSort(sorted_, meeting, start_, [&](size_t at, const Found& f) {
        meetings_[at] = f.meeting;
        found_[at] = f;
    });
    reverse_.resize(found_.size());
    countingSort(found_, met, reverseStart_, [&](size_t at, const Found& f) { reverse_[at] = {f.from, f.meeting.at}; });
}

}  // namespace tolvane
