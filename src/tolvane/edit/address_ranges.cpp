/*
 * Works out house numbers along a chain of marked street segments from two numbered points. The
 * distance between the points along the chain gives a rate, and each segment end has a signed
 * position measured from the first point, from which its number follows. The chain is not stored
 * as a list: each step searches the segment table for a marked segment with an end near the
 * current point. The map is only read here; questions, storing and stopping go through the
 * callbacks in RangeDialogue.
 */
#include "edit/address_ranges.h"

#include <cmath>
#include <cstdlib>

#include "display/geometry.h"

namespace tolvane {

namespace {

bool marked(const StreetSegment& s) { return s.shown() && s.connectedMark(); }

WorldPoint endA(const StreetSegment& s) { return {s.x1, s.y1}; }
WorldPoint endB(const StreetSegment& s) { return {s.x2, s.y2}; }

double distance(WorldPoint p, WorldPoint q) { return segment_length(p.x, p.y, q.x, q.y); }

bool near(WorldPoint p, WorldPoint q) { return near_point(p.x, p.y, q.x, q.y); }

double lengthOf(const StreetSegment& s) { return segment_length(s.x1, s.y1, s.x2, s.y2); }

// An empty callback, the default argument of the walks, means no stop; calling it untested would
// throw.
bool stopped(const StopRequested& stop) { return stop && stop(); }

bool hasDirection(const std::string& direction) { return !direction.empty() && direction[0] != '.'; }

// A walk that follows the chain without ever reaching its goal goes round
// a loop of the street: after twice as many steps as the chain has
// segments it is given up, the user's stop key being no part of a test.
int stepLimit(const MapData& map) {
    // A chain of 5 segments allows 12 steps.
    int count = 0;
    for (int i = 0; i < map.segmentCount; ++i) count += marked(map.segments[size_t(i)]) ? 1 : 0;
    return 2 * count + 2;
}

}  // namespace

int nearestChainSegment(const MapData& map, int16_t x, int16_t y, WorldPoint& nearest) {
    int best = -1;
    double bestDistance = 1e30;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[size_t(i)];
        if (!marked(s)) continue;
        int16_t nx = 0, ny = 0;
        const double d = point_segment_distance(x, y, s.x1, s.y1, s.x2, s.y2, nx, ny);
        // The caller's point is written only together with best, so it stays untouched when the
        // result is -1.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            nearest = {nx, ny};
        }
    }
    return best;
}

ChainStep nextChainSegment(const MapData& map, WorldPoint p, int excluded) {
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[size_t(i)];
        if (i == excluded || !marked(s)) continue;
        // The end that matched is returned as well, because the caller leaves the segment by the
        // opposite one.
        if (near(endA(s), p)) return {i, true};
        if (near(endB(s), p)) return {i, false};
    }
    return {};
}

int nextChainSegmentToward(const MapData& map, WorldPoint p, int excluded, WorldPoint target) {
    int best = -1;
    double bestDistance = 1e20;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[size_t(i)];
        // Unlike nextChainSegment, this also leaves out types above 1. It looks one segment ahead
        // and does not go back on a choice.
        if (i == excluded || !marked(s) || s.typeNumber() > 1) continue;
        if (!near(endA(s), p) && !near(endB(s), p)) continue;
        int16_t nx = 0, ny = 0;
        const double d = point_segment_distance(target.x, target.y, s.x1, s.y1, s.x2, s.y2, nx, ny);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::optional<double> chainDistance(const MapData& map, WorldPoint a, int sa, WorldPoint b, int sb,
                                    const StopRequested& stop) {
    double d = 0;
    int cur = sa;
    WorldPoint p = a;
    if (sa != sb) {
        const StreetSegment& first = map.segments[size_t(sa)];
        // The walk leaves the first segment by the end nearer to b in a straight line, and end B
        // on a tie.
        const WorldPoint e = distance(endA(first), b) < distance(endB(first), b) ? endA(first) : endB(first);
        d = distance(a, e);
        p = e;
        cur = nextChainSegmentToward(map, p, sa, b);
        if (cur < 0) return std::nullopt;
    }
    // At the start of each pass d is the distance from a to p, and p is where cur is entered. The
    // goal is tested before a full length is added, so the last segment counts only up to b: 30 to
    // the exit, 100 across and 20 into the last make 150. With sa equal to sb the first pass
    // returns the direct distance.
    for (int steps = stepLimit(map); steps > 0; --steps) {
        if (stopped(stop)) return std::nullopt;
        if (cur == sb) return d + distance(p, b);
        const StreetSegment& s = map.segments[size_t(cur)];
        d += lengthOf(s);
        p = near(endA(s), p) ? endB(s) : endA(s);
        cur = nextChainSegmentToward(map, p, cur, b);
        if (cur < 0) return std::nullopt;
    }
    return std::nullopt;
}

bool reachesThroughEndA(const MapData& map, int a, int b, const StopRequested& stop) {
    // On one segment the answer is no, which fits the exchange in layAddressRanges: b then lies
    // towards end B.
    if (a == b) return false;
    const WorldPoint p0 = endA(map.segments[size_t(a)]);
    ChainStep cur = nextChainSegment(map, p0, a);
    if (cur.segment == b) return true;
    for (int steps = stepLimit(map); cur.segment >= 0 && steps > 0; --steps) {
        const StreetSegment& s = map.segments[size_t(cur.segment)];
        const WorldPoint p = cur.joinedAtEndA ? endB(s) : endA(s);
        if (p == p0 || cur.segment == b) return true;
        cur = nextChainSegment(map, p, cur.segment);
        if (stopped(stop)) break;
    }
    return false;
}

std::optional<AddressEnds> addressEnds(const RangeRule& rule, double positionA, double positionB) {
    // Numbers far along a street at a steep rate leave the record's range:
    // those are refused rather than wrapped.
    auto number = [&](double position) -> std::optional<int64_t> {
        // With numberAtA = 100 and rate = 0.5, position -300 gives -50, stored as 50 with the
        // direction for negative numbers.
        const double v = std::trunc(rule.rate * position + rule.numberAtA);
        // Written as a negated test so that NaN is refused too. The limit is the same on both
        // sides, so the absolute value fits 32 bits.
        if (!(std::fabs(v) <= 2147483647.0)) return std::nullopt;
        return static_cast<int64_t>(v);
    };
    const std::optional<int64_t> vA = number(positionA), vB = number(positionB);
    if (!vA || !vB) return std::nullopt;
    auto direction = [&](int64_t v) {
        if (v >= 0) return rule.directionA;
        return rule.directionA != rule.directionB ? rule.directionB : rule.opposite;
    };
    return AddressEnds{static_cast<int32_t>(std::llabs(*vA)), direction(*vA), static_cast<int32_t>(std::llabs(*vB)),
                       direction(*vB)};
}

RangeOutcome layAddressRanges(const MapData& map, PickedPoint a, PickedPoint b, const RangeDialogue& dialogue) {
    // The rate is divided by the distance, so points that nearly coincide are turned away first.
    if (near(a.at, b.at)) return RangeOutcome::TooClose;
    const std::optional<double> dist = chainDistance(map, a.at, a.segment, b.at, b.segment, dialogue.stop);
    if (!dist) return RangeOutcome::NoConnection;
    if (a.segment == b.segment) {
        const WorldPoint start = endA(map.segments[size_t(a.segment)]);
        // After the exchange a is the point nearer end A. The distance already measured stays
        // valid, as it is the same both ways on one segment.
        if (distance(a.at, start) > distance(b.at, start)) std::swap(a, b);
    }
    const StreetSegment& first = map.segments[size_t(a.segment)];
    const double dA1 = distance(a.at, endA(first)), dA2 = distance(a.at, endB(first));

    RangeRule rule;
    rule.numberAtA = a.number;
    rule.directionA = a.direction;
    rule.directionB = b.direction;
    rule.opposite = ".";
    // Take 100 W and 300 E, 800 apart: b counts as -300, the rate is -400 / 800 = -0.5, and the
    // numbers reach 0 at position 200 and carry E beyond it. The opposite direction is not needed
    // then, because the two directions differ.
    const bool throughZero = a.direction != b.direction && hasDirection(a.direction) && hasDirection(b.direction);
    int64_t numberB = b.number;
    if (throughZero)
        numberB = -numberB;
    else
        rule.opposite = dialogue.askOpposite();
    rule.rate = static_cast<double>(numberB - a.number) / *dist;

    const bool growsThroughA = reachesThroughEndA(map, a.segment, b.segment, dialogue.stop);
    // Positions grow towards b. With a 30 from end A and 70 from end B, and b beyond end B, the
    // ends lie at -30 and 70.
    const double atEndA = growsThroughA ? dA1 : -dA1, atEndB = growsThroughA ? -dA2 : dA2;
    if (!dialogue.offer(a.segment, atEndA, atEndB, rule)) return RangeOutcome::Laid;

    // One walk out of the first segment; false when the user stopped.
    auto walk = [&](WorldPoint p, double position, int cur, bool grows) {
        for (;;) {
            const ChainStep next = nextChainSegment(map, p, cur);
            if (next.segment < 0) return true;
            const StreetSegment& s = map.segments[size_t(next.segment)];
            const double far = grows ? position + lengthOf(s) : position - lengthOf(s);
            // offer expects end A's position first, so the near and far positions change places
            // when the segment was entered at end B.
            const bool saved = next.joinedAtEndA ? dialogue.offer(next.segment, position, far, rule)
                                                 : dialogue.offer(next.segment, far, position, rule);
            // A declined segment ends this walk only; true lets the walk from the other end still
            // take place.
            if (!saved) return true;
            position = far;
            p = next.joinedAtEndA ? endB(s) : endA(s);
            cur = next.segment;
            if (stopped(dialogue.stop)) return false;
        }
    };
    // The two walks run in opposite senses: from the ends at -30 and 70, a next segment of length
    // 50 reaches -80 on one side and 120 on the other.
    if (walk(endA(first), atEndA, a.segment, growsThroughA)) walk(endB(first), atEndB, a.segment, !growsThroughA);
    return RangeOutcome::Laid;
}

}  // namespace tolvane
