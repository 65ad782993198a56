// The demonstration town: deterministic, inside the world and the tables,
// with well-formed names, zip codes, address ranges and places.
#include "lib/town.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace {

using demodata::Town;

// Most checks here read one town built from seed 1989 and kept in a function static, so it is made
// on the first call and shared as const by the tests that follow. A segment leads to its street
// name through nameIndex and to its address record by position, since segments and addresses run
// in parallel. The tests rely on both links when they walk the segments, and none depends on
// another having run first.
const Town& town() {
    static const Town t = demodata::makeTown(1989);
    return t;
}

// The length is tested first, so an empty code or a longer form such as 12345-6789 fails before
// any character is looked at.
bool fiveDigits(const std::string& zip) {
    if (zip.size() != 5) return false;
    // isdigit is undefined for negative values, hence the cast: a plain char may be signed.
    for (char c : zip)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

TEST(Town, SameSeedSameTownOtherSeedOtherTown) {
    const Town again = demodata::makeTown(1989);
    const Town other = demodata::makeTown(7);
    // ASSERT rather than EXPECT: the loop below indexes both towns with one counter and must not
    // run past the shorter one.
    ASSERT_EQ(again.segments.size(), town().segments.size());
    bool same = true;
    for (size_t i = 0; i < again.segments.size(); ++i) {
        const auto &a = again.segments[i], &b = town().segments[i];
        // Folded into one flag, so a changed generator gives one failure instead of thousands.
        same = same && a.xA == b.xA && a.yA == b.yA && a.xB == b.xB && a.yB == b.yB && a.nameIndex == b.nameIndex;
    }
    EXPECT_TRUE(same);
    EXPECT_EQ(again.names, town().names);
    ASSERT_EQ(again.places.size(), town().places.size());
    for (size_t i = 0; i < again.places.size(); ++i) EXPECT_EQ(again.places[i].text, town().places[i].text);
    EXPECT_NE(other.names, town().names);
}

TEST(Town, SizesFitTheTablesAndLookLikeATown) {
    const Town& t = town();
    EXPECT_GE(t.segments.size(), 2500u);
    EXPECT_LE(t.segments.size(), 3500u);
    EXPECT_GE(t.names.size(), 800u);
    EXPECT_LE(t.names.size(), 1200u);
    EXPECT_GE(t.places.size(), 300u);
    EXPECT_LE(t.places.size(), 600u);
    // The tests below use one index for both vectors and would read past the end if this did not
    // hold.
    EXPECT_EQ(t.addresses.size(), t.segments.size());
    std::set<std::string> unique(t.names.begin(), t.names.end());
    // The set drops duplicates, so equal sizes mean no name occurs twice.
    EXPECT_EQ(unique.size(), t.names.size()) << "street names are unique";
    for (const std::string& n : t.names) EXPECT_LE(n.size(), 29u) << n;
    EXPECT_LE(t.title.size(), 89u);
}

TEST(Town, SegmentsInsideTheWorldWithValidNamesAndTypes) {
    std::set<int> types, letterClasses;
    for (const auto& s : town().segments) {
        for (int v : {s.xA, s.yA, s.xB, s.yB}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 32000);
        }
        // Only a segment with both coordinates equal is refused; horizontal and vertical ones
        // share one coordinate and pass.
        EXPECT_FALSE(s.xA == s.xB && s.yA == s.yB) << "a segment has length";
        EXPECT_GE(s.nameIndex, 0);
        EXPECT_LT(s.nameIndex, static_cast<int>(town().names.size()));
        EXPECT_LE(s.letterClass, 10);
        types.insert(s.type);
        letterClasses.insert(s.letterClass);
    }
    // Comparing whole sets demands that all three types occur and that no other does.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2}));
    EXPECT_GE(letterClasses.size(), 3u) << "some side streets carry letter classes";
}

TEST(Town, ZipCodesByDistrict) {
    std::set<std::string> zips, districtZips;
    for (const auto& d : town().districts) districtZips.insert(d.zip);
    EXPECT_EQ(districtZips.size(), town().districts.size()) << "each district its own code";
    for (size_t i = 0; i < town().segments.size(); ++i) {
        const auto& a = town().addresses[i];
        // Dotted lines carry a lone dot instead of a code and are left out of the set compared at
        // the end.
        if (town().segments[i].type == demodata::kDottedLine) {
            EXPECT_EQ(a.zip, ".");
            continue;
        }
        EXPECT_TRUE(fiveDigits(a.zip)) << a.zip;
        EXPECT_TRUE(districtZips.count(a.zip)) << a.zip;
        zips.insert(a.zip);
    }
    // Membership was checked above; equality adds that every district's code is used by at least
    // one segment.
    EXPECT_EQ(zips, districtZips);
}

TEST(Town, AddressRangesWellFormed) {
    int withRanges = 0, throughZero = 0, streets = 0;
    for (size_t i = 0; i < town().segments.size(); ++i) {
        const auto& s = town().segments[i];
        const auto& a = town().addresses[i];
        // Segments other than side streets hold placeholders, a dot and zero, and do not count
        // towards the totals.
        if (s.type != demodata::kSideStreet) {
            EXPECT_EQ(a.directionA, ".");
            EXPECT_EQ(a.numberA, 0);
            continue;
        }
        ++streets;
        for (const std::string& d : {a.directionA, a.directionB})
            EXPECT_TRUE(d == "N" || d == "S" || d == "E" || d == "W") << d;
        EXPECT_GE(a.numberA, 0);
        EXPECT_GE(a.numberB, 0);
        // Both ends count along one axis.
        const bool eastWest = a.directionA == "E" || a.directionA == "W";
        // E paired with W passes, while E paired with N fails.
        EXPECT_EQ(eastWest, a.directionB == "E" || a.directionB == "W");
        if (a.numberA != a.numberB) ++withRanges;
        // A change of direction along one axis means passing zero. A block from 98 W to 98 E
        // counts here but not in withRanges, because its two numbers are equal.
        if (a.directionA != a.directionB) ++throughZero;
    }
    // Multiplying before dividing keeps the integer arithmetic useful; 9 / 10 alone would be 0.
    EXPECT_GT(withRanges, streets * 9 / 10);
    EXPECT_GE(throughZero, 20) << "streets crossing a base line number through zero";
}

TEST(Town, HouseNumbersAHundredABlock) {
    // The first 100 units count one number each, later ones one number per two units: 8000 gives
    // 100 + 7900 / 2 = 4050. Fractions are dropped (99.9 gives 99) and the sign is ignored.
    const struct {
        double distance;
        int32_t number;
    } cases[] = {{0, 0}, {50, 50}, {99.9, 99}, {100, 100}, {300, 200}, {500, 300}, {-300, 200}, {8000, 4050}};
    for (const auto& c : cases) EXPECT_EQ(demodata::houseNumberAt(c.distance), c.number) << c.distance;
    // The downtown block east of the N-S base line: 100 E to 198 E.
    bool found = false;
    for (size_t i = 0; i < town().segments.size(); ++i) {
        const auto& s = town().segments[i];
        const auto& a = town().addresses[i];
        if (town().names[static_cast<size_t>(s.nameIndex)] == "Central Ave" && s.xA == 16100 && s.xB == 16300) {
            EXPECT_EQ(a.numberA, 100);
            EXPECT_EQ(a.directionA, "E");
            // The range stops at 198 because 200 belongs to the next block, which starts at the
            // same corner.
            EXPECT_EQ(a.numberB, 198);
            found = true;
        }
        if (town().names[static_cast<size_t>(s.nameIndex)] == "Central Ave" && s.xA == 15900 && s.xB == 16100) {
            EXPECT_EQ(a.numberA, 98);
            EXPECT_EQ(a.directionA, "W");
            EXPECT_EQ(a.numberB, 98);
            EXPECT_EQ(a.directionB, "E");
        }
    }
    EXPECT_TRUE(found);
}

TEST(Town, PlacesOfManyTypesWithText) {
    std::set<std::string> types;
    for (const auto& p : town().places) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 32000);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 32000);
        EXPECT_FALSE(p.type.empty());
        EXPECT_LE(p.type.size(), 5u) << p.type;
        EXPECT_LE(p.name.size(), 29u) << p.name;
        // Position 0 also rules out empty and all-blank names, for which the search returns npos.
        EXPECT_EQ(p.name.find_first_not_of(' '), 0u);
        EXPECT_GE(p.text.size(), 2u);
        EXPECT_LE(p.text.size(), 6u);
        for (const std::string& line : p.text) {
            EXPECT_LE(line.size(), 79u) << line;
            EXPECT_NE(line.substr(0, 4), "*---");
            // Bytes from 0x80 up fail whether char is signed or not: they are either negative or
            // above the upper limit.
            for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
        }
        types.insert(p.type);
    }
    EXPECT_GE(types.size(), 10u);
}

}  // namespace
