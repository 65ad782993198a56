// Appending to and deleting from the map tables: capacities, dense tables,
// address records that move with their segments and route nodes that keep
// naming the same streets.
#include "edit/map_changes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "mapdata/records.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

// Fields not set here keep their defaults, so a record read back from the file can be compared
// whole with one built by the same call.
AddressRecord addressRecord(int32_t a, int32_t b, const char* zip) {
    AddressRecord r;
    r.addressA = a;
    r.addressB = b;
    r.zip.assign(zip);
    return r;
}

// Segments 0..n-1 running east from (1000 i, 1000), segment i named i,
// with the flags word 0x0101 + i (type 1 and a letter class, the work marks
// of some set), and an address file of `records` records (A = 100 i).
struct DeleteRig : ProgramFixture {
    // Keep n at 32 or below: for i = 32, x2 would be 32900, which no longer fits int16_t. With
    // records = 0 nothing is stored, which is how tests get a map without an address file.
    explicit DeleteRig(int n, int records) {
        MapData& map = program.map;
        for (int i = 0; i < n; ++i) {
            StreetSegment& s = map.segments[static_cast<size_t>(i)];
            s.x1 = static_cast<int16_t>(1000 * i);
            s.x2 = static_cast<int16_t>(1000 * i + 900);
            s.y1 = s.y2 = 1000;
            s.nameIndex = static_cast<int16_t>(i);
            // The index fills the top four bits, so segment 2 gets 0x2101 and differs from its
            // neighbours. From i = 16 the cast drops the overflow and the patterns repeat, segment
            // 16 having 0x0101 again.
            s.flags = static_cast<uint16_t>(0x0101 + (i << 12));
            map.names[static_cast<size_t>(i)].assign("Street " + std::to_string(i));
        }
        map.segmentCount = n;
        map.nameCount = n;
        for (int i = 0; i < records; ++i) {
            EXPECT_TRUE(storeAddressRecord(files, program.pc.dos, i, addressRecord(100 * i, 100 * i + 98, "9306")));
        }
        // Cleared last, so a test that finds it set knows that the deletion set it.
        files.StreetsModified = false;
    }
    // Reads the file straight from disk rather than through the program's own file layer. A
    // missing file gives an empty vector, the same as an empty file; hasAddressFile tells the two
    // apart.
    std::vector<uint8_t> addressBytes() const {
        std::ifstream in(dir.path / "tv001.tmp", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool hasAddressFile() const { return std::filesystem::exists(dir.path / "tv001.tmp"); }
    // The records of the address file, decoded.
    std::vector<AddressRecord> records() const {
        const std::vector<uint8_t> bytes = addressBytes();
        std::vector<AddressRecord> out;
        // Takes whole records; a shorter remainder at the end of the file is not decoded.
        for (size_t at = 0; at + kImageSize<AddressRecord> <= bytes.size(); at += kImageSize<AddressRecord>)
            out.push_back(getRecord<AddressRecord>(bytes.data() + at));
        return out;
    }
    // Since segment i starts out with name i, this list tells which of the first segments are left
    // and in what order.
    std::vector<int> nameIndexes() const {
        std::vector<int> out;
        for (int i = 0; i < program.map.segmentCount; ++i) out.push_back(program.map.segments[size_t(i)].nameIndex);
        return out;
    }
};

// Each count starts one below its limit: the first append must fill the last slot and return its
// index, the second must return -1 and leave the count alone.
TEST(AppendToTables, EachTableRefusesWhenFull) {
    auto map = std::make_unique<MapData>();
    MapFiles files;
    map->segmentCount = kMaxSegments - 1;
    EXPECT_EQ(appendSegment(*map, files, {1, 2}, {3, 4}, {1, 3}, 7), kMaxSegments - 1);
    const StreetSegment& s = map->segments[kMaxSegments - 1];
    EXPECT_EQ((std::vector<int>{s.x1, s.y1, s.x2, s.y2, s.nameIndex}), (std::vector<int>{1, 2, 3, 4, 7}));
    // The parts add up to 0x1381; the letter class 3 stands in the bits from 0x0100 up.
    EXPECT_EQ(s.flags, 0x1000 | 0x0300 | 0x0080 | 1);  // on screen, class c, shown, type 1
    EXPECT_TRUE(files.StreetsModified);
    EXPECT_EQ(appendSegment(*map, files, {1, 2}, {3, 4}, {1, 0}, 7), -1);
    EXPECT_EQ(map->segmentCount, kMaxSegments);

    map->nameCount = kMaxStreetNames - 1;
    EXPECT_EQ(appendStreetName(*map, files, "Main St"), kMaxStreetNames - 1);
    EXPECT_EQ(appendStreetName(*map, files, "Elm St"), -1);
    EXPECT_EQ(map->nameCount, kMaxStreetNames);
    // The refused name has not overwritten the last entry.
    EXPECT_EQ(map->names[kMaxStreetNames - 1], "Main St");

    map->placeCount = kMaxPlaces - 1;
    EXPECT_EQ(appendPlace(*map, files, {5, 6}, "park", ""), kMaxPlaces - 1);
    // An empty text is stored as offset -1, not 0, which is a usable offset.
    EXPECT_EQ(map->places[kMaxPlaces - 1].textOffset, -1);
    EXPECT_TRUE(files.PlacesModified);
    EXPECT_EQ(appendPlace(*map, files, {5, 6}, "park", "x"), -1);
    EXPECT_EQ(map->placeCount, kMaxPlaces);
}

TEST(DeleteSegment, RecordsMoveWithTheirSegments) {
    struct Case {
        const char* name;
        int k;
        std::vector<int> names;     // name index of each remaining segment
        std::vector<int> addressA;  // addressA of each remaining record
    };
    const Case cases[] = {
        {"the first", 0, {1, 2}, {100, 200}},
        {"a middle one", 1, {0, 2}, {0, 200}},
        {"the last", 2, {0, 1}, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteRig rig(3, 3);
        // Copied before the deletion, because the slot it comes from is given up.
        const StreetSegment moved = rig.program.map.segments[2];
        std::vector<int> countdown;
        EXPECT_TRUE(deleteSegment(rig.program.map, rig.program.files, rig.program.pc.dos, c.k,
                                  [&](int n) { countdown.push_back(n); }));
        EXPECT_EQ(rig.program.map.segmentCount, 2);
        EXPECT_EQ(rig.nameIndexes(), c.names);
        // For k = 0 or 1 the old segment 2 slides down to index 1. For k = 2 it is the one deleted
        // and nothing moves.
        if (c.k < 2) {
            EXPECT_EQ(rig.program.map.segments[1], moved);  // whole, flags and marks included
        }
        std::vector<int> a;
        // The rig gave record i an addressA of 100 i, so the value names the segment that the
        // record first belonged to.
        for (const AddressRecord& r : rig.records()) a.push_back(r.addressA);
        EXPECT_EQ(a, c.addressA);  // and no record left at the old last index
        EXPECT_TRUE(rig.program.files.StreetsModified);
        // With last index 2 there are too few moves to reach a multiple of ten.
        EXPECT_TRUE(countdown.empty());
        EXPECT_EQ(rig.program.map.nameCount, 3);  // names stay
    }
}

TEST(DeleteSegment, ShortAndMissingAddressFiles) {
    {
        SCOPED_TRACE("the successor has no record: it moves as the default record");
        DeleteRig rig(4, 2);
        EXPECT_TRUE(deleteSegment(rig.program.map, rig.program.files, rig.program.pc.dos, 0));
        const std::vector<AddressRecord> r = rig.records();
        // Fatal on a mismatch, since the lines below index all three records.
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[0], addressRecord(100, 198, "9306"));
        EXPECT_EQ(r[1], AddressRecord{});
        EXPECT_EQ(r[2], AddressRecord{});
    }
    {
        SCOPED_TRACE("no address file: exactly that segment goes, no file appears");
        DeleteRig rig(3, 0);
        EXPECT_TRUE(deleteSegment(rig.program.map, rig.program.files, rig.program.pc.dos, 1));
        EXPECT_EQ(rig.nameIndexes(), (std::vector<int>{0, 2}));
        EXPECT_FALSE(rig.hasAddressFile());
    }
    {
        SCOPED_TRACE("a segment appended after a delete reads the default record");
        DeleteRig rig(3, 3);
        EXPECT_TRUE(deleteSegment(rig.program.map, rig.program.files, rig.program.pc.dos, 2));
        EXPECT_EQ(appendSegment(rig.program.map, rig.program.files, {0, 0}, {10, 10}, {1, 0}, 0), 2);
        // The new segment takes index 2 again and must not inherit the deleted segment's
        // addresses, 200 to 298.
        EXPECT_FALSE(loadAddressRecord(rig.program.files, rig.program.pc.dos, 2));
    }
}

TEST(DeleteSegment, CountdownEveryTenthMove) {
    DeleteRig rig(25, 0);
    std::vector<int> countdown;
    EXPECT_TRUE(deleteSegment(rig.program.map, rig.program.files, rig.program.pc.dos, 2,
                              [&](int n) { countdown.push_back(n); }));
    // Counting 24 - i, the moves run from 22 down to 1, so 20 comes at i = 4, 10 at i = 14, and 0
    // is never reached.
    EXPECT_EQ(countdown, (std::vector<int>{20, 10}));  // last index 24, moves i = 2..23
}

TEST(DeleteSegment, AFailedWriteChangesNothing) {
    DeleteRig rig(3, 3);
    const std::vector<uint8_t> before = rig.addressBytes();
    rig.program.map.route.count = 2;
    // Had the deletion of segment 0 gone through, this node would have been renumbered to 1.
    rig.program.map.route.slots[1].segment = 2;
    // Set after the rig has stored its records, so that the failure falls within the deletion.
    rig.program.pc.dos.failWritesAfter(30);
    EXPECT_FALSE(deleteSegment(rig.program.map, rig.program.files, rig.program.pc.dos, 0));
    rig.program.pc.dos.failWritesAfter(-1);
    EXPECT_EQ(rig.program.map.segmentCount, 3);
    EXPECT_EQ(rig.nameIndexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rig.addressBytes(), before);
    EXPECT_EQ(rig.program.map.route.slots[1].segment, 2);
    EXPECT_FALSE(rig.program.files.StreetsModified);
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path / "tv002.tmp"));
}

TEST(DeleteSegment, RouteNodesKeepTheirStreets) {
    DeleteRig rig(4, 0);
    Route& route = rig.program.map.route;
    const int16_t before[] = {-1, 0, 1, 2, 3, 1};
    route.count = 6;
    for (int i = 0; i < 6; ++i) route.slots[size_t(i)].segment = before[i];
    route.slots[6].segment = 3;  // the rubber-band slot is no node
    // Nodes on segment 1 become -1, both of them; higher indexes drop by one (2 to 1, 3 to 2); 0
    // and an existing -1 stay.
    EXPECT_TRUE(deleteSegment(rig.program.map, rig.program.files, rig.program.pc.dos, 1));
    std::vector<int> after;
    // Runs one past the route's count to show that slot 6 still holds 3.
    for (int i = 0; i <= 6; ++i) after.push_back(route.slots[size_t(i)].segment);
    EXPECT_EQ(after, (std::vector<int>{-1, 0, -1, 1, 2, -1, 3}));
}

TEST(DeletePlace, PlacesMoveDownWithTheirTextOffsets) {
    auto map = std::make_unique<MapData>();
    for (int i = 0; i < 3; ++i) {
        Place& p = map->places[size_t(i)];
        p.x = static_cast<int16_t>(i);
        p.name.assign("Place " + std::to_string(i));
        p.notDrawn = static_cast<uint8_t>(i % 2);
        // The offsets are 0, -1 and 80. They must travel unchanged with their places, as the
        // comparisons of whole records below check.
        p.textOffset = i == 1 ? -1 : 40 * i;  // place 1 has no text block
    }
    map->placeCount = 3;
    MapFiles files;
    // Copies, because deletePlace overwrites these slots as it moves the places down.
    const Place second = map->places[1], third = map->places[2];
    deletePlace(*map, files, 0);
    ASSERT_EQ(map->placeCount, 2);
    EXPECT_EQ(map->places[0], second);
    EXPECT_EQ(map->places[1], third);
    EXPECT_TRUE(files.PlacesModified);
    deletePlace(*map, files, 1);  // the last: nothing moves
    EXPECT_EQ(map->placeCount, 1);
    EXPECT_EQ(map->places[0], second);
}

}  // namespace
}  // namespace tolvane
