// The street file (.ST): header, segments, names, title, parameters, and
// the address records as its tail. Progress and error lines go to `out`.
#pragma once
#include <string>

#include "mapdata/line_writer.h"
#include "mapdata/map_data.h"

namespace pc {
class Dos;
}

namespace tolvane {

// Reads the street file open on `handle` (the caller has set
// StreetFileName) and always closes it. On success the segments, names,
// MapTitle, MapParameters and the address file are replaced, the segments'
// nameMatchMark is cleared, StreetsModified cleared and the type filter
// applied; the caller then resets the route search and clears the route.
// A bad header or counts beyond the tables leave the map as it was; a short
// read after them leaves an empty street map.
[[nodiscard]] bool readStreetFile(MapData& map, MapFiles& files, pc::Dos& dos, int handle, LineWriter& out);

// Writes the street map to `name` (".ST" added when it has no "."). The file
// is made beside the old one and renamed into place only when complete, so
// a failed write leaves an existing file as it was.
[[nodiscard]] bool writeStreetFile(MapData& map, MapFiles& files, pc::Dos& dos, std::string name, LineWriter& out);

}  // namespace tolvane
