// The data model: street type texts, the type filter, the record images.
#include "mapdata/map_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "mapdata/records.h"

namespace tolvane {
namespace {

TEST(StreetType, ParseAndFormat) {
    struct Case {
        const char* text;
        StreetType parsed;
        const char* formatted;  // formatStreetType of the parsed value
    };
    const Case cases[] = {
        {"5b", {5, 2}, "    5b"},    {"20", {1, 0}, "    1 "},   {"ab", {0, 1}, "    0a"},
        {"1c", {1, 3}, "    1c"},    {"0", {0, 0}, "    0 "},    {"300", {1, 0}, "    1 "},
        {"16J", {16, 10}, "   16j"}, {"2 Bc", {2, 2}, "    2b"}, {"-1", {127, 0}, "  127 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const StreetType t = parseStreetType(c.text);
        EXPECT_EQ(t, c.parsed);
        EXPECT_EQ(formatStreetType(t.typeNumber, t.letterClass), c.formatted);
    }
    EXPECT_EQ(formatStreetType(3, 11), "    3");
}

TEST(TypeFilter, ShowTypesAndSavedSettings) {
    auto map = std::make_unique<MapData>();
    const int types[] = {0, 1, 2, 7, 1};
    for (int t : types) map->segments[map->segmentCount++].setTypeNumber(t);

    EXPECT_EQ(applyTypeFilter(*map), 5);
    map->showType[1] = false;
    // The result is the number of segments left shown: the two of type 1 drop out of the five.
    EXPECT_EQ(applyTypeFilter(*map), 3);
    EXPECT_FALSE(map->segments[1].shown());
    EXPECT_FALSE(map->segments[4].shown());
    EXPECT_TRUE(map->segments[3].shown());  // types above 2 are always shown

    saveTypeSettings(*map);
    showHighwaysOnly(*map);
    EXPECT_TRUE(map->segments[0].shown());
    EXPECT_FALSE(map->segments[2].shown());
    EXPECT_TRUE(map->segments[3].shown());
    restoreTypeSettings(*map);
    // Type 1 was already off when the settings were saved, so restoring brings back that state. It
    // also applies the filter again, as the next two checks show.
    EXPECT_EQ((std::array<bool, 3>{true, false, true}), map->showType);
    EXPECT_TRUE(map->segments[2].shown());
    EXPECT_FALSE(map->segments[1].shown());
}

TEST(Records, SegmentFlagFieldsAndImage) {
    StreetSegment s;
    s.x1 = 1;
    s.x2 = 2;
    s.y1 = 3;
    s.y2 = -4;
    s.nameIndex = 0x1234;
    s.setTypeNumber(0x85);  // low 7 bits kept
    s.setLetterClass(10);
    s.setOnScreen(true);
    s.setNameMatchMark(true);
    EXPECT_EQ(s.typeNumber(), 5);
    EXPECT_EQ(s.letterClass(), 10);
    EXPECT_EQ(s.flags, 0x9A05);
    s.setShown(true);
    s.setSearchMark(true);
    s.setConnectedMark(true);
    s.setOnScreen(false);
    EXPECT_EQ(s.flags, 0xEA85);

    uint8_t image[kImageSize<StreetSegment>];
    putRecord(image, s);
    const uint8_t expected[] = {1, 0, 2, 0, 3, 0, 0xFC, 0xFF, 0x34, 0x12, 0x85, 0xEA};
    EXPECT_EQ(0, memcmp(image, expected, sizeof expected));
    EXPECT_EQ(getRecord<StreetSegment>(image), s);
}

TEST(Records, StreetNameOfAnyIndex) {
    auto map = std::make_unique<MapData>();
    map->names[0].assign("Main Street");
    map->names[1].assign("Stale entry");
    map->nameCount = 1;
    StreetSegment s;
    EXPECT_EQ(streetNameOf(*map, s), "Main Street");
    // Slot 1 holds text but lies past nameCount, so it reads as empty just like an impossible
    // index.
    for (int16_t index : {1, -1, 30000}) {
        s.nameIndex = index;
        EXPECT_EQ(streetNameOf(*map, s), "") << index;
    }
}

TEST(Records, TextFieldsAreCutToTheirField) {
    Place place;
    place.type.assign("restaurant");
    place.name.assign("A name that is much longer than twenty-nine");
    EXPECT_EQ(place.type, "resta");
    EXPECT_EQ(place.name.view().size(), 29u);

    // A field image without any NUL reads as its first N - 1 characters.
    uint8_t raw[kImageSize<AddressRecord>];
    memset(raw, 'x', sizeof raw);
    const AddressRecord r = getRecord<AddressRecord>(raw);
    EXPECT_EQ(r.directionA, "xx");
    EXPECT_EQ(r.zip, "xxxxx");

    uint8_t defaultImage[kImageSize<AddressRecord>];
    putRecord(defaultImage, AddressRecord{});
    const uint8_t expected[20] = {0, 0, 0, 0, '.', 0, 0, 0, 0, 0, 0, '.', 0, 0, '.', 0, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(defaultImage, expected, sizeof expected));

    RouteNode node;
    node.stop_name.assign("Stop");
    uint8_t nodeImage[kImageSize<RouteNode>];
    putRecord(nodeImage, node);
    EXPECT_EQ(le::getI16(nodeImage + 4), -1);  // the segment word
    EXPECT_EQ(getRecord<RouteNode>(nodeImage), node);
}

}  // namespace
}  // namespace tolvane
