// The address file and the file operations under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "fixture.h"
#include "mapdata/records.h"

namespace tolvane {
namespace {

// Builds the 20 bytes of one stored record: address A at 0, its direction in 3 bytes at 4, address
// B at 7, its direction in 3 bytes at 11, and the zip in 6 bytes at 14. Longer text is cut to its
// field and shorter text is padded with zeros.
Bytes recordImage(int32_t a, const char* dirA, int32_t b, const char* dirB, const char* zip) {
    Bytes image(20, 0);
    le::putI32(&image[0], a);
    std::memcpy(&image[4], dirA, std::min<std::size_t>(std::strlen(dirA), 3));
    le::putI32(&image[7], b);
    std::memcpy(&image[11], dirB, std::min<std::size_t>(std::strlen(dirB), 3));
    std::memcpy(&image[14], zip, std::min<std::size_t>(std::strlen(zip), 6));
    return image;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

using AddressFileTest = MapDataTest;

TEST_F(AddressFileTest, LoadGivesTheDefaultRecordWhenThereIsNone) {
    EXPECT_EQ(loadAddressRecord(files, dos, 0), std::nullopt);  // no address file at all

    // Two whole records and a third that lacks its last byte. " N E" is cut to three characters,
    // so the 'E' never reaches the file.
    dir.write("tv001.tmp",
              concat({recordImage(1, "N", 2, "S", "11111"), recordImage(3, " N E", 4, "", "1 2\t3"), Bytes(19, 0)}));
    const std::optional<AddressRecord> record = loadAddressRecord(files, dos, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->addressA, 3);
    EXPECT_EQ(record->directionA, "N");  // the field holds " N"; white space goes
    // An empty direction field is loaded as ".", the mark for no value.
    EXPECT_EQ(record->directionB, ".");
    // White space goes from the middle of a field as well as from its ends.
    EXPECT_EQ(record->zip, "123");
    EXPECT_EQ(loadAddressRecord(files, dos, 2), std::nullopt);  // only 19 bytes of record 2
    // An index past the end or below zero gives no record, just as a missing file does.
    EXPECT_EQ(loadAddressRecord(files, dos, 7), std::nullopt);
    EXPECT_EQ(loadAddressRecord(files, dos, -1), std::nullopt);
}

TEST_F(AddressFileTest, StoreFillsTheGapWithDefaultRecords) {
    // What a record nobody has stored looks like: both addresses 0 and "." in the three text
    // fields.
    const Bytes defaultRecord = recordImage(0, ".", 0, ".", ".");
    AddressRecord record;
    record.addressA = 100;
    record.directionA.assign(" ");
    record.addressB = 198;
    record.directionB.assign("NE");
    record.zip.assign("1 234");
    // Storing record 2 into a new file has to write records 0 and 1 as well, giving 60 bytes. The
    // text is tidied on the way: the direction " " becomes "." and the zip "1 234" becomes "1234".
    EXPECT_TRUE(storeAddressRecord(files, dos, 2, record));  // creates the file
    EXPECT_TRUE(files.StreetsModified);
    const Bytes stored = recordImage(100, ".", 198, "NE", "1234");
    EXPECT_EQ(dir.readBytes("tv001.tmp"), concat({defaultRecord, defaultRecord, stored}));

    AddressRecord first;
    first.addressA = 5;
    // The file keeps its 60 bytes, and records 1 and 2 stay as they were.
    EXPECT_TRUE(storeAddressRecord(files, dos, 0, first));  // overwrites in place
    EXPECT_EQ(dir.readBytes("tv001.tmp"), concat({recordImage(5, ".", 0, ".", "."), defaultRecord, stored}));
    EXPECT_EQ(loadAddressRecord(files, dos, 2).value_or(AddressRecord{}).zip, "1234");

    files.addressFile = "Q:tv001.tmp";  // a drive that does not exist
    // Cleared so that the last check shows that a failed store does not mark the streets as
    // modified.
    files.StreetsModified = false;
    EXPECT_FALSE(storeAddressRecord(files, dos, 0, first));
    EXPECT_FALSE(files.StreetsModified);
}

TEST_F(AddressFileTest, ClearStreetsDeletesTheAddressFile) {
    // The file, counts, title, name and flag are all set beforehand, so the checks after
    // clearStreets() cannot pass on starting values.
    dir.write("tv001.tmp", Bytes(40, 0));
    map.segmentCount = 3;
    map.nameCount = 2;
    map.MapTitle.assign("Title");
    files.StreetFileName = "TOWN.ST";
    files.StreetsModified = true;
    clearStreets(map, files, dos);
    EXPECT_EQ(map.segmentCount, 0);
    EXPECT_EQ(map.nameCount, 0);
    EXPECT_TRUE(map.MapTitle.empty());
    EXPECT_TRUE(files.StreetFileName.empty());
    EXPECT_FALSE(files.StreetsModified);
    EXPECT_FALSE(dir.exists("tv001.tmp"));
}

using FileOpsTest = MapDataTest;

TEST_F(FileOpsTest, SizesAndFreeSpace) {
    dir.write("data.bin", Bytes(1234, 7));
    // File names match without regard to case, and a pattern gives the size of the file it finds.
    EXPECT_EQ(fileSize(dos, "DATA.BIN"), 1234u);
    EXPECT_EQ(fileSize(dos, "*.bin"), 1234u);
    EXPECT_EQ(fileSize(dos, "none.bin"), std::nullopt);

    std::filesystem::create_directory(dir / "a");
    dos.mapDrive('A', dir / "a");
    dos.setFreeSpace(5000000);
    struct Case {
        const char* name;
        std::optional<uint32_t> free;
    };
    // A drive is read from the name only when the colon is its second character. "q:town.st" names
    // a drive that is not mapped and gives no answer, while "qq:town.st" and ":town" are measured
    // on the current drive.
    const Case cases[] = {{"town.st", 5000000},        {"c:town.st", 5000000},  {"a:town.st", 5000000},
                          {"q:town.st", std::nullopt}, {"qq:town.st", 5000000}, {":town", 5000000}};
    for (const Case& c : cases) EXPECT_EQ(diskFree(dos, c.name), c.free) << c.name;
    // 2^40 bytes do not fit the 32-bit result, which stops at its maximum instead of wrapping.
    dos.setFreeSpace(int64_t{1} << 40);
    EXPECT_EQ(diskFree(dos, "x"), UINT32_MAX);
}

TEST_F(FileOpsTest, CopiesInChunksOfTheCopyBuffer) {
    CopyBuffer buffer;
    ASSERT_TRUE(obtainCopyBuffer(buffer, 10000));
    ASSERT_EQ(buffer.bytes.size(), 7500u);
    // With a 7500-byte buffer this takes two full chunks and a last one of 5000, so a partly
    // filled buffer is covered too.
    Bytes source(20000);
    // The pattern repeats every 256 bytes, and 7500 is not a multiple of 256, so a chunk written
    // twice or out of place would show.
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 7);
    dir.write("source.bin", source);

    // The old target is longer than the source; the copy must replace it wholly and leave no old
    // bytes after the first 20000.
    dir.write("whole.bin", Bytes(50000, 1));
    EXPECT_TRUE(copyWholeFile(dos, buffer, "source.bin", "whole.bin"));
    EXPECT_EQ(dir.readBytes("whole.bin"), source);
    EXPECT_FALSE(copyWholeFile(dos, buffer, "missing.bin", "other.bin"));
    // A file copied onto itself, under any spelling of its name, is refused
    // and stays as it was.
    dos.failWritesAfter(100000);
    EXPECT_FALSE(copyWholeFile(dos, buffer, "source.bin", "C:SOURCE.BIN"));
    EXPECT_FALSE(copyFileTail(dos, buffer, "source.bin", 0, ".\\Source.bin"));
    EXPECT_EQ(dir.readBytes("source.bin"), source);
    dos.failWritesAfter(-1);
    dos.setFreeSpace(20000);  // needs more free bytes than the source holds
    EXPECT_FALSE(copyWholeFile(dos, buffer, "source.bin", "other.bin"));
    // A copy refused for lack of space leaves no target behind.
    EXPECT_FALSE(dir.exists("other.bin"));

    const Bytes head = {1, 2, 3};
    dir.write("tail.bin", head);
    // The tail is 19900 bytes, so 24900 free bytes are refused and 24901 are enough.
    dos.setFreeSpace(20000 - 100 + 5000);  // the tail plus 5000 is not less than that
    EXPECT_FALSE(copyFileTail(dos, buffer, "source.bin", 100, "tail.bin"));
    dos.setFreeSpace(20000 - 100 + 5001);
    EXPECT_TRUE(copyFileTail(dos, buffer, "source.bin", 100, "tail.bin"));
    // The tail goes after what the target already held: 3 + 19900 = 19903 bytes.
    Bytes expected = head;
    expected.insert(expected.end(), source.begin() + 100, source.end());
    EXPECT_EQ(dir.readBytes("tail.bin"), expected);
    EXPECT_TRUE(copyFileTail(dos, buffer, "source.bin", 20000, "new.bin"));  // nothing to copy: an empty file
    EXPECT_TRUE(dir.readBytes("new.bin").empty());
    EXPECT_FALSE(copyFileTail(dos, buffer, "source.bin", 0, "SOURCE.BIN"));
    EXPECT_FALSE(copyFileTail(dos, buffer, "missing.bin", 0, "tail.bin"));
}

// The request starts at 60000 and is halved to 30000, 15000 and 7500, the smallest size accepted.
// With 59999 available the second try fits; with 7499 none does and the call fails.
TEST(CopyBuffer, HalvesTheRequestUntilItFits) {
    const std::pair<uint32_t, std::optional<std::size_t>> cases[] = {
        {1000000, 60000}, {60000, 60000}, {59999, 30000}, {7500, 7500}, {7499, std::nullopt}};
    for (const auto& [available, size] : cases) {
        CopyBuffer buffer;
        const bool ok = obtainCopyBuffer(buffer, available);
        EXPECT_EQ(ok, size.has_value()) << available;
        if (ok) {
            EXPECT_EQ(buffer.bytes.size(), *size) << available;
        }
    }
}

}  // namespace
}  // namespace tolvane
