#include "mapdata/street_file.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "mapdata/file_names.h"
#include "mapdata/format_text.h"
#include "mapdata/le_bytes.h"
#include "mapdata/records.h"
#include "mapdata/replace_file.h"
#include "pc/dos.h"

namespace tolvane {
namespace {

constexpr int kBlockSize = 100;             // header, title and parameters blocks
constexpr int kHeaderEnd = kBlockSize + 2;  // where the segment records start
constexpr const char* kHeaderText = "Street File Version 2.0";

bool readBlock(pc::Dos& dos, int handle, uint8_t* data, int count) {
    // A zero count succeeds without a DOS call, since an empty table's vector may have no data
    // pointer; a short transfer counts as failure.
    return count == 0 || dos.read(handle, data, count) == count;
}

bool writeBlock(pc::Dos& dos, int handle, const uint8_t* data, int count) {
    return count == 0 || dos.write(handle, data, count) == count;
}

// The count word of a table: its number of records (the word holds the
// last index), or nothing when the file ends first.
std::optional<int> readCount(pc::Dos& dos, int handle) {
    uint8_t word[2];
    if (!readBlock(dos, handle, word, 2)) return std::nullopt;
    // A stored -1 gives 0 records and 299 gives 300. A word below -1 gives a negative count, which
    // readStreetFile must refuse before sizing a buffer with it.
    return le::getI16(word) + 1;
}

// The name count, found ahead of the segment records so that a table too
// large for memory is refused before anything is read into it. Nothing when
// the file is too short to tell; the reader then meets the short read itself.
std::optional<int> peekNameCount(pc::Dos& dos, int handle, int segments) {
    const int32_t at = kHeaderEnd + segments * static_cast<int32_t>(kImageSize<StreetSegment>);
    std::optional<int> count;
    if (dos.seek(handle, at, pc::SeekFrom::Start) == at) count = readCount(dos, handle);
    dos.seek(handle, kHeaderEnd, pc::SeekFrom::Start);
    return count;
}

// Reads the parameter line's numbers in the order of their field list, as
// sscanf's "%lf" and "%d" read them (leading white space skipped, an int
// kept in 16 bits); `ok` stays true only when every one was there.
class ParameterLineReader {
public:
    explicit ParameterLineReader(std::string_view block) { block.copy(text_, kBlockSize); }
    void f64(double& v) { scan("%lf%n", &v); }
    void i16(int16_t& v) {
        int value = 0;
        if (scan("%d%n", &value)) v = static_cast<int16_t>(value);
    }
    bool ok = true;

private:
    template <class T>
    bool scan(const char* format, T* value) {
        int used = 0;
        ok = ok && std::sscanf(text_ + at_, format, value, &used) == 1;
        if (ok) at_ += used;
        return ok;
    }
    char text_[kBlockSize + 1] = {};
    int at_ = 0;
};

// Writes the parameter line: each number followed by a space, the doubles
// with six decimals or in the short form, then CR LF.
class ParameterLineWriter {
public:
    explicit ParameterLineWriter(bool shortForm) : shortForm_(shortForm) {}
    void f64(double v) { line += formatText(shortForm_ ? "%g " : "%lf ", v); }
    void i16(int16_t v) { line += formatText("%d ", v); }
    std::string line;

private:
    bool shortForm_;
};

bool parseParameters(std::string_view block, MapParameters& parameters) {
    MapParameters p;
    ParameterLineReader reader(block);
    fields(reader, p);
    if (reader.ok) parameters = p;
    return reader.ok;
}

std::string parameterLine(const MapParameters& parameters, bool shortForm) {
    ParameterLineWriter writer(shortForm);
    fields(writer, parameters);
    return writer.line + "\r\n";
}

}  // namespace

bool readStreetFile(MapData& map, MapFiles& files, pc::Dos& dos, int handle, LineWriter& out) {
    const std::string problem = formatText("*** Read/Write problem with file: %s ***", files.StreetFileName.c_str());
    auto refuse = [&](const std::string& line) {
        out.writeLine(line);
        dos.close(handle);
        return false;
    };
    // After a partial read the streets are emptied; the name of the file
    // the user chose stays.
    auto clearStreetsKeepingName = [&] {
        const std::string name = files.StreetFileName;
        clearStreets(map, files, dos);
        files.StreetFileName = name;
        files.streetReadFailedFrom = name;
    };
    auto failCleared = [&] {
        out.writeLine(problem);
        dos.close(handle);
        clearStreetsKeepingName();
        return false;
    };

    // Steps that leave the map as it was: the header and the two counts.
    uint8_t block[kBlockSize];
    if (!readBlock(dos, handle, block, kBlockSize)) return refuse(problem);
    const auto header = le::words(le::blockText(block, kBlockSize));
    if (header.empty() || (header[0] != "street" && header[0] != "Street")) {
        return refuse("The input file is not a valid street file.");
    }
    if (header.size() < 4 || (header[3] != "1.0" && header[3] != "2.0")) {
        return refuse("The input file is not a version 1.0 or 2.0 file.");
    }

    const auto segments = readCount(dos, handle);
    if (!segments) return failCleared();
    out.writeLine(formatText("Street segments: %d", *segments));
    if (*segments < 0 || *segments > kMaxSegments) {
        return refuse(formatText("*** Street segments must number 0 to %d - file not read ***", kMaxSegments));
    }
    const auto aheadNames = peekNameCount(dos, handle, *segments);
    if (aheadNames && (*aheadNames < 0 || *aheadNames > kMaxStreetNames)) {
        return refuse(formatText("*** Street names must number 0 to %d - file not read ***", kMaxStreetNames));
    }

    // From here on the tables are overwritten; a short read empties them.
    std::vector<uint8_t> records(static_cast<std::size_t>(*segments) * kImageSize<StreetSegment>);
    if (!readBlock(dos, handle, records.data(), static_cast<int>(records.size()))) return failCleared();
    for (int i = 0; i < *segments; ++i)
        map.segments[i] = getRecord<StreetSegment>(&records[i * kImageSize<StreetSegment>]);

    const auto names = readCount(dos, handle);
    if (!names || *names < 0 || *names > kMaxStreetNames) return failCleared();  // the count seen ahead
    out.writeLine(formatText("Unique street names: %d", *names));
    records.resize(static_cast<std::size_t>(*names) * kImageSize<StreetName>);
    if (!readBlock(dos, handle, records.data(), static_cast<int>(records.size()))) return failCleared();
    for (int i = 0; i < *names; ++i) map.names[i] = getRecord<StreetName>(&records[i * kImageSize<StreetName>]);

    if (!readBlock(dos, handle, block, kBlockSize)) return failCleared();
    map.MapTitle.assign(le::cutAtCr(le::blockText(block, kBlockSize)));
    out.writeLine(map.MapTitle.view());

    MapParameters parameters;
    if (!readBlock(dos, handle, block, kBlockSize) || !parseParameters(le::blockText(block, kBlockSize), parameters)) {
        return failCleared();
    }

    const int32_t addressStart = dos.seek(handle, 0, pc::SeekFrom::Current);
    dos.close(handle);
    dos.remove(files.addressFile);
    if (addressStart < 0 || !copyFileTail(dos, map.copyBuffer, files.StreetFileName, addressStart, files.addressFile)) {
        out.writeLine("Can't create street temporary file or not enough room - command cancelled.");
        clearStreetsKeepingName();
        return false;
    }

    map.segmentCount = *segments;
    map.nameCount = *names;
    map.parameters = parameters;
    for (int i = 0; i < map.segmentCount; ++i) map.segments[i].setNameMatchMark(false);
    files.StreetsModified = false;
    files.streetReadFailedFrom.clear();
    applyTypeFilter(map);
    return true;
}

bool writeStreetFile(MapData& map, MapFiles& files, pc::Dos& dos, std::string name, LineWriter& out) {
    name = withDefaultExtension(name, ".ST");
    out.writeLine(name);
    if (isWorkFileName(name)) {
        out.writeLine(workFileNameRefused(name));
        return false;
    }
    // The empty map a failed read left behind is no map of that file: the
    // file keeps the streets it holds.
    if (!files.streetReadFailedFrom.empty() && map.segmentCount == 0 &&
        sameFile(dos, name, files.streetReadFailedFrom) && fileSize(dos, name)) {
        out.writeLine(formatText("*** %s kept: its read failed and left the map empty ***", name.c_str()));
        return false;
    }
    // The parameters go into a block of their own. A text cut to its size
    // would lack values and the file could not be read again, so values
    // too long for it in six decimals (a mileage of 1e99) are written in
    // the short form that the reader's "%lf" takes as well.
    std::string parameters = parameterLine(map.parameters, false);
    if (parameters.size() >= kBlockSize) parameters = parameterLine(map.parameters, true);
    if (parameters.size() >= kBlockSize) {
        out.writeLine(formatText("*** %s not written: a route setting is too large ***", name.c_str()));
        return false;
    }
    const std::string fresh = besideName(name);
    const int handle = dos.createWorkFile(fresh);
    if (handle < 0) {
        out.writeLine(formatText("*** Can't read/write file: %s ***", name.c_str()));
        return false;
    }
    auto fail = [&] {
        out.writeLine(formatText("*** Read/Write problem with file: %s ***", name.c_str()));
        dos.close(handle);
        dos.remove(fresh);
        return false;
    };

    uint8_t block[kBlockSize];
    le::putBlockText(block, kBlockSize, kHeaderText);
    if (!writeBlock(dos, handle, block, kBlockSize)) return fail();

    uint8_t word[2];
    le::putI16(word, static_cast<int16_t>(map.segmentCount - 1));
    if (!writeBlock(dos, handle, word, 2)) return fail();
    out.writeLine(formatText("Street Segments: %d", map.segmentCount));
    std::vector<uint8_t> records(static_cast<std::size_t>(map.segmentCount) * kImageSize<StreetSegment>);
    // Every bit of the flags word is written as it stands, the work marks
    // too (a read clears the name-match mark).
    for (int i = 0; i < map.segmentCount; ++i) putRecord(&records[i * kImageSize<StreetSegment>], map.segments[i]);
    if (!writeBlock(dos, handle, records.data(), static_cast<int>(records.size()))) return fail();

    le::putI16(word, static_cast<int16_t>(map.nameCount - 1));
    if (!writeBlock(dos, handle, word, 2)) return fail();
    out.writeLine(formatText("Unique Street Names: %d", map.nameCount));
    records.resize(static_cast<std::size_t>(map.nameCount) * kImageSize<StreetName>);
    for (int i = 0; i < map.nameCount; ++i) putRecord(&records[i * kImageSize<StreetName>], map.names[i]);
    if (!writeBlock(dos, handle, records.data(), static_cast<int>(records.size()))) return fail();

    map.MapTitle.assign(le::cutAtCr(map.MapTitle.view()));
    le::putBlockText(block, kBlockSize, map.MapTitle.view());
    if (!writeBlock(dos, handle, block, kBlockSize)) return fail();
    out.writeLine(map.MapTitle.view());

    le::putBlockText(block, kBlockSize, parameters);
    if (!writeBlock(dos, handle, block, kBlockSize)) return fail();
    dos.close(handle);

    bool noRoom = false;
    if (fileSize(dos, files.addressFile) && !copyFileTail(dos, map.copyBuffer, files.addressFile, 0, fresh, &noRoom)) {
        // The address records are the last part written: say why they failed.
        out.writeLine(noRoom ? std::string("Not enough disk space for new file - command cancelled.")
                             : formatText("*** Read/Write problem with file: %s ***", name.c_str()));
        dos.remove(fresh);
        return false;
    }
    if (!replaceFile(dos, fresh, name)) {
        out.writeLine(formatText("*** Can't read/write file: %s ***", name.c_str()));
        dos.remove(fresh);
        return false;
    }
    files.StreetsModified = false;
    return true;
}

}  // namespace tolvane
