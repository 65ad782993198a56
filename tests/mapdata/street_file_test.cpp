// Reading and writing street files: the byte image, the lines shown, what
// stays in memory when a read or a write fails.
#include "mapdata/street_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fixture.h"
#include "mapdata/records.h"

namespace tolvane {
namespace {

constexpr const char* kDefaultParameters = "1.000000 16000 16000 0.250000 20.000000 50.000000 30.000000 10.000000 \r\n";

// Each text takes a fixed block of 100 bytes, filled up with NULs. Longer text is cut, and text of
// exactly 100 characters leaves no NUL at all, which the "title without NUL" case relies on.
void appendBlock(Bytes& out, std::string_view text) {
    Bytes block(100, 0);
    std::memcpy(block.data(), text.data(), std::min<std::size_t>(text.size(), 100));
    out.insert(out.end(), block.begin(), block.end());
}

StreetSegment segmentOf(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t name, uint16_t flags) {
    StreetSegment s;
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.nameIndex = name;
    s.flags = flags;
    return s;
}

AddressRecord address(int32_t a, const char* dirA, int32_t b, const char* dirB, const char* zip) {
    AddressRecord r;
    r.addressA = a;
    r.directionA.assign(dirA);
    r.addressB = b;
    r.directionB.assign(dirB);
    r.zip.assign(zip);
    return r;
}

// The parts of a street file, put together block by block.
struct StreetFileParts {
    // The default is the header the writer puts out, so bytes() can stand as the expected image of
    // a written file.
    std::string header = "Street File Version 2.0";
    std::vector<StreetSegment> segments;
    std::vector<std::string> names;
    std::string title;
    std::string parameters = kDefaultParameters;
    std::vector<AddressRecord> addresses;

    Bytes bytes() const {
        Bytes out;
        appendBlock(out, header);
        uint8_t record[30];
        le::putI16(record, static_cast<int16_t>(segments.size() - 1));
        out.insert(out.end(), record, record + 2);
        for (const auto& s : segments) {
            putRecord(record, s);
            out.insert(out.end(), record, record + 12);
        }
        le::putI16(record, static_cast<int16_t>(names.size() - 1));
        out.insert(out.end(), record, record + 2);
        for (const auto& n : names) {
            putRecord(record, StreetName(n));
            out.insert(out.end(), record, record + 30);
        }
        appendBlock(out, title);
        appendBlock(out, parameters);
        for (const auto& a : addresses) {
            putRecord(record, a);
            out.insert(out.end(), record, record + 20);
        }
        return out;
    }
};

// Segments of every type, letter classes, all flag bits but the search's
// name-match mark (reading clears it), names, a title, non-default
// parameters and an address tail shorter than the segment count.
StreetFileParts richMap() {
    StreetFileParts p;
    p.segments = {
        segmentOf(100, 200, 300, 400, 0, 0x0080),      // highway
        segmentOf(300, 400, 300, 900, 1, 0x0381),      // side street, class c
        segmentOf(0, 0, 32000, 0, 2, 0x0082),          // dotted border
        segmentOf(-5, 32000, 7, 8, 1, 0x7FFF),         // type 127, class 15, every mark but bit 15
        segmentOf(1000, 1000, 2000, 2000, 3, 0x0A84),  // "all other", class j
    };
    p.names = {"Main Street", "Elm Road", "County Line", "A name of exactly 29 letters."};
    p.title = "Tolvane Falls and surroundings";
    p.parameters = "1.500000 123 -45 0.330000 25.500000 55.000000 35.000000 12.000000 \r\n";
    p.addresses = {address(100, "N", 198, "N", "12345"), address(0, ".", 0, ".", "."),
                   address(-7, "SW", 2000000000, "E", "9")};
    return p;
}

class StreetFileTest : public MapDataTest {
protected:
    // Reads `name` as the file commands do: set the name, open, read.
    bool read(const std::string& name) {
        files.StreetFileName = name;
        const int handle = dos.open(name, pc::OpenMode::Read);
        EXPECT_GE(handle, 0) << name;
        lines.lines.clear();
        return readStreetFile(map, files, dos, handle, lines);
    }
    bool write(const std::string& name) {
        lines.lines.clear();
        return writeStreetFile(map, files, dos, name, lines);
    }
    using Lines = std::vector<std::string>;
    CollectingLineWriter lines;
};

TEST_F(StreetFileTest, RoundTripKeepsEveryByte) {
    const StreetFileParts parts = richMap();
    dir.write("rich.st", parts.bytes());
    files.StreetsModified = true;
    ASSERT_TRUE(read("rich.st"));
    EXPECT_EQ(lines.lines, (Lines{"Street segments: 5", "Unique street names: 4", "Tolvane Falls and surroundings"}));

    ASSERT_EQ(map.segmentCount, 5);
    ASSERT_EQ(map.nameCount, 4);
    EXPECT_EQ(map.segments[1], parts.segments[1]);
    EXPECT_EQ(map.segments[1].typeNumber(), 1);
    EXPECT_EQ(map.segments[1].letterClass(), 3);
    EXPECT_EQ(map.segments[3].flags, 0x7FFF);
    EXPECT_EQ(map.names[3], "A name of exactly 29 letters.");
    EXPECT_EQ(map.MapTitle, "Tolvane Falls and surroundings");
    EXPECT_EQ(map.parameters.milesPer1000, 1.5);
    EXPECT_EQ(map.parameters.keptValue2, -45);
    EXPECT_EQ(map.parameters.speedOther, 12.0);
    EXPECT_FALSE(files.StreetsModified);
    EXPECT_EQ(dir.readBytes("tv001.tmp").size(), 60u);
    EXPECT_EQ(loadAddressRecord(files, dos, 2), parts.addresses[2]);
    EXPECT_EQ(loadAddressRecord(files, dos, 3), std::nullopt);  // beyond the tail: the default record

    files.StreetsModified = true;
    ASSERT_TRUE(write("copy.st"));
    EXPECT_EQ(lines.lines,
              (Lines{"copy.st", "Street Segments: 5", "Unique Street Names: 4", "Tolvane Falls and surroundings"}));
    const Bytes written = dir.readBytes("copy.st");
    EXPECT_EQ(written, parts.bytes());
    EXPECT_EQ(written.size(), 304u + 12 * 5 + 30 * 4 + 20 * 3);
    EXPECT_FALSE(files.StreetsModified);
    EXPECT_EQ(files.StreetFileName, "rich.st");  // writing never changes the name in use
}

TEST_F(StreetFileTest, Version10AndTitleWithCrAreWrittenInTodaysForm) {
    StreetFileParts parts = richMap();
    // The header is accepted in lower case and with a further word after the version.
    parts.header = "street file version 1.0 (old)";
    parts.title = "Old town\r\nsecond line";
    parts.segments[0].flags = 0x8080;  // the name-match mark is cleared on reading
    dir.write("old.st", parts.bytes());
    ASSERT_TRUE(read("old.st"));
    EXPECT_EQ(map.MapTitle, "Old town");
    EXPECT_EQ(map.segments[0].flags, 0x0080);

    ASSERT_TRUE(write("new.st"));
    // The expected image takes the default 2.0 header, so equality also shows that the old header
    // is not carried over.
    StreetFileParts expected = richMap();
    expected.title = "Old town";
    EXPECT_EQ(dir.readBytes("new.st"), expected.bytes());
}

TEST_F(StreetFileTest, EdgeCases) {
    StreetFileParts empty;
    StreetFileParts garbageAfterNul = richMap();
    garbageAfterNul.parameters = std::string(kDefaultParameters) + '\0' + "7 7 7 garbage";
    StreetFileParts titleWithoutNul = richMap();
    titleWithoutNul.title = std::string(100, 'T');
    struct Case {
        const char* what;
        StreetFileParts parts;
        bool ok;
        Lines lines;
        int segments;  // after reading; the map before holds 5
    };
    const Case cases[] = {
        {"route header",
         [] {
             auto p = richMap();
             p.header = "Route File Version 1.0";
             return p;
         }(),
         false,
         {"The input file is not a valid street file."},
         5},
        {"version 3.0",
         [] {
             auto p = richMap();
             p.header = "Street File Version 3.0";
             return p;
         }(),
         false,
         {"The input file is not a version 1.0 or 2.0 file."},
         5},
        {"three words",
         [] {
             auto p = richMap();
             p.header = "Street File Version";
             return p;
         }(),
         false,
         {"The input file is not a version 1.0 or 2.0 file."},
         5},
        {"empty header",
         [] {
             auto p = richMap();
             p.header = "";
             return p;
         }(),
         false,
         {"The input file is not a valid street file."},
         5},
        {"version 1.0",
         [] {
             auto p = richMap();
             p.header = "Street File Version 1.0";
             return p;
         }(),
         true,
         {"Street segments: 5", "Unique street names: 4", "Tolvane Falls and surroundings"},
         5},
        {"empty map", empty, true, {"Street segments: 0", "Unique street names: 0", ""}, 0},
        {"garbage after the parameters' NUL",
         garbageAfterNul,
         true,
         {"Street segments: 5", "Unique street names: 4", "Tolvane Falls and surroundings"},
         5},
        {"title without NUL",
         titleWithoutNul,
         true,
         {"Street segments: 5", "Unique street names: 4", std::string(89, 'T')},
         5},
        {"seven parameters",
         [] {
             auto p = richMap();
             p.parameters = "1.0 2 3 4.0 5.0 6.0 7.0";
             return p;
         }(),
         false,
         {"Street segments: 5", "Unique street names: 4", "Tolvane Falls and surroundings",
          "*** Read/Write problem with file: case.st ***"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map = MapData{};
        files = MapFiles{};
        dir.write("before.st", richMap().bytes());
        ASSERT_TRUE(read("before.st"));
        dir.write("case.st", c.parts.bytes());
        EXPECT_EQ(read("case.st"), c.ok);
        EXPECT_EQ(lines.lines, c.lines);
        EXPECT_EQ(map.segmentCount, c.segments);
        EXPECT_EQ(files.StreetFileName, "case.st");
        if (c.parts.parameters == kDefaultParameters || c.parts.parameters == garbageAfterNul.parameters) {
            EXPECT_EQ(map.parameters, MapParameters{});
        }
    }
}

TEST_F(StreetFileTest, FileEndingAfterTheParametersGivesDefaultAddresses) {
    StreetFileParts parts = richMap();
    parts.addresses.clear();
    dir.write("bare.st", parts.bytes());
    ASSERT_TRUE(read("bare.st"));
    EXPECT_TRUE(dir.exists("tv001.tmp"));
    EXPECT_TRUE(dir.readBytes("tv001.tmp").empty());
    EXPECT_EQ(loadAddressRecord(files, dos, 0), std::nullopt);
}

TEST_F(StreetFileTest, EmptyMapAndOverlongParameterLine) {
    ASSERT_TRUE(write("empty.st"));
    const Bytes written = dir.readBytes("empty.st");
    ASSERT_EQ(written.size(), 304u);
    EXPECT_EQ(le::getI16(&written[100]), -1);
    EXPECT_EQ(le::getI16(&written[102]), -1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&written[204])), kDefaultParameters);
    ASSERT_TRUE(read("empty.st"));
    EXPECT_EQ(map.segmentCount, 0);

    // A parameter text longer than its block would be cut and lack values:
    // such values are written short, so that the file reads again.
    struct Case {
        double milesPerGallon, costPerMile;
        const char* text;  // nullptr: the file is not written
    } cases[] = {
        {999999, 0.25, "1.000000 16000 16000 0.250000 999999.000000 50.000000 30.000000 10.000000 \r\n"},
        {1e99, 0.25, "1 16000 16000 0.25 1e+99 50 30 10 \r\n"},
        {-1e300, -1e300, "1 16000 16000 -1e+300 -1e+300 50 30 10 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milesPerGallon);
        map.parameters = MapParameters{};
        map.parameters.milesPerGallon = c.milesPerGallon;
        map.parameters.costPerMile = c.costPerMile;
        ASSERT_TRUE(write("large.st"));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&dir.readBytes("large.st")[204])), c.text);
        map.parameters = MapParameters{};
        ASSERT_TRUE(read("large.st"));
        EXPECT_EQ(map.parameters.milesPerGallon, c.milesPerGallon);
        EXPECT_EQ(map.parameters.costPerMile, c.costPerMile);
    }
    // Six values of thirteen characters and two of six do not fit even so:
    // nothing is written.
    const double v = -1.23457e300;
    map.parameters = {v, -32768, -32768, v, v, v, v, v};
    EXPECT_FALSE(write("huge.st"));
    EXPECT_EQ(lines.lines.back(), "*** huge.st not written: a route setting is too large ***");
    EXPECT_FALSE(dir.exists("huge.st"));
}

TEST_F(StreetFileTest, ShortReadAtEachBlock) {
    const Bytes whole = richMap().bytes();
    const std::size_t names = 102 + 12 * 5, title = names + 2 + 30 * 4;
    struct Case {
        const char* block;
        std::size_t length;
        bool cleared;
    };
    const Case cases[] = {
        {"header", 99, false},
        {"segment count", 101, true},
        {"segments", names - 1, true},
        {"name count", names + 1, true},
        {"names", title - 1, true},
        {"title", title + 50, true},
        {"parameters", title + 199, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        map = MapData{};
        files = MapFiles{};
        dir.write("before.st", whole);
        ASSERT_TRUE(read("before.st"));
        files.StreetsModified = true;
        dir.write("short.st", Bytes(whole.begin(), whole.begin() + static_cast<long>(c.length)));
        EXPECT_FALSE(read("short.st"));
        ASSERT_FALSE(lines.lines.empty());
        EXPECT_EQ(lines.lines.back(), "*** Read/Write problem with file: short.st ***");
        EXPECT_EQ(files.StreetFileName, "short.st");
        if (c.cleared) {
            EXPECT_EQ(map.segmentCount, 0);
            EXPECT_EQ(map.nameCount, 0);
            EXPECT_TRUE(map.MapTitle.empty());
            EXPECT_FALSE(dir.exists("tv001.tmp"));
            EXPECT_FALSE(files.StreetsModified);
        } else {
            EXPECT_EQ(map.segmentCount, 5);
            EXPECT_EQ(map.MapTitle, "Tolvane Falls and surroundings");
            EXPECT_TRUE(dir.exists("tv001.tmp"));
            EXPECT_TRUE(files.StreetsModified);
        }
    }
}

TEST_F(StreetFileTest, CountsBeyondTheTablesAreRefusedBeforeReading) {
    // Builds a file holding as many records as its counts say, then patches in the counts. With
    // 4002 segments really present, a refusal comes from the table limit and not from a short
    // file. Negative counts get no records, only the patched number: -1 is stored as -2.
    auto withCounts = [](int segments, int names) {
        StreetFileParts p;
        p.segments.assign(static_cast<std::size_t>(std::max(segments, 0)), segmentOf(1, 2, 3, 4, 0, 0x0081));
        p.names.assign(static_cast<std::size_t>(std::max(names, 0)), "Name");
        Bytes bytes = p.bytes();
        le::putI16(&bytes[100], static_cast<int16_t>(segments - 1));
        // The place of the name count depends on the segment records actually written, not on the
        // count claimed.
        le::putI16(&bytes[102 + 12 * p.segments.size()], static_cast<int16_t>(names - 1));
        return bytes;
    };
    struct Case {
        int segments, names;
        Lines lines;
    };
    const Case refused[] = {
        {4002, 1, {"Street segments: 4002", "*** Street segments must number 0 to 4001 - file not read ***"}},
        {-1, 1, {"Street segments: -1", "*** Street segments must number 0 to 4001 - file not read ***"}},
        {3, 1502, {"Street segments: 3", "*** Street names must number 0 to 1501 - file not read ***"}},
        {3, -7, {"Street segments: 3", "*** Street names must number 0 to 1501 - file not read ***"}},
    };
    dir.write("before.st", richMap().bytes());
    ASSERT_TRUE(read("before.st"));
    const Bytes addressesBefore = dir.readBytes("tv001.tmp");
    // The refused files hold segments with other coordinates, so an unchanged first segment shows
    // that a bad name count, too, is found before any segment is stored over the old ones.
    const StreetSegment firstBefore = map.segments[0];
    for (const Case& c : refused) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments, " << c.names << " names");
        dir.write("big.st", withCounts(c.segments, c.names));
        EXPECT_FALSE(read("big.st"));
        EXPECT_EQ(lines.lines, c.lines);
        EXPECT_EQ(map.segmentCount, 5);
        EXPECT_EQ(map.nameCount, 4);
        EXPECT_EQ(map.segments[0], firstBefore);
        EXPECT_EQ(map.MapTitle, "Tolvane Falls and surroundings");
        EXPECT_EQ(dir.readBytes("tv001.tmp"), addressesBefore);
    }

    // The largest counts allowed, 4001 and 1501, are stored as 4000 and 1500 and must still be
    // read.
    dir.write("full.st", withCounts(kMaxSegments, kMaxStreetNames));
    ASSERT_TRUE(read("full.st"));
    EXPECT_EQ(map.segmentCount, 4001);
    EXPECT_EQ(map.nameCount, 1501);
}

TEST_F(StreetFileTest, AddressTailThatCannotBeCopiedClearsTheStreets) {
    dir.write("rich.st", richMap().bytes());
    dos.setFreeSpace(1000);
    EXPECT_FALSE(read("rich.st"));
    EXPECT_EQ(lines.lines.back(), "Can't create street temporary file or not enough room - command cancelled.");
    EXPECT_EQ(map.segmentCount, 0);
    EXPECT_EQ(files.StreetFileName, "rich.st");
}

// The empty map a failed read leaves is never written over the file that
// failed, under any spelling of its name; elsewhere, or once the map holds
// streets again, writing goes ahead.
TEST_F(StreetFileTest, TheEmptyMapOfAFailedReadIsNotWrittenOverItsFile) {
    const Bytes whole = richMap().bytes();
    dir.write("rich.st", whole);
    dos.setFreeSpace(1000);
    EXPECT_FALSE(read("rich.st"));
    dos.setFreeSpace(-1);
    for (const char* name : {"rich.st", "RICH.ST", "c:rich.st", ".\\Rich.St"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(write(name));
        EXPECT_EQ(lines.lines.back(), std::string("*** ") + name + " kept: its read failed and left the map empty ***");
        EXPECT_EQ(dir.readBytes("rich.st"), whole);
    }
    EXPECT_TRUE(write("other.st"));
    map.segments[0] = segmentOf(1, 2, 3, 4, 0, 0x0081);
    map.segmentCount = 1;
    map.names[0].assign("New Street");
    map.nameCount = 1;
    EXPECT_TRUE(write("rich.st"));
    EXPECT_NE(dir.readBytes("rich.st"), whole);

    // A read that fails part-way (a file cut short) leaves the same guard.
    dir.write("rich.st", whole);
    dir.write("cut.st", Bytes(whole.begin(), whole.begin() + 150));
    EXPECT_FALSE(read("cut.st"));
    EXPECT_FALSE(write("CUT"));
    EXPECT_EQ(dir.readBytes("cut.st").size(), 150u);
    ASSERT_TRUE(read("rich.st"));
    EXPECT_TRUE(files.streetReadFailedFrom.empty());
}

TEST_F(StreetFileTest, OutputNameGetsTheExtensionOnlyWithoutAPoint) {
    struct Case {
        const char* name;
        const char* file;
    };
    // A point anywhere in the file name keeps it as given; otherwise .ST is added. A backslash
    // separates directories, as the sub case shows.
    const Case cases[] = {{"town", "town.ST"}, {"town.map", "town.map"}, {"sub\\town", "sub/town.ST"}};
    std::filesystem::create_directory(dir / "sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(write(c.name));
        EXPECT_TRUE(dir.exists(c.file));
        EXPECT_EQ(dir.readBytes(c.file).size(), 304u);
    }
    // Rewritten under another letter case, a file keeps the host's spelling.
    EXPECT_TRUE(write("TOWN.ST"));
    EXPECT_TRUE(dir.exists("town.ST"));
    EXPECT_FALSE(dir.exists("TOWN.ST"));
    // The directory does not exist, so the output cannot be made. The name is shown with its
    // extension already added, before the failure line.
    EXPECT_FALSE(write("nodir\\town"));
    EXPECT_EQ(lines.lines, (Lines{"nodir\\town.ST", "*** Can't read/write file: nodir\\town.ST ***"}));
    // A directory bearing the name is no file to replace: it stays as it is.
    std::filesystem::create_directory(dir / "box.ST");
    EXPECT_FALSE(write("box"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "box.ST"));
    // Neither work file may be left behind, also when the output could not be put in place.
    EXPECT_FALSE(dir.exists("tv002.tmp") || dir.exists("tv003.tmp"));
}

TEST_F(StreetFileTest, FailedWriteLeavesTheOldFileAsItWas) {
    dir.write("rich.st", richMap().bytes());
    ASSERT_TRUE(read("rich.st"));
    const Bytes old = {'o', 'l', 'd'};
    dir.write("out.st", old);
    files.StreetsModified = true;

    for (int64_t budget : {0, 150, 400}) {  // in the header, the segments, the parameters
        SCOPED_TRACE(budget);
        dos.failWritesAfter(budget);
        EXPECT_FALSE(write("out.st"));
        EXPECT_EQ(lines.lines.back(), "*** Read/Write problem with file: out.st ***");
        EXPECT_EQ(dir.readBytes("out.st"), old);
        EXPECT_TRUE(files.StreetsModified);
    }
    // The address records come last; their failure says why too.
    dos.failWritesAfter(500);  // the address records do not fit
    EXPECT_FALSE(write("out.st"));
    EXPECT_EQ(lines.lines.back(), "*** Read/Write problem with file: out.st ***");
    EXPECT_EQ(dir.readBytes("out.st"), old);
    dos.failWritesAfter(-1);
    dos.setFreeSpace(5000);  // less than the address file needs beside it
    EXPECT_FALSE(write("out.st"));
    EXPECT_EQ(lines.lines.back(), "Not enough disk space for new file - command cancelled.");
    EXPECT_EQ(dir.readBytes("out.st"), old);
    EXPECT_FALSE(dir.exists("tv002.tmp"));

    dos.setFreeSpace(-1);
    ASSERT_TRUE(write("out.st"));
    EXPECT_EQ(dir.readBytes("out.st"), richMap().bytes());
    EXPECT_FALSE(dir.exists("tv002.tmp"));
    EXPECT_FALSE(dir.exists("tv003.tmp"));
    EXPECT_FALSE(files.StreetsModified);
}

TEST_F(StreetFileTest, AnOutputNamedLikeAWorkFileIsKeptToo) {
    dir.write("rich.st", richMap().bytes());
    ASSERT_TRUE(read("rich.st"));
    const Bytes old = {'o', 'l', 'd'};
    // These are the names of the writer's own work files, the second in another letter case. A
    // writer that used them without looking would destroy the old output before the new one was
    // complete.
    for (const char* name : {"tv002.tmp", "TV003.TMP"}) {
        SCOPED_TRACE(name);
        dir.write(name, old);
        // Fails among the segments, when output has already begun, so the old bytes survive only
        // if they were not the ones being written over.
        dos.failWritesAfter(150);
        EXPECT_FALSE(write(name));
        EXPECT_EQ(dir.readBytes(name), old);
        dos.failWritesAfter(-1);
        ASSERT_TRUE(write(name));
        EXPECT_EQ(dir.readBytes(name), richMap().bytes());
    }
}

}  // namespace
}  // namespace tolvane
