// The route file (.RTE): a header, the base name of the street map the
// route was made with, a description, the node count and the route's node
// slots (the nodes and the rubber-band slot after them).
#pragma once
#include <string>
#include <string_view>

#include "mapdata/file_dialogue.h"
#include "mapdata/map_data.h"

namespace pc {
class Dos;
}

namespace tolvane {

struct MapView;

inline constexpr int kMaxRouteNodes = ROUTE_SLOTS - 1;

// A street file name in the form the map-match rule compares: upper case,
// no white space, no drive or directories, nothing from the first ".".
std::string routeMapForm(std::string_view name);

// Reads the route file open on `handle` (the caller has set RouteFileName)
// and closes it. Replaces RouteStreetMapName, RouteDescription, the node
// count and the slots; a failure after the header leaves the route partly
// replaced (the caller then tests the route). A node count outside
// 0..299 is refused before any slot is read.
[[nodiscard]] bool readRouteFile(MapData& map, const MapFiles& files, pc::Dos& dos, int handle, LineWriter& out);

// Lets the user create or change the description, then writes the route
// to `name` (".RTE" added when it has no "."). The file is made beside an
// existing one and replaces it only when complete.
[[nodiscard]] bool writeRouteFile(MapData& map, const MapFiles& files, pc::Dos& dos, std::string name,
                                  FileDialogue& ui);

// Whether the route file was made with the street map in use; its
// description into `description` when given. False when the file cannot be
// opened or read or is no route file.
bool routeMatchesMap(const MapFiles& files, pc::Dos& dos, const std::string& routeFileName,
                     std::string* description = nullptr);

// The route files matching `pattern` that belong to the street map in use,
// one line each with their descriptions.
void listRouteFiles(const MapFiles& files, pc::Dos& dos, const std::string& pattern, FileDialogue& ui);

}  // namespace tolvane
