// Turns an OpenStreetMap extract into a map of the program: street
// segments with types, names, zip codes and address ranges, and places
// with their text lines, projected onto the map's 0..32000 square.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/town.h"
#include "mapdata/map_data.h"
#include "osm_extract.h"
#include "street_numbering.h"

namespace osmimport {

// The program's table capacities and text fields.
inline constexpr int kSegmentCapacity = tolvane::kMaxSegments;
inline constexpr int kNameCapacity = tolvane::kMaxStreetNames;
inline constexpr int kPlaceCapacity = tolvane::kMaxPlaces;
inline constexpr size_t kNameLength = tolvane::StreetName::kSize - 1;
inline constexpr size_t kZipLength = decltype(tolvane::AddressRecord::zip)::kSize - 1;
inline constexpr size_t kTitleLength = decltype(tolvane::MapData::MapTitle)::kSize - 1;

// The import's failures that another area may mend: more than the map's
// tables hold, or nothing in the area.
class TableFull : public ImportError {
public:
    using ImportError::ImportError;
};
class NothingInArea : public ImportError {
public:
    using ImportError::ImportError;
};

struct ImportOptions {
    std::optional<Box> area;   // cut to this area; else to the extract's own bounds unless `whole`
    bool whole = false;        // without an area: everything the extract holds, past its bounds
    bool keepPrivate = false;  // ways closed to cars (access=private, ...) kept as streets
    // Joining nearly straight segments further, to fit: not at all (only
    // the straightening below), a tolerance in metres, or the smallest
    // tolerance that makes the streets fit the street table.
    enum class Simplify { Off, Tolerance, Fit } simplify = Simplify::Off;
    double tolerance = 0;
    // Nodes within this many metres of a straight line between their
    // neighbours are dropped (never a junction or an end): real streets
    // come in pieces too short for their names. 0 keeps every node.
    double straighten = 2;
    bool railways = false, rivers = false, boundaries = false;  // dotted lines
    std::vector<std::string> placeTypes;                        // keep only places of these types; all when empty
    std::string title;        // the map title; made from the extract's name when empty
    std::string extractName;  // the extract's name without folder and extension
};

struct ImportResult {
    demodata::Town map;               // with its scale, milesPer1000
    double toleranceUsed = 0;         // metres; 0 when the streets were not simplified
    LonLat centre;                    // the point at the map's (16000, 16000)
    double metresPerUnit = 1;         // the map's scale
    std::vector<std::string> report;  // what was imported, cut and left out, a line each
    std::vector<StreetSides> sides;   // for each segment of the map, how its street's two sides are numbered
};

// Whether places of this type (a place file type, "" for none) are kept:
// any type when no --place-types were given, else those listed.
bool wantedPlaceType(const std::string& type, const ImportOptions& options);

// The whole import. Throws ImportError when the extract cannot be used
// (ways whose nodes are missing, nothing to import) or does not fit the
// tables as asked; the message then says why and what would help.
ImportResult importExtract(const Extract& extract, const ImportOptions& options);

// Reads the extract, keeping only what the area needs, and imports it;
// `progress` as for ReadOptions.
ImportResult importFile(const std::string& fileName, const ImportOptions& options,
                        const std::function<void(int pass, double done)>& progress = {});

// The same for an extract held in memory, as XML or PBF.
ImportResult importFromMemory(std::string_view bytes, bool pbf, const ImportOptions& options);

// The area an import cuts to: the one given, else the extract's bounds
// (unless the whole extract is asked for); none for the whole extract.
std::optional<Box> areaOf(const Extract& extract, const ImportOptions& options);

// The extract's name from its file name: no folder, no ".osm", ".pbf",
// ".bz2" endings.
std::string extractNameOf(const std::string& fileName);

}  // namespace osmimport
