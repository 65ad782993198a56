#include "edit/map_changes.h"

#include <algorithm>
#include <cstdint>

#include "mapdata/address_reader.h"
#include "mapdata/records.h"
#include "mapdata/replace_file.h"
#include "pc/dos.h"

namespace tolvane {

int appendStreetName(MapData& map, MapFiles& files, std::string_view name) {
    if (map.nameCount >= kMaxStreetNames) return -1;
    map.names[map.nameCount].assign(name);
    files.StreetsModified = true;
    return map.nameCount++;
}

int appendSegment(MapData& map, MapFiles& files, WorldPoint a, WorldPoint b, StreetType type, int nameIndex) {
    if (map.segmentCount >= kMaxSegments) return -1;
    StreetSegment s;
    s.x1 = a.x;
    s.y1 = a.y;
    s.x2 = b.x;
    s.y2 = b.y;
    s.nameIndex = static_cast<int16_t>(nameIndex);
    s.setTypeNumber(type.typeNumber);
    s.setLetterClass(type.letterClass);
    s.setShown(true);
    s.setOnScreen(true);
    map.segments[map.segmentCount] = s;
    files.StreetsModified = true;
    return map.segmentCount++;
}

int appendPlace(MapData& map, MapFiles& files, WorldPoint at, std::string_view type, std::string_view name) {
    if (map.placeCount >= kMaxPlaces) return -1;
    Place place;
    place.x = at.x;
    place.y = at.y;
    place.type.assign(type);
    place.name.assign(name);
    place.notDrawn = 1;
    place.textOffset = -1;
    map.places[map.placeCount] = place;
    files.PlacesModified = true;
    return map.placeCount++;
}

namespace {

constexpr int kRecordSize = static_cast<int>(kImageSize<AddressRecord>);

// The raw image of record j of an open address file of `records` whole
// records: false only when the file cannot be read; a record past its end
// is the default one.
bool readRawRecord(pc::Dos& dos, int handle, int records, int j, uint8_t (&image)[kImageSize<AddressRecord>]) {
    if (j >= records) {
        putRecord(image, AddressRecord{});
        return true;
    }
    const int32_t offset = j * kRecordSize;
    return dos.seek(handle, offset, pc::SeekFrom::Start) == offset &&
           dos.read(handle, image, kRecordSize) == kRecordSize;
}

// Record j as every record is stored (texts normalised); false only when
// the file cannot be read.
bool readMovedRecord(AddressFileReader& reader, int j, uint8_t (&image)[kImageSize<AddressRecord>]) {
    AddressRecord record;
    const bool ok = reader.read(j, record) != AddressFileReader::Result::Failed;
    putRecord(image, record);
    return ok;
}

// The address file of the segments without segment k (last = the old last
// index), written beside the old one and put in its place.
bool rebuildAddressFile(const MapFiles& files, pc::Dos& dos, int k, int last) {
    const int old = dos.open(files.addressFile, pc::OpenMode::Read);
    if (old < 0) return true;  // no address file: the segments move without records
    const int32_t length = dos.seek(old, 0, pc::SeekFrom::End);
    const int records = length < 0 ? -1 : length / kRecordSize;
    // A record moves into every index from k on; deleting the last segment
    // only cuts the file back to the segments that remain.
    const int kept = k < last ? last : std::min(records, last);
    const std::string fresh = besideName(files.addressFile);
    const int out = records < 0 ? -1 : dos.createWorkFile(fresh);
    bool ok = out >= 0;
    {
        // Closed again before the new file takes the old one's name.
        AddressFileReader reader(dos, files.addressFile);
        ok = ok && reader.isOpen();
        uint8_t image[kImageSize<AddressRecord>];
        for (int i = 0; ok && i < kept; ++i) {
            ok = i < k ? readRawRecord(dos, old, records, i, image) : readMovedRecord(reader, i + 1, image);
            ok = ok && dos.write(out, image, kRecordSize) == kRecordSize;
        }
    }
    dos.close(old);
    if (out >= 0 && dos.close(out) != 0) ok = false;
    if (ok && replaceFile(dos, fresh, files.addressFile)) return true;
    if (out >= 0) dos.remove(fresh);
    return false;
}

}  // namespace

void dropRouteSegment(Route& route, int k) {
    for (int i = 0; i < route.count && i < ROUTE_SLOTS; ++i) {
        int16_t& segment = route.slots[static_cast<size_t>(i)].segment;
        if (segment == k)
            segment = -1;
        else if (segment > k)
            --segment;
    }
}

bool deleteSegment(MapData& map, MapFiles& files, pc::Dos& dos, int k, const std::function<void(int)>& countdown) {
    const int last = map.segmentCount - 1;
    if (k < 0 || k > last) return false;
    if (!rebuildAddressFile(files, dos, k, last)) return false;
    for (int i = k; i < last; ++i) {
        map.segments[static_cast<size_t>(i)] = map.segments[static_cast<size_t>(i) + 1];
        if (countdown && (last - i) % 10 == 0) countdown(last - i);
    }
    map.segmentCount = last;
    dropRouteSegment(map.route, k);
    files.StreetsModified = true;
    return true;
}

void deletePlace(MapData& map, MapFiles& files, int k) {
    if (k < 0 || k >= map.placeCount) return;
    for (int i = k; i < map.placeCount - 1; ++i)
        map.places[static_cast<size_t>(i)] = map.places[static_cast<size_t>(i) + 1];
    --map.placeCount;
    files.PlacesModified = true;
}

}  // namespace tolvane
