// House-number ranges laid along a street: two picked points with their
// numbers give a numbering rate along the marked chain (connectedMark), and
// every segment of the chain, walked out from the first point in both
// directions, gets the numbers at its two ends by inter- or extrapolation.
// Where the two points carry different directions the numbering runs
// through zero between them.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "mapdata/map_data.h"

namespace tolvane {

// Polled during the walks: true when the user asked to stop.
using StopRequested = std::function<bool()>;

// A picked point: the nearest point of its chain segment to the cursor,
// the number (made non-negative) and direction typed for it ("." none).
struct PickedPoint {
    WorldPoint at;
    int segment = -1;
    int32_t number = 0;
    std::string direction = ".";
    bool set = false;
};

// The chain segment nearest to (x, y) (the first on a tie) with its nearest
// point; -1 when no segment is marked.
int nearestChainSegment(const MapData& map, int16_t x, int16_t y, WorldPoint& nearest);

// The first marked segment in index order, other than `excluded`, with an
// end near P, end A tried first; -1 when none.
struct ChainStep {
    int segment = -1;
    bool joinedAtEndA = false;
};
ChainStep nextChainSegment(const MapData& map, WorldPoint p, int excluded);

// Among the marked segments of type 0 or 1 other than `excluded` with an end
// near P, the one passing closest to the target (the first on a tie); -1
// when none. At a fork it takes the branch towards the target.
int nextChainSegmentToward(const MapData& map, WorldPoint p, int excluded, WorldPoint target);

// The distance from point a on segment sa to point b on segment sb along the
// chain; nothing when the chain does not lead there or the user stops.
std::optional<double> chainDistance(const MapData& map, WorldPoint a, int sa, WorldPoint b, int sb,
                                    const StopRequested& stop = {});

// True when segment b is reached by walking the chain out of a's end A.
bool reachesThroughEndA(const MapData& map, int a, int b, const StopRequested& stop = {});

// The numbers and directions of a segment's two ends, computed for its two
// chain positions; nothing when a number does not fit the address record.
struct AddressEnds {
    int32_t addressA = 0;
    std::string directionA;
    int32_t addressB = 0;
    std::string directionB;
    friend bool operator==(const AddressEnds&, const AddressEnds&) = default;
};
struct RangeRule {
    double rate = 0;         // address numbers per world unit along the chain
    int32_t numberAtA = 0;   // the first point's number (its position is 0)
    std::string directionA;  // for numbers of 0 and more
    std::string directionB;  // for negative numbers when it differs from directionA
    std::string opposite;    // for negative numbers otherwise
};
std::optional<AddressEnds> addressEnds(const RangeRule& rule, double positionA, double positionB);

// What laying the ranges came to.
enum class RangeOutcome { TooClose, NoConnection, Laid };

// The callbacks of the save: the opposite direction, asked only when the
// two points' directions do not run through zero; and each segment offered
// with the chain positions of its two ends, true when the user saved it.
struct RangeDialogue {
    std::function<std::string()> askOpposite;
    std::function<bool(int segment, double positionA, double positionB, const RangeRule& rule)> offer;
    StopRequested stop;
};

// Checks and measures the two points, exchanges them when both lie on one
// segment in the wrong order, derives the rule, then offers the first
// point's segment and walks out through its end A and its end B; each walk
// ends at the chain's end or at the first segment declined (the first
// segment declined ends everything), a stop ends the whole save.
RangeOutcome layAddressRanges(const MapData& map, PickedPoint a, PickedPoint b, const RangeDialogue& dialogue);

}  // namespace tolvane
