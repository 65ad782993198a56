// The map in memory: fixed tables of street segments, street names, places
// and route slots, the map parameters and title, and the type filter. Every
// table is allocated once with the program; a count says how much is used.
// The files behind it are MapFiles (mapdata/map_files.h); the map cursor
// belongs to the MapView.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mapdata/file_ops.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_files.h"

namespace pc {
class Dos;
}

namespace tolvane {

inline constexpr int kMaxSegments = 4001;
inline constexpr int kMaxStreetNames = 1501;
inline constexpr int kMaxPlaces = 1000;
inline constexpr int ROUTE_SLOTS = 300;  // at most 299 nodes plus the rubber-band slot

// A position in world units (0..32000 on both axes; y grows downwards).
struct WorldPoint {
    int16_t x = 0;
    int16_t y = 0;
    friend bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

// One straight piece of street from end A (x1, y1) to end B (x2, y2).
// The flags word packs the type, the filter bit, the letter class and the
// work marks; all sixteen bits travel with the street file.
struct StreetSegment {
    int16_t x1 = 0;
    int16_t x2 = 0;
    int16_t y1 = 0;
    int16_t y2 = 0;
    int16_t nameIndex = 0;
    uint16_t flags = 0;

    static constexpr uint16_t kTypeNumberMask = 0x007F;   // bits 0-6
    static constexpr uint16_t kShown = 0x0080;            // bit 7
    static constexpr uint16_t kLetterClassMask = 0x0F00;  // bits 8-11
    static constexpr uint16_t kOnScreen = 0x1000;         // bit 12
    static constexpr uint16_t kSearchMark = 0x2000;       // bit 13
    static constexpr uint16_t kConnectedMark = 0x4000;    // bit 14
    static constexpr uint16_t kNameMatchMark = 0x8000;    // bit 15

    // 0 highway, 1 side street, 2 dotted line, above 2 "all other".
    int typeNumber() const { return flags & kTypeNumberMask; }
    void setTypeNumber(int type) { setField(kTypeNumberMask, 0, type); }
    // 0 none, 1..10 the letters a..j.
    int letterClass() const { return (flags & kLetterClassMask) >> 8; }
    void setLetterClass(int letterClass) { setField(kLetterClassMask, 8, letterClass); }

    bool shown() const { return (flags & kShown) != 0; }
    void setShown(bool on) { setBit(kShown, on); }
    bool onScreen() const { return (flags & kOnScreen) != 0; }
    void setOnScreen(bool on) { setBit(kOnScreen, on); }
    bool searchMark() const { return (flags & kSearchMark) != 0; }
    void setSearchMark(bool on) { setBit(kSearchMark, on); }
    bool connectedMark() const { return (flags & kConnectedMark) != 0; }
    void setConnectedMark(bool on) { setBit(kConnectedMark, on); }
    bool nameMatchMark() const { return (flags & kNameMatchMark) != 0; }
    void setNameMatchMark(bool on) { setBit(kNameMatchMark, on); }

    friend bool operator==(const StreetSegment&, const StreetSegment&) = default;

private:
    void setBit(uint16_t bit, bool on) { flags = static_cast<uint16_t>(on ? (flags | bit) : (flags & ~bit)); }
    void setField(uint16_t mask, int shift, int value) {
        flags = static_cast<uint16_t>((flags & ~mask) | ((static_cast<unsigned>(value) << shift) & mask));
    }
};

// Street names: entries are only appended; segments refer to them by index.
using StreetName = FixedText<30>;
using StreetNameTable = std::array<StreetName, kMaxStreetNames>;

// The address and zip data of one segment; record i of the address file
// belongs to segment i. A text field never stays empty: "." means none.
struct AddressRecord {
    int32_t addressA = 0;
    FixedText<3> directionA{"."};
    int32_t addressB = 0;
    FixedText<3> directionB{"."};
    FixedText<6> zip{"."};
    friend bool operator==(const AddressRecord&, const AddressRecord&) = default;
};

struct Place {
    int16_t x = 0;
    int16_t y = 0;
    FixedText<6> type;
    uint8_t notDrawn = 1;     // 0 while its token is on the screen
    int32_t textOffset = -1;  // offset of its "*---" line in the place file in use; -1 none
    FixedText<30> name;
    friend bool operator==(const Place&, const Place&) = default;
};

struct RouteNode {
    int16_t x = 0;
    int16_t y = 0;
    int16_t segment = -1;     // segment the leg ending here runs along; -1 none
    FixedText<30> stop_name;  // empty, or the name of a stop
    friend bool operator==(const RouteNode&, const RouteNode&) = default;
};

// The route: node slots and the node count; the slot at index count holds
// the free end of the rubber band.
struct Route {
    std::array<RouteNode, ROUTE_SLOTS> slots{};
    int16_t count = 0;
};

// The map scale and the route settings, kept in the street file.
struct MapParameters {
    double milesPer1000 = 1.0;
    int16_t keptValue1 = 16000;  // read and written back unchanged
    int16_t keptValue2 = 16000;  // read and written back unchanged
    double costPerMile = 0.25;
    double milesPerGallon = 20.0;
    double speedType0 = 50.0;
    double speedType1 = 30.0;
    double speedOther = 10.0;
    friend bool operator==(const MapParameters&, const MapParameters&) = default;
};

struct MapData {
    std::array<StreetSegment, kMaxSegments> segments{};
    int segmentCount = 0;
    StreetNameTable names{};
    int nameCount = 0;
    std::array<Place, kMaxPlaces> places{};
    int placeCount = 0;
    Route route;

    MapParameters parameters;
    FixedText<90> MapTitle;
    FixedText<100> RouteDescription;
    FixedText<50> RouteStreetMapName;

    // The type filter: show type 0 (highways), 1 (side streets), 2 (dotted
    // lines), and the one saved copy the automatic route search uses.
    std::array<bool, 3> showType{true, true, true};
    std::array<bool, 3> savedShowType{true, true, true};

    CopyBuffer copyBuffer;
};

// The name of a segment's street; "" when its index lies outside the names
// in use (a street file may hold any index).
inline std::string_view streetNameOf(const MapData& map, const StreetSegment& s) {
    return s.nameIndex >= 0 && s.nameIndex < map.nameCount ? map.names[s.nameIndex].view() : std::string_view();
}

// Segment count, name count and MapTitle emptied, address file deleted,
// StreetsModified cleared, StreetFileName emptied.
void clearStreets(MapData& map, MapFiles& files, pc::Dos& dos);
// Place count 0, PlacesModified cleared, PlaceFileName emptied.
void clearPlaces(MapData& map, MapFiles& files);

// Record i of the address file, its texts normalised (white space removed,
// "." for an empty text); none when the file cannot be opened or holds no
// whole record i. Callers that show or edit a segment's record take the
// default record for none.
[[nodiscard]] std::optional<AddressRecord> loadAddressRecord(const MapFiles& files, pc::Dos& dos, int i);
// Writes the record, normalised, as record i, filling any gap before it
// with default records; sets StreetsModified. False when the file cannot be
// opened or written.
[[nodiscard]] bool storeAddressRecord(MapFiles& files, pc::Dos& dos, int i, AddressRecord record);

// Sets every segment's shown bit from the three show-type settings; the
// number of segments shown.
int applyTypeFilter(MapData& map);
void saveTypeSettings(MapData& map);
void restoreTypeSettings(MapData& map);  // also runs applyTypeFilter
void showHighwaysOnly(MapData& map);     // also runs applyTypeFilter

// A street type as typed in the editors: "0", "1", "2", "1c".
struct StreetType {
    int typeNumber = 0;   // the low 7 bits, as stored in the flags word
    int letterClass = 0;  // 0 none, 1..10 for a..j
    friend bool operator==(const StreetType&, const StreetType&) = default;
};
// Insert's reading: a number above 16 becomes 1.
StreetType parseStreetType(std::string_view text);
// The number at the start of a typed type, as atoi reads it (saturating
// far above 32000).
long typedStreetTypeNumber(std::string_view text);
// The number's low 7 bits and the text's letter class (by the
// lowest of the letters a..j it holds, in either case).
StreetType streetTypeFromNumber(long number, std::string_view text);
std::string formatStreetType(int typeNumber, int letterClass);

}  // namespace tolvane
