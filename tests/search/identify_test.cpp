// What lies under the cursor: the nearest drawn place, the nearest drawn
// street, and the address interpolated along a segment.
#include "search/identify.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

struct IdentifyTest : ::testing::Test {
    std::unique_ptr<MapData> map = std::make_unique<MapData>();
    MapView view{0, 0, 1000, 1000, 0, 0};  // place square +- 20, street square +- 15

    int addPlace(int16_t x, int16_t y, bool drawn = true) {
        Place& p = map->places[static_cast<size_t>(map->placeCount)];
        p.x = x;
        p.y = y;
        p.notDrawn = drawn ? 0 : 1;
        return map->placeCount++;
    }
    int addSegment(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool onScreen = true) {
        StreetSegment& s = map->segments[static_cast<size_t>(map->segmentCount)];
        s = StreetSegment{x1, x2, y1, y2, 0, 0};
        s.setShown(true);
        s.setOnScreen(onScreen);
        return map->segmentCount++;
    }
};

TEST_F(IdentifyTest, PlaceUnderCursorTakesTheNearestDrawnPlaceInTheSquare) {
    view.cursor = {500, 500};
    EXPECT_EQ(place_under_cursor(*map, view), -1);
    addPlace(520, 500);  // on the square's edge
    EXPECT_EQ(place_under_cursor(*map, view), 0);
    addPlace(503, 500, false);  // nearer but its token is not drawn
    addPlace(490, 510);         // nearer
    EXPECT_EQ(place_under_cursor(*map, view), 2);
    addPlace(510, 490);  // as near: the first one stays
    EXPECT_EQ(place_under_cursor(*map, view), 2);
    view.cursor = {479, 500};  // 21 away from the first place
    addPlace(0, 0);
    map->placeCount = 1;
    EXPECT_EQ(place_under_cursor(*map, view), -1);
}

// The nearest is sought from a minimum of 9,999,999.999999998 miles: on a
// map scaled beyond reason a place farther than that is never found.
TEST_F(IdentifyTest, PlaceFartherThanTheStartingMinimumIsNotFound) {
    map->parameters.milesPer1000 = 1e9;  // a map unit is a million miles
    view.cursor = {500, 500};
    addPlace(515, 500);  // 15 million miles
    EXPECT_EQ(place_under_cursor(*map, view), -1);
    addPlace(505, 500);  // 5 million
    EXPECT_EQ(place_under_cursor(*map, view), 1);
}

TEST_F(IdentifyTest, PlaceSquareIsAtLeastOneUnit) {
    view = {0, 0, 49, 49, 0, 0};  // 2 % of 49 truncates to 0
    view.cursor = {100, 100};
    addPlace(101, 101);
    EXPECT_EQ(place_under_cursor(*map, view), 0);
    map->places[0].x = 102;
    EXPECT_EQ(place_under_cursor(*map, view), -1);
}

TEST_F(IdentifyTest, StreetUnderCursorMarksTheCandidatesAndTakesTheNearest) {
    view.cursor = {500, 500};
    const int far = addSegment(400, 512, 600, 512);  // 12 away
    EXPECT_EQ(street_on_screen_under_cursor(*map, view), far);
    addSegment(400, 505, 600, 505, false);            // not drawn
    const int near = addSegment(495, 400, 495, 600);  // 5 away
    addSegment(400, 530, 600, 530);                   // outside the square
    map->segments[static_cast<size_t>(near)].setSearchMark(false);
    EXPECT_EQ(street_on_screen_under_cursor(*map, view), near);
    EXPECT_TRUE(map->segments[static_cast<size_t>(far)].searchMark());
    EXPECT_FALSE(map->segments[1].searchMark());
    EXPECT_FALSE(map->segments[3].searchMark());
    addSegment(505, 400, 505, 600);  // as near as `near`: the first stays
    EXPECT_EQ(street_on_screen_under_cursor(*map, view), near);
    view.cursor = {100, 100};
    EXPECT_EQ(street_on_screen_under_cursor(*map, view), -1);
}

AddressRecord record(int32_t a, const char* da, int32_t b, const char* db, const char* zip = ".") {
    AddressRecord r;
    r.addressA = a;
    r.directionA.assign(da);
    r.addressB = b;
    r.directionB.assign(db);
    r.zip.assign(zip);
    return r;
}

TEST(ApproximateAddress, Cases) {
    struct Case {
        const char* what;
        StreetSegment segment;
        AddressRecord record;
        WorldPoint cursor;
        long long number;
        const char* direction;
    };
    const Case cases[] = {
        // The nearest point lies half a unit short (49 of 100), so the middle gives 149.
        {"middle of 100 to 200", {0, 100, 0, 0, 0, 0}, record(100, ".", 200, "."), {50, 0}, 149, ""},
        {"at end A", {0, 100, 0, 0, 0, 0}, record(100, ".", 200, "."), {0, 0}, 100, ""},
        // N 200 to S 300 runs through zero: 40 % gives 0 on the N side, 60 % the S side.
        {"N 200 to S 300 at 40 %", {0, 1000, 0, 0, 0, 0}, record(200, "N", 300, "S"), {400, 0}, 0, "N"},
        {"N 200 to S 300 at 60 %", {0, 1000, 0, 0, 0, 0}, record(200, "N", 300, "S"), {600, 0}, 99, "S"},
        {"zero length: end A", {70, 70, 80, 80, 0, 0}, record(-420, "E", 500, "W"), {70, 80}, 420, "W"},
        {"stored extremes do not overflow",
         {0, 1000, 0, 0, 0, 0},
         record(INT32_MIN, "N", INT32_MIN, "N"),
         {0, 0},
         2147483648LL,
         "N"},
    };
    for (const Case& c : cases) {
        const ApproximateAddress at = approximateAddress(c.segment, c.record, c.cursor);
        EXPECT_EQ(at.number, c.number) << c.what;
        EXPECT_EQ(at.direction, c.direction) << c.what;
    }
}

TEST_F(IdentifyTest, StreetLineShowsAddressAndZipOrTheEnds) {
    map->names[0].assign("OAK ST");
    map->nameCount = 1;
    addSegment(0, 0, 100, 0);
    map->segments[0].setTypeNumber(1);
    map->segments[0].setLetterClass(3);
    EXPECT_EQ(streetIdentityLine(*map, 0, record(100, ".", 200, "."), {50, 0}),
              "Address: (approx.) 149   OAK ST   Zip: (none)");
    EXPECT_EQ(streetIdentityLine(*map, 0, record(100, "N", 200, "N", "60601"), {50, 0}),
              "Address: (approx.) 149 N  OAK ST   Zip: 60601");
    EXPECT_EQ(streetIdentityLine(*map, 0, record(0, ".", 0, ".", "93062"), {50, 0}), "Address: (none)   Zip: 93062");
    EXPECT_EQ(streetIdentityLine(*map, 0, record(0, ".", 0, "."), {50, 0}),
              "X,Y: 0 0 100 0  Type:    1c  Name: OAK ST");
}

TEST(PlaceIdentity, MenuLine) {
    Place p;
    p.x = 1200;
    p.y = 3400;
    p.type.assign("SCHL");
    p.name.assign("Lincoln School");
    EXPECT_EQ(placeIdentityMenu(p), "X,Y: 1200 3400  Type:SCHL  Name: Lincoln School    |Text |ESC ");
}

}  // namespace
}  // namespace tolvane
