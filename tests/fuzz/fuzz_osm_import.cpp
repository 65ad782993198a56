// Imports arbitrary bytes as an OpenStreetMap extract: the first byte picks
// XML or PBF and a few import options, the rest is the extract (read from
// memory: the same reading but for the pipe that feeds XML from a file). The import
// either refuses it with its message (ImportError) or gives a map within
// the tables, every segment and place on the map's square, and no place
// text line that the place reader would take for the start of a place.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mapdata/place_file.h"
#include "osm/import.h"

// PBF blocks decoded in the parsing thread, not handed to libosmium's pool.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("OSMIUM_USE_POOL_THREADS_FOR_PBF_PARSING", "off", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t choice = data[0];
    osmimport::ImportOptions options;
    options.whole = choice & 2;
    options.railways = options.rivers = options.boundaries = choice & 4;
    options.keepPrivate = choice & 8;
    if (choice & 16) options.simplify = osmimport::ImportOptions::Simplify::Fit;
    if (choice & 32) options.area = osmimport::Box{{-1, -1}, {1, 1}};
    options.extractName = "in";
    try {
        const osmimport::ImportResult result = osmimport::importFromMemory(
            std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), choice & 1, options);
        const demodata::Town& map = result.map;
        if (map.segments.size() > osmimport::kSegmentCapacity || map.names.size() > osmimport::kNameCapacity ||
            map.places.size() > osmimport::kPlaceCapacity || map.addresses.size() != map.segments.size())
            std::abort();
        for (const demodata::TownSegment& s : map.segments) {
            for (int v : {s.xA, s.yA, s.xB, s.yB})
                if (v < 0 || v > 32000) std::abort();
            if (s.nameIndex < 0 || static_cast<size_t>(s.nameIndex) >= map.names.size()) std::abort();
        }
        for (const demodata::TownPlace& p : map.places)
            for (const std::string& line : p.text)
                if (tolvane::isSeparatorLine(line) || line.find_first_of("\r\n") != std::string::npos) std::abort();
    } catch (const osmimport::ImportError&) {
    }
    return 0;
}
