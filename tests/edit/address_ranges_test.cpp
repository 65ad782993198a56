// Address ranges laid along a marked street on small ASCII maps: the
// distance along the street, the numbering through zero, the picked points
// exchanged, the opposite direction, and the walks that stop where the
// user declines a segment.
#include "edit/address_ranges.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "edit/street_edit.h"
#include "support/ascii_map.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::AsciiMap;
using test::ProgramFixture;

PickedPoint picked(int x, int y, int segment, int32_t number, const char* direction) {
    return {{int16_t(x), int16_t(y)}, segment, number, direction, true};
}

// The save played against a list of answers: each segment offered takes
// the next answer (`rest` when the list runs out); what would be stored.
struct Save {
    std::vector<bool> answers;
    bool rest = true;
    std::string opposite = ".";
    bool oppositeAsked = false;
    std::vector<int> offered;
    std::map<int, AddressEnds> stored;  // the last numbers each segment got

    RangeOutcome run(const MapData& map, const PickedPoint& a, const PickedPoint& b) {
        RangeDialogue d;
        d.askOpposite = [&] {
            oppositeAsked = true;
            return opposite;
        };
        d.offer = [&](int s, double pA, double pB, const RangeRule& rule) {
            const bool yes = offered.size() >= answers.size() ? rest : bool(answers[offered.size()]);
            offered.push_back(s);
            if (yes) stored[s] = *addressEnds(rule, pA, pB);
            return yes;
        };
        return layAddressRanges(map, a, b, d);
    }
};

// One straight segment from x 10000 to 11000.
struct OneSegment : ProgramFixture {
    OneSegment() {
        AsciiMap m("a---------b");
        m.street("ab", "Long St");
        m.load(*this);
        markStreetChain(map, 0);
    }
};

TEST(AddressRanges, OneSegmentBetweenTwoPoints) {
    struct Case {
        const char* name;
        PickedPoint a, b;
        const char* opposite;
        AddressEnds ends;
        bool oppositeAsked;
    };
    const Case cases[] = {
        {"in order",
         picked(10100, 10000, 0, 100, "."),
         picked(10600, 10000, 0, 600, "."),
         "",
         {0, ".", 1000, "."},
         true},
        {"exchanged",
         picked(10600, 10000, 0, 600, "."),
         picked(10100, 10000, 0, 100, "."),
         "",
         {0, ".", 1000, "."},
         true},
        {"through zero",
         picked(10100, 10000, 0, 200, "N"),
         picked(10600, 10000, 0, 300, "S"),
         "",
         {300, "N", 700, "S"},
         false},
        {"opposite typed for the same direction",
         picked(10300, 10000, 0, 100, "N"),
         picked(10800, 10000, 0, 600, "N"),
         "S",
         {200, "S", 800, "N"},
         true},
        {"a direction and none: B's",
         picked(10300, 10000, 0, 100, "N"),
         picked(10800, 10000, 0, 600, "."),
         "S",
         {200, ".", 800, "N"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneSegment f;
        Save save;
        save.opposite = c.opposite;
        EXPECT_EQ(save.run(f.map, c.a, c.b), RangeOutcome::Laid);
        EXPECT_EQ(save.oppositeAsked, c.oppositeAsked);
        EXPECT_EQ(save.offered, std::vector<int>{0});
        ASSERT_EQ(save.stored.count(0), 1u);
        EXPECT_EQ(save.stored[0], c.ends);
    }
}

TEST(AddressRanges, ThroughZeroAlongAStreetOfThreeSegments) {
    // 200 N at 100 units along a-b, 300 S 500 units on: the rate is -1 per
    // unit, zero lies 200 units from A, the ends beyond it are south.
    ProgramFixture f;
    AsciiMap m("a---b---c---d");
    m.street("abcd", "Base Rd");
    m.load(f);
    markStreetChain(f.map, 0);
    Save save;
    EXPECT_EQ(save.run(f.map, picked(10100, 10000, 0, 200, "N"), picked(10600, 10000, 1, 300, "S")),
              RangeOutcome::Laid);
    EXPECT_EQ(save.offered, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(save.stored[0], (AddressEnds{300, "N", 100, "S"}));
    EXPECT_EQ(save.stored[1], (AddressEnds{100, "S", 500, "S"}));
    EXPECT_EQ(save.stored[2], (AddressEnds{500, "S", 900, "S"}));
}

TEST(AddressRanges, EachWalkEndsAtTheFirstSegmentDeclined) {
    // A and B on b-c; the walk out through b offers a-b, then z-a; the walk
    // out through c offers c-d.
    struct Case {
        const char* name;
        std::vector<bool> answers;
        std::vector<int> offered;
        std::vector<int> stored;
    };
    const Case cases[] = {
        {"all saved", {}, {1, 0, 3, 2}, {0, 1, 2, 3}},
        {"a-b declined", {true, false}, {1, 0, 2}, {1, 2}},
        {"the picked segment declined", {false}, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture f;
        AsciiMap m("z---a---b---c---d");
        m.street("abcd", "Mill Ln").street("za", "Mill Ln");
        m.load(f);
        markStreetChain(f.map, 1);
        Save save;
        save.answers = c.answers;
        EXPECT_EQ(save.run(f.map, picked(10900, 10000, 1, 100, "."), picked(11100, 10000, 1, 300, ".")),
                  RangeOutcome::Laid);
        EXPECT_EQ(save.offered, c.offered);
        std::vector<int> stored;
        for (const auto& [s, ends] : save.stored) stored.push_back(s);
        EXPECT_EQ(stored, c.stored);
    }
}

TEST(AddressRanges, ALoopStreetIsOfferedAgainWithGrowingNumbers) {
    ProgramFixture f;
    AsciiMap m(R"(
        a---b
        |   |
        d---c
    )");
    m.street("abcda", "Ring Rd");
    m.load(f);
    markStreetChain(f.map, 0);
    Save save;
    save.answers = {true, true, true, true, true};
    save.rest = false;
    EXPECT_EQ(save.run(f.map, picked(10100, 10000, 0, 100, "."), picked(10300, 10000, 0, 300, ".")),
              RangeOutcome::Laid);
    // Out of a: d-a, c-d, b-c, a-b again, d-a declined; out of b: b-c declined.
    EXPECT_EQ(save.offered, (std::vector<int>{0, 3, 2, 1, 0, 3, 1}));
    EXPECT_EQ(save.stored[3], (AddressEnds{200, ".", 0, "."}));
    EXPECT_EQ(save.stored[1], (AddressEnds{800, ".", 600, "."}));
    EXPECT_EQ(save.stored[0], (AddressEnds{1200, ".", 800, "."}));  // the second time round
}

TEST(AddressRanges, RefusedPairs) {
    ProgramFixture f;
    AsciiMap m("a---b   c---d");
    m.street("ab", "Gap St").street("cd", "Gap St");
    m.load(f);
    markStreetChain(f.map, 0);
    Save save;
    EXPECT_EQ(save.run(f.map, picked(10100, 10000, 0, 1, "."), picked(10102, 10002, 0, 2, ".")),
              RangeOutcome::TooClose);
    EXPECT_EQ(save.run(f.map, picked(10100, 10000, 0, 1, "."), picked(10900, 10000, 1, 2, ".")),
              RangeOutcome::NoConnection);
    EXPECT_TRUE(save.offered.empty());
}

TEST(AddressRanges, NumbersBeyondTheRecordAreRefused) {
    RangeRule rule;
    rule.rate = 1e6;
    rule.numberAtA = 2000000000;
    rule.directionA = rule.directionB = rule.opposite = ".";
    EXPECT_EQ(addressEnds(rule, -2000, 147), (AddressEnds{0, ".", 2147000000, "."}));
    EXPECT_EQ(addressEnds(rule, 0, 148), std::nullopt);
    EXPECT_EQ(addressEnds(rule, -4148, 0), std::nullopt);
}

TEST(AddressRanges, DistanceFollowsTheBranchTowardsTheTarget) {
    // From b the street forks to c and to d; B lies on b-d.
    ProgramFixture f;
    AsciiMap m(R"(
        a---b---c
            |
            d
    )");
    m.street("ab", "Fork Rd").street("bc", "Fork Rd").street("bd", "Fork Rd");
    m.load(f);
    for (int i = 0; i < 3; ++i) f.map.segments[size_t(i)].setConnectedMark(true);
    const std::optional<double> d = chainDistance(f.map, {10100, 10000}, 0, {10400, 10100}, 2);
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(*d, 300 + 100);
    EXPECT_TRUE(reachesThroughEndA(f.map, 1, 0));   // b-c's end A is b, where a-b joins
    EXPECT_FALSE(reachesThroughEndA(f.map, 0, 1));  // a-b's end A leads nowhere
}

}  // namespace
}  // namespace tolvane
