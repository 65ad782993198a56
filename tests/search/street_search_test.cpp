// The name rule, the groups of the name search, the intersection scan and
// the zip patterns, on small maps drawn in ASCII.
#include "search/street_search.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/ascii_map.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

// The phrase may stand anywhere in the name and may include a space, as "K A" in "oak ave". The
// letters must follow each other in order, so "mapel" is not in "MAPLE", and a name shorter than
// the phrase, "OA" for "oak", cannot match.
TEST(NameMatches, ContainmentIgnoringCase) {
    struct Case {
        const char* name;
        const char* phrase;
        int result;
    };
    const Case cases[] = {
        {"OAK AVE", "oak", 1},    {"N OAK ST", "oak", 1}, {"OA", "oak", 0},
        {"W MAIN ST", "main", 1}, {"MAPLE", "mapel", 0},  {"OAKS", "OAK", 1},
        {"oak ave", "K A", 1},    {"ELM", "", 1},         {"PARK", "kra", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(name_matches(c.name, c.phrase), c.result) << c.name << " / " << c.phrase;
}

// The map loaded with every type shown, in a window holding it.
struct MapOf {
    // The filter runs after the load because it works on the map just filled in. Nothing is drawn:
    // the searches below get the map and view directly.
    explicit MapOf(const test::AsciiMap& m) {
        m.load(f);
        applyTypeFilter(f.map);
    }
    test::ProgramFixture f;
    // Points into this object's own fixture, so it must stay declared after f, and a copied MapOf
    // would still refer to the first one's map.
    MapData* map = &f.map;
    MapView view{9000, 9000, 12000, 12000, 0, 0};
};

// Reduces the groups to their segment numbers, so that one comparison covers how many groups there
// are, their order and their contents.
std::vector<std::vector<int>> segmentsOf(const std::vector<NameGroup>& groups) {
    std::vector<std::vector<int>> all;
    for (const NameGroup& g : groups) all.push_back(g.segments);
    return all;
}

// Groups follow the segment index, not the drawing. Elm St does not match and leaves 0 and 2
// together; N Oak St matches under another name, so it closes the group, and segment 4 starts a
// new one although its name is that of the first.
TEST(StreetNameGroups, ConsecutivePiecesOfOneNameWhateverLiesBetween) {
    test::AsciiMap m(R"(
        a---b---c---d---e
            |
            f
    )");
    m.street("ab", "Oak Ave");   // 0
    m.street("bf", "Elm St");    // 1: does not take part, does not split
    m.street("bc", "Oak Ave");   // 2
    m.street("cd", "N Oak St");  // 3: another name, a group of its own
    m.street("de", "Oak Ave");   // 4: Oak Ave again after it
    MapOf t(m);
    const std::vector<NameGroup> groups = streetNameGroups(*t.map, t.view, "oak");
    EXPECT_EQ(segmentsOf(groups), (std::vector<std::vector<int>>{{0, 2}, {3}, {4}}));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].nameIndex, groups[2].nameIndex);
    // The box spans the whole group, from a to c, and not just its first segment a-b.
    EXPECT_EQ((std::vector<int>{groups[0].xmin, groups[0].ymin, groups[0].xmax, groups[0].ymax}),
              (std::vector<int>{m.at('a').x, m.at('a').y, m.at('c').x, m.at('c').y}));
    // The name has to contain the whole phrase: "Oak Ave" is shorter than "oak aven" and drops
    // out.
    EXPECT_TRUE(streetNameGroups(*t.map, t.view, "oak aven").empty());
}

TEST(StreetNameGroups, OnlyShownPiecesInsideTheWindowBoxedByTheirVisibleParts) {
    test::AsciiMap m(R"(
        a-------b-------c
    )",
                     {10000, 10000, 100, 100});
    // With 100 units a column, a is at x 10000, b at 10800 and c at 11600, so the window edge at
    // 11200 cuts b-c in half.
    m.street("abc", "Main St");
    MapOf t(m);
    t.view = {10000, 9000, 11200, 11000, 0, 0};  // b-c leaves the window at x 11200
    std::vector<NameGroup> groups = streetNameGroups(*t.map, t.view, "main");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].segments, (std::vector<int>{0, 1}));
    EXPECT_EQ(groups[0].xmax, 11200);
    // A hidden piece is left out even though it is in the window. The group then starts with
    // segment 1, whose visible part runs from 10800 to 11200.
    t.map->segments[0].setShown(false);
    groups = streetNameGroups(*t.map, t.view, "main");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].segments, (std::vector<int>{1}));
    // Comparing the sum of the two ends, 22000, leaves open which of them comes first.
    EXPECT_EQ(groups[0].firstVisible.x1 + groups[0].firstVisible.x2, 10800 + 11200);
    t.view = {12000, 9000, 13000, 11000, 0, 0};
    EXPECT_TRUE(streetNameGroups(*t.map, t.view, "main").empty());
}

TEST(IntersectionScan, EveryMeetingPairInIndexOrder) {
    test::AsciiMap m(R"(
            a       c
            |       |
        f---b-------d---g
            |       |
            h       i
    )");
    m.street("fbdg", "Main St");    // 0 f-b, 1 b-d, 2 d-g
    m.street("abh", "1st Ave");     // 3 a-b, 4 b-h
    m.street("cdi", "2nd Ave");     // 5 c-d, 6 d-i
    m.street("ac", "Main Avenue");  // 7: matches both phrases, counts for the first
    MapOf t(m);
    // Marking comes first, as the scan works from the marks it leaves in the segments. "main"
    // marks 0, 1, 2 and 7, and "ave" marks 3 to 6. The empty callback means that nothing can
    // interrupt it.
    ASSERT_TRUE(markIntersectionStreets(*t.map, "main", "ave", {}));
    EXPECT_TRUE(t.map->segments[7].searchMark());
    EXPECT_FALSE(t.map->segments[7].connectedMark());
    EXPECT_TRUE(t.map->segments[3].connectedMark());

    IntersectionScan scan(*t.map);
    std::vector<std::tuple<int, int, char>> found;
    const WorldPoint b = m.at('b'), d = m.at('d'), a = m.at('a'), c = m.at('c');
    while (const auto hit = scan.next()) {
        // Turns the meeting point into its letter on the map; a hit anywhere else becomes '?' and
        // fails the comparison.
        const char at = hit->at == b ? 'b' : hit->at == d ? 'd' : hit->at == a ? 'a' : hit->at == c ? 'c' : '?';
        found.emplace_back(hit->first, hit->second, at);
    }
    // The first street's segments go up in the outer order and the second's in the inner one.
    // Segment 1 touches both avenues and so gives four hits, two at b and two at d.
    const std::vector<std::tuple<int, int, char>> expected = {
        {0, 3, 'b'}, {0, 4, 'b'}, {1, 3, 'b'}, {1, 4, 'b'}, {1, 5, 'd'},
        {1, 6, 'd'}, {2, 5, 'd'}, {2, 6, 'd'}, {7, 3, 'a'}, {7, 5, 'c'},
    };
    EXPECT_EQ(found, expected);
}

TEST(IntersectionScan, EscapeEndsTheMarking) {
    test::AsciiMap m("a---b\n|\nc");
    m.street("ab", "Main St");
    m.street("ac", "Oak Ave");
    MapOf t(m);
    // A callback that returns true stops the marking: the result is false and the first segment
    // has no mark.
    EXPECT_FALSE(markIntersectionStreets(*t.map, "main", "oak", [] { return true; }));
    EXPECT_FALSE(t.map->segments[0].searchMark());
    t.map->segments[1].setShown(false);  // a hidden street is not searched
    ASSERT_TRUE(markIntersectionStreets(*t.map, "main", "oak", {}));
    // The second marking runs to its end and returns true, but the only street matching "oak" is
    // hidden, so the scan reports its second set as empty.
    EXPECT_TRUE(IntersectionScan(*t.map).secondEmpty());
}

// What stands before the first star is a prefix, and the rest of the entry is ignored: "6*0" means
// "6" and takes "61234". Without a star the entry is a prefix too, so "9" takes "93062", but a zip
// shorter than the entry fails, as "60" does for "606". A lone star leaves an empty prefix, which
// takes even ".".
TEST(ZipPattern, PrefixBeforeTheFirstStar) {
    struct Case {
        const char* entry;
        const char* zip;
        bool matches;
    };
    const Case cases[] = {
        {"606**", "60601", true},  {"606**", "60699", true}, {"606**", "61601", false}, {"93062", "93062", true},
        {"93062", "93061", false}, {"9", "93062", true},     {"*", ".", true},          {"*", "60601", true},
        {".", ".", true},          {".", "60601", false},    {"6*0", "61234", true},    {"606", "60", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zipMatches(c.zip, zipPattern(c.entry)), c.matches) << c.entry << " / " << c.zip;
}

}  // namespace
}  // namespace tolvane
