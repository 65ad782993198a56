// Reading a typed address and placing an address along a segment.
#include "search/address_search.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// No number at all and a number too large for 32 bits give the same empty result, so a caller
// cannot tell them apart. The limit lies between 2147483647, which is read, and 2147483648, which
// is not.
TEST(StreetNumber, ReadsTheLeadingNumberAsItsAbsoluteValue) {
    struct Case {
        const char* typed;
        std::optional<int32_t> number;
    };
    const Case cases[] = {
        {"250", 250},
        {"  42", 42},
        {"-17", 17},
        {"12ab", 12},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"9999999999", std::nullopt},
        {"-999999999", 999999999},
    };
    for (const Case& c : cases) EXPECT_EQ(parseStreetNumber(c.typed), c.number) << c.typed;
}

TEST(StreetNumber, DirectionLosesBlanksAndTurnsUpperCase) {
    EXPECT_EQ(normaliseDirection(" n e"), "NE");
    EXPECT_EQ(normaliseDirection("s"), "S");
    // A direction left blank turns into ".", the same mark the records below carry at ends without
    // a direction, so the two can be compared directly.
    EXPECT_EQ(normaliseDirection(""), ".");
    EXPECT_EQ(normaliseDirection("  "), ".");
}

// Builds a record from its two ends, A first; the zip keeps its default.
AddressRecord record(int32_t a, const char* da, int32_t b, const char* db) {
    AddressRecord r;
    r.addressA = a;
    r.directionA.assign(da);
    r.addressB = b;
    r.directionB.assign(db);
    return r;
}

TEST(AddressLocation, Cases) {
    struct Case {
        const char* what;
        StreetSegment segment;  // x1, x2, y1, y2
        AddressRecord record;
        int32_t number;
        const char* direction;
        std::optional<WorldPoint> at;
    };
    const StreetSegment east{0, 1000, 0, 0, 0, 0};
    // The block is 98 units long and its numbers run from 200 to 298, so one house number is one
    // map unit.
    const StreetSegment block{1000, 1098, 1000, 1000, 0, 0};
    // Opposite directions put the ends on either side of zero: from 100 N to 100 S is 200 numbers,
    // and 50 S is 150 of them from end A, at 750 of 1000. Half a unit less is 749.5, cut to 749.
    // The cut goes towards zero, so y = 0 gives 0 and not -1, while y = 1000 gives 999.
    const Case cases[] = {
        {"100 N to 100 S, 50 S: 3/4 of the way", east, record(100, "N", 100, "S"), 50, "S", WorldPoint{749, 0}},
        {"100 N to 100 S, 50 N: 1/4 of the way", east, record(100, "N", 100, "S"), 50, "N", WorldPoint{249, 0}},
        {"200 to 298, 250", block, record(200, ".", 298, "."), 250, ".", WorldPoint{1049, 999}},
        {"the next block does not hold 250", block, record(300, ".", 398, "."), 250, ".", std::nullopt},
        {"at end A: half a unit short, truncated", block, record(200, ".", 298, "."), 200, ".", WorldPoint{999, 999}},
        {"in range either way round", block, record(298, ".", 200, "."), 298, ".", WorldPoint{999, 999}},
        {"a direction neither end has", block, record(200, ".", 298, "."), 250, "N", std::nullopt},
        {"the default record is never a hit", block, AddressRecord{}, 0, ".", std::nullopt},
        {"equal ends are never a hit", block, record(250, ".", 250, "."), 250, ".", std::nullopt},
        {"stored extremes stay in 64 bits",
         {100, 200, 100, 100, 0, 0},
         record(INT32_MIN, "N", INT32_MIN, "S"),
         0,
         "S",
         std::nullopt},
        {"through zero from the lowest number",
         {100, 200, 100, 100, 0, 0},
         record(INT32_MIN, "N", 5, "S"),
         INT32_MAX,
         "S",
         WorldPoint{99, 99}},
    };
    // A miss must be an empty result, not some point near the segment, so the whole optional is
    // compared.
    for (const Case& c : cases) EXPECT_EQ(addressLocation(c.segment, c.record, c.number, c.direction), c.at) << c.what;
}

}  // namespace
}  // namespace tolvane
