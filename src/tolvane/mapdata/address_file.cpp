// The address file: one 20-byte AddressRecord per segment, record i at byte
// 20 x i, read and written one record at a time. It
// mirrors the street data in memory, so clearing the streets deletes it.
#include <cctype>
#include <cstdint>

#include "mapdata/address_reader.h"
#include "mapdata/map_data.h"
#include "mapdata/records.h"
#include "pc/dos.h"

namespace tolvane {
namespace {

// White space removed; an empty text becomes ".".
template <std::size_t N>
void normaliseText(FixedText<N>& text) {
    std::string kept;
    for (char c : text.view()) {
        if (!std::isspace(static_cast<unsigned char>(c))) kept += c;
    }
    text.assign(kept.empty() ? "." : kept);
}

void normaliseRecord(AddressRecord& r) {
    normaliseText(r.directionA);
    normaliseText(r.directionB);
    normaliseText(r.zip);
}

// Byte offset of record i, or -1 when it lies beyond what a DOS file
// position can reach.
int32_t recordOffset(int i) {
    const int64_t offset = static_cast<int64_t>(i) * static_cast<int64_t>(kImageSize<AddressRecord>);
    return i < 0 || offset > INT32_MAX ? -1 : static_cast<int32_t>(offset);
}

}  // namespace

void clearStreets(MapData& map, MapFiles& files, pc::Dos& dos) {
    map.segmentCount = 0;
    map.nameCount = 0;
    map.MapTitle.clear();
    dos.remove(files.addressFile);
    files.StreetsModified = false;
    files.StreetFileName.clear();
    files.streetReadFailedFrom.clear();
}

std::optional<AddressRecord> loadAddressRecord(const MapFiles& files, pc::Dos& dos, int i) {
    const int32_t offset = recordOffset(i);
    if (offset < 0) return std::nullopt;
    const int handle = dos.open(files.addressFile, pc::OpenMode::Read);
    if (handle < 0) return std::nullopt;
    uint8_t image[kImageSize<AddressRecord>];
    const bool whole = dos.seek(handle, offset, pc::SeekFrom::Start) == offset &&
                       dos.read(handle, image, sizeof image) == static_cast<int>(sizeof image);
    dos.close(handle);
    if (!whole) return std::nullopt;
    AddressRecord record = getRecord<AddressRecord>(image);
    normaliseRecord(record);
    return record;
}

AddressFileReader::AddressFileReader(pc::Dos& dos, const std::string& addressFile)
    : dos_(dos), handle_(dos.open(addressFile, pc::OpenMode::Read)) {}

AddressFileReader::~AddressFileReader() {
    if (handle_ >= 0) dos_.close(handle_);
}

AddressFileReader::Result AddressFileReader::read(int i, AddressRecord& record) {
    record = AddressRecord{};
    if (handle_ < 0) return Result::Failed;
    const int32_t offset = recordOffset(i);
    if (offset < 0) return Result::Missing;
    if (dos_.seek(handle_, offset, pc::SeekFrom::Start) != offset) return Result::Failed;
    uint8_t image[kImageSize<AddressRecord>];
    const int n = dos_.read(handle_, image, sizeof image);
    if (n < 0) return Result::Failed;
    // A file may end before the last segment (or inside a record): the rest
    // have the default record.
    if (n < static_cast<int>(sizeof image)) return Result::Missing;
    record = getRecord<AddressRecord>(image);
    normaliseRecord(record);
    return Result::Record;
}

bool storeAddressRecord(MapFiles& files, pc::Dos& dos, int i, AddressRecord record) {
    const int32_t offset = recordOffset(i);
    if (offset < 0) return false;
    int handle = dos.open(files.addressFile, pc::OpenMode::ReadWrite);
    if (handle < 0) handle = dos.createWorkFile(files.addressFile);
    if (handle < 0) return false;

    uint8_t image[kImageSize<AddressRecord>];
    putRecord(image, AddressRecord{});
    int32_t length = dos.seek(handle, 0, pc::SeekFrom::End);
    bool ok = length >= 0;
    while (ok && length < offset) {
        ok = dos.write(handle, image, sizeof image) == static_cast<int>(sizeof image);
        length += static_cast<int32_t>(sizeof image);
    }

    normaliseRecord(record);
    putRecord(image, record);
    ok = ok && dos.seek(handle, offset, pc::SeekFrom::Start) == offset &&
         dos.write(handle, image, sizeof image) == static_cast<int>(sizeof image);
    dos.close(handle);
    if (ok) files.StreetsModified = true;
    return ok;
}

}  // namespace tolvane
