// The data side of Edit on small ASCII maps: the connected street a name
// or zip change is carried along, the ends Select finds in its box, and
// the numbers and types typed into the dialogues.
#include "edit/street_edit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/ascii_map.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::AsciiMap;
using test::ProgramFixture;

// Main St runs a-b-c-d as side streets and a highway piece, then dotted
// from d to e and on from e to f; another Main St lies apart (h-i); Oak
// Ave crosses at b.
AsciiMap mainStreet() {
    AsciiMap m(R"(
        a---b---c---d---e---f
            |
            g     h---i
    )");
    m.street("abc", "Main St");      // 0 a-b, 1 b-c
    m.street("cd", "Main St", "0");  // 2
    m.street("de", "Main St", "2");  // 3 dotted
    m.street("ef", "Main St");       // 4
    m.street("hi", "Main St");       // 5 apart
    m.street("bg", "Oak Ave");       // 6
    return m;
}

std::set<int> chainOf(const MapData& map) {
    std::set<int> chain;
    for (int i = 0; i < map.segmentCount; ++i)
        if (map.segments[size_t(i)].connectedMark()) chain.insert(i);
    return chain;
}

TEST(StreetChain, FollowsJoinedSegmentsOfTheNameAndTypesZeroAndOne) {
    struct Case {
        const char* from;
        std::set<int> chain;
    };
    const Case cases[] = {
        {"ab", {0, 1, 2}},        // through the highway piece, not into the dotted one
        {"cd", {0, 1, 2}},        // both ways from the middle
        {"de", {0, 1, 2, 3, 4}},  // the dotted piece itself reaches both sides
        {"hi", {5}},              // the same name apart is a street of its own
        {"bg", {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ProgramFixture f;
        const AsciiMap m = mainStreet();
        m.load(f);
        markStreetChain(f.map, m.segment(c.from));
        EXPECT_EQ(chainOf(f.map), c.chain);
    }
}

TEST(StreetChain, FollowsOneBranchFromEachEndOfAFork) {
    // From b the street forks to c and to d; segment b-c comes first.
    ProgramFixture f;
    AsciiMap m(R"(
        a---b---c
            |
            d
    )");
    m.street("ab", "Elm St").street("bc", "Elm St").street("bd", "Elm St");
    m.load(f);
    markStreetChain(f.map, m.segment("ab"));
    EXPECT_EQ(chainOf(f.map), (std::set<int>{0, 1}));
    // A name typed again as a new entry is the same street.
    f.map.segments[size_t(m.segment("bc"))].nameIndex = f.name("Other");
    f.map.names[size_t(f.map.nameCount++)].assign("Elm St");
    f.map.segments[size_t(m.segment("bd"))].nameIndex = static_cast<int16_t>(f.map.nameCount - 1);
    markStreetChain(f.map, m.segment("ab"));
    EXPECT_EQ(chainOf(f.map), (std::set<int>{0, 2}));
}

TEST(StreetChain, MarksSurviveOtherCommandsThroughTheCopy) {
    ProgramFixture f;
    const AsciiMap m = mainStreet();
    m.load(f);
    markStreetChain(f.map, 0);
    const ChainMarks kept = saveChainMarks(f.map);
    markStreetChain(f.map, 6);
    restoreChainMarks(f.map, kept);
    EXPECT_EQ(chainOf(f.map), (std::set<int>{0, 1, 2}));
}

TEST(SelectedEnds, TheBoxTakesAtMostTenEndsInIndexOrder) {
    // Twelve segments from the node at (10000, 10000), all drawn; two more
    // whose end B lies in the box; one not drawn.
    ProgramFixture f;
    for (int k = 0; k < 12; ++k) f.segment(10000, 10000, 11000 + 10 * k, 12000, 1);
    f.segment(9000, 9000, 10001, 9999, 1);
    for (int i = 0; i < f.map.segmentCount; ++i) f.map.segments[size_t(i)].flags |= 0x1080;
    SelectedEnds selected;
    selectEndsInBox(f.map, {10000, 10000}, {20, 20}, selected);
    ASSERT_EQ(selected.count(), 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(selected.ends[size_t(k)], (SelectedEnd{int16_t(11000 + 10 * k), 12000, int16_t(k)}));

    ProgramFixture g;
    g.segment(9000, 9000, 10020, 10020, 1);    // end B on the box's corner: in
    g.segment(10021, 10000, 12000, 12000, 1);  // just outside
    g.segment(10000, 10000, 12000, 12000, 1);  // not drawn
    g.map.segments[0].flags |= 0x1080;
    g.map.segments[1].flags |= 0x1080;
    g.map.segments[2].flags |= 0x0080;
    selectEndsInBox(g.map, {10000, 10000}, {20, 20}, selected);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.ends[0], (SelectedEnd{9000, 9000, 0}));
}

TEST(SelectedEnds, TheNearerEndMovesAndEndAOnATie) {
    struct Case {
        WorldPoint cursor;
        SelectedEnd fixed;
    };
    const Case cases[] = {
        {{10100, 10000}, {11000, 10000, 0}},  // nearer end A: end B stays
        {{10900, 10000}, {10000, 10000, 0}},
        {{10500, 10300}, {11000, 10000, 0}},  // halfway: end A moves
    };
    for (const Case& c : cases) {
        ProgramFixture f;
        f.segment(10000, 10000, 11000, 10000, 1);
        SelectedEnds selected;
        selectNearerEnd(f.map, 0, c.cursor, selected);
        ASSERT_EQ(selected.count(), 1);
        EXPECT_EQ(selected.ends[0], c.fixed);
        moveSelectedEnd(f.map, selected.ends[0], {12345, 6789});
        const StreetSegment& s = f.map.segments[0];
        if (c.fixed.x == 11000)
            EXPECT_EQ((std::vector<int>{s.x1, s.y1, s.x2, s.y2}), (std::vector<int>{12345, 6789, 11000, 10000}));
        else
            EXPECT_EQ((std::vector<int>{s.x1, s.y1, s.x2, s.y2}), (std::vector<int>{10000, 10000, 12345, 6789}));
    }
}

TEST(TypedValues, CoordinatesAreFourNumbersInRange) {
    using Four = std::array<int16_t, 4>;
    struct Case {
        const char* typed;
        std::optional<Four> read;
    };
    const Case cases[] = {
        {"100 200 300 400", Four{100, 200, 300, 400}},
        {"100,200,300.9,32000", Four{100, 200, 300, 32000}},
        {"0 0 0 0", Four{0, 0, 0, 0}},
        {"100 200", std::nullopt},  // fewer numbers than asked for
        {"1 2 3 x", std::nullopt},
        {"1 2 3 32000.5", std::nullopt},
        {"1 2 -1 3", std::nullopt},
        {"1 2 3 nan", std::nullopt},
        {"1e9 2 3 4", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(parseWorldNumbers<4>(c.typed), c.read);
    }
    EXPECT_EQ(parseWorldNumbers<2>("5000,6000"), (std::array<int16_t, 2>{5000, 6000}));
}

TEST(TypedValues, EditKeepsTheTypedTypeNumberInSevenBits) {
    struct Case {
        const char* typed;
        std::optional<StreetType> type;
    };
    const Case cases[] = {
        {"1", StreetType{1, 0}},     {"2c", StreetType{2, 3}},
        {"300", StreetType{44, 0}},   // 300 modulo 128, where Insert would make it 1
        {"32000", StreetType{0, 0}},  // 32000 = 250 x 128
        {"32001", std::nullopt},     {"-1", std::nullopt},
        {"b", StreetType{0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(parseEditedStreetType(c.typed), c.type);
    }
    EXPECT_EQ(parseStreetType("300"), (StreetType{1, 0}));
}

}  // namespace
}  // namespace tolvane
