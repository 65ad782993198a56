// How the importer finds a street's two sides numbered, on streets 200 m
// long with a house every 20 m on a side.
#include "osm/street_numbering.h"

#include <gtest/gtest.h>

namespace osmimport {
namespace {

struct Side {
    int first, step;  // the first house's number and the step to the next, 10 houses from 0 m to 180 m
    bool left;
};

TEST(StreetNumbering, FindsHowTheTwoSidesAreNumbered) {
    const struct {
        const char* name;
        std::vector<Side> sides;
        StreetSides expected;
    } cases[] = {
        {"odd and even across from each other", {{1, 2, true}, {2, 2, false}}, StreetSides::OneRate},
        {"up one side, back down the other", {{1, 1, true}, {20, -1, false}}, StreetSides::UpAndBack},
        {"one side at twice the other's rate", {{1, 4, true}, {2, 2, false}}, StreetSides::DifferentRates},
        {"one side far ahead of the other", {{1, 2, true}, {12, 2, false}}, StreetSides::DifferentRates},
        {"one side only", {{1, 2, true}}, StreetSides::OneSide},
    };
    for (const auto& c : cases) {
        StreetNumbering n;
        for (const Side& s : c.sides)
            for (int i = 0; i < 10; ++i) n.add(20.0 * i, s.first + s.step * i, s.left);
        n.fit(200, 3);
        EXPECT_EQ(n.sides(), c.expected) << c.name;
        EXPECT_EQ(n.runs().size(), c.expected == StreetSides::UpAndBack ? 3U : 1U) << c.name;
    }
}

// A single house across from a side of several cannot tell.
TEST(StreetNumbering, OneHouseAcrossIsTooFewToTell) {
    StreetNumbering n;
    for (int i = 0; i < 10; ++i) n.add(20.0 * i, 1 + 2 * i, true);
    n.add(50, 8, false);
    n.fit(200, 3);
    EXPECT_EQ(n.sides(), StreetSides::OneSide);
}

// One number far out of its sequence (137 a quarter along a street numbered
// 1 to 39, or a second 3 at its far end) is not followed: the others keep
// their places, and its number stays within the street's range.
TEST(StreetNumbering, NumberOutOfSequenceDoesNotMoveTheOthers) {
    for (const auto& [value, pos] : {std::pair{137.0, 50.0}, std::pair{3.0, 190.0}}) {
        std::vector<std::pair<double, double>> houses;
        for (int i = 0; i < 20; ++i) houses.push_back({10.0 * i, 1 + 2 * i});
        houses.push_back({pos, value});
        NumberRun run;
        run.fit(houses, 200, 3);
        for (int i = 0; i < 20; ++i) EXPECT_NEAR(run.distanceTo(10.0 * i, 1 + 2 * i, 1 + 2 * i), 0, 2) << value;
        EXPECT_GE(std::max(run.at(0), run.at(200)), 39) << value;
    }
}

}  // namespace
}  // namespace osmimport
