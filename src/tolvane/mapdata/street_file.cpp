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
    return le::getI16(word) + 1;
}

// The name count, found ahead of the segment records so that a table too
// large for memory is refused before anything is read into it. Nothing when
// the file is too short to tell; the reader then meets the short read itself.
std::optional<int> peekNameCount(pc::Dos& dos, int handle, int segments) {
    const int32_t at = kHeaderEnd + segments * static_cast<int32_t>(segment_image::size);
    std::optional<int> count;
    if (dos.seek(handle, at, pc::SeekFrom::Start) == at) count = readCount(dos, handle);
    dos.seek(handle, kHeaderEnd, pc::SeekFrom::Start);
    return count;
}

bool parseParameters(std::string_view block, MapParameters& parameters) {
    char text[kBlockSize + 1] = {};
    block.copy(text, kBlockSize);
    MapParameters p;
    int kept1 = 0;
    int kept2 = 0;
    if (std::sscanf(text, "%lf %d %d %lf %lf %lf %lf %lf ", &p.milesPer1000, &kept1, &kept2, &p.costPerMile,
                    &p.milesPerGallon, &p.speedType0, &p.speedType1, &p.speedOther) != 8) {
        return false;
    }
    p.keptValue1 = static_cast<int16_t>(kept1);
    p.keptValue2 = static_cast<int16_t>(kept2);
    parameters = p;
    return true;
}

}  // namespace

bool readStreetFile(MapData& map, pc::Dos& dos, int handle, LineWriter& out) {
    const std::string problem = formatText("*** Read/Write problem with file: %s ***", map.StreetFileName.c_str());
    auto refuse = [&](const std::string& line) {
        out.writeLine(line);
        dos.close(handle);
        return false;
    };
    // After a partial read the streets are emptied; the name of the file
    // the user chose stays.
    auto clearStreetsKeepingName = [&] {
        const std::string name = map.StreetFileName;
        clearStreets(map, dos);
        map.StreetFileName = name;
        map.streetReadFailedFrom = name;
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
    std::vector<uint8_t> records(static_cast<std::size_t>(*segments) * segment_image::size);
    if (!readBlock(dos, handle, records.data(), static_cast<int>(records.size()))) return failCleared();
    for (int i = 0; i < *segments; ++i) map.segments[i] = getStreetSegment(&records[i * segment_image::size]);

    const auto names = readCount(dos, handle);
    if (!names || *names < 0 || *names > kMaxStreetNames) return failCleared();  // the count seen ahead
    out.writeLine(formatText("Unique street names: %d", *names));
    records.resize(static_cast<std::size_t>(*names) * name_image::size);
    if (!readBlock(dos, handle, records.data(), static_cast<int>(records.size()))) return failCleared();
    for (int i = 0; i < *names; ++i) map.names[i] = getStreetName(&records[i * name_image::size]);

    if (!readBlock(dos, handle, block, kBlockSize)) return failCleared();
    map.MapTitle.assign(le::cutAtCr(le::blockText(block, kBlockSize)));
    out.writeLine(map.MapTitle.view());

    MapParameters parameters;
    if (!readBlock(dos, handle, block, kBlockSize) || !parseParameters(le::blockText(block, kBlockSize), parameters)) {
        return failCleared();
    }

    const int32_t addressStart = dos.seek(handle, 0, pc::SeekFrom::Current);
    dos.close(handle);
    dos.remove(map.addressFile);
    if (addressStart < 0 || !copyFileTail(dos, map.copyBuffer, map.StreetFileName, addressStart, map.addressFile)) {
        out.writeLine("Can't create street temporary file or not enough room - command cancelled.");
        clearStreetsKeepingName();
        return false;
    }

    map.segmentCount = *segments;
    map.nameCount = *names;
    map.parameters = parameters;
    for (int i = 0; i < map.segmentCount; ++i) map.segments[i].setNameMatchMark(false);
    map.StreetsModified = false;
    map.streetReadFailedFrom.clear();
    applyTypeFilter(map);
    return true;
}

bool writeStreetFile(MapData& map, pc::Dos& dos, std::string name, LineWriter& out) {
    name = withDefaultExtension(name, ".ST");
    out.writeLine(name);
    // The empty map a failed read left behind is no map of that file: the
    // file keeps the streets it holds.
    if (!map.streetReadFailedFrom.empty() && map.segmentCount == 0 && sameFile(dos, name, map.streetReadFailedFrom) &&
        fileSize(dos, name)) {
        out.writeLine(formatText("*** %s kept: its read failed and left the map empty ***", name.c_str()));
        return false;
    }
    // The parameters go into a block of their own. A text cut to its size
    // would lack values and the file could not be read again, so values
    // too long for it in six decimals (a mileage of 1e99) are written in
    // the short form that the reader's "%lf" takes as well.
    const MapParameters& p = map.parameters;
    auto parametersIn = [&p](const char* format) {
        return formatText(format, p.milesPer1000, p.keptValue1, p.keptValue2, p.costPerMile, p.milesPerGallon,
                          p.speedType0, p.speedType1, p.speedOther);
    };
    std::string parameters = parametersIn("%lf %d %d %lf %lf %lf %lf %lf \r\n");
    if (parameters.size() >= kBlockSize) parameters = parametersIn("%g %d %d %g %g %g %g %g \r\n");
    if (parameters.size() >= kBlockSize) {
        out.writeLine(formatText("*** %s not written: a route setting is too large ***", name.c_str()));
        return false;
    }
    const std::string fresh = besideName(name);
    const int handle = dos.create(fresh);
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
    std::vector<uint8_t> records(static_cast<std::size_t>(map.segmentCount) * segment_image::size);
    for (int i = 0; i < map.segmentCount; ++i) {
        // The name-match mark is the work of the moment, which a read
        // clears: it is not written, so a file read and written again
        // keeps its bytes.
        StreetSegment segment = map.segments[i];
        segment.setNameMatchMark(false);
        putStreetSegment(&records[i * segment_image::size], segment);
    }
    if (!writeBlock(dos, handle, records.data(), static_cast<int>(records.size()))) return fail();

    le::putI16(word, static_cast<int16_t>(map.nameCount - 1));
    if (!writeBlock(dos, handle, word, 2)) return fail();
    out.writeLine(formatText("Unique Street Names: %d", map.nameCount));
    records.resize(static_cast<std::size_t>(map.nameCount) * name_image::size);
    for (int i = 0; i < map.nameCount; ++i) putStreetName(&records[i * name_image::size], map.names[i]);
    if (!writeBlock(dos, handle, records.data(), static_cast<int>(records.size()))) return fail();

    map.MapTitle.assign(le::cutAtCr(map.MapTitle.view()));
    le::putBlockText(block, kBlockSize, map.MapTitle.view());
    if (!writeBlock(dos, handle, block, kBlockSize)) return fail();
    out.writeLine(map.MapTitle.view());

    le::putBlockText(block, kBlockSize, parameters);
    if (!writeBlock(dos, handle, block, kBlockSize)) return fail();
    dos.close(handle);

    bool noRoom = false;
    if (fileSize(dos, map.addressFile) && !copyFileTail(dos, map.copyBuffer, map.addressFile, 0, fresh, &noRoom)) {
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
    map.StreetsModified = false;
    return true;
}

}  // namespace tolvane
