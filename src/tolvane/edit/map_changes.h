// Changes to the map tables made by Insert and Delete: appending street
// names, segments and places within the tables' capacities, and deleting a
// segment or a place so that the tables stay dense. A deleted segment takes
// its address record along: record i of the address file always belongs to
// segment i.
#pragma once
#include <functional>
#include <string_view>

#include "mapdata/map_data.h"

namespace pc {
class Dos;
}

namespace tolvane {

// Appends a name entry (one per inserted street, even when the same text
// exists); its index, or -1 when the name table is full.
int appendStreetName(MapData& map, MapFiles& files, std::string_view name);

// Appends the segment from end A to end B with the type, the letter class
// and the name index, shown and on the screen, its work marks clear; sets
// StreetsModified. Its index, or -1 when the segment table is full.
int appendSegment(MapData& map, MapFiles& files, WorldPoint a, WorldPoint b, StreetType type, int nameIndex);

// Appends a place with no text block yet (textOffset -1, notDrawn 1); sets
// PlacesModified. Its index, or -1 when the place table is full.
int appendPlace(MapData& map, MapFiles& files, WorldPoint at, std::string_view type, std::string_view name);

// Removes segment k: the segments after it move down by one, their address
// records with them (a missing record moves as the default one), and the
// address file ends at the new last segment, so no record is left at the
// old last index. Route nodes on segment k lose their segment (-1), those
// on later segments follow them down. Names stay. The address file is
// rebuilt beside itself and takes its name only when complete: false, with
// segments, route and address file unchanged, when a read or write fails
// (or k is no segment). `countdown` gets (last index - i) for each move i
// whose distance from the end is a multiple of 10.
bool deleteSegment(MapData& map, MapFiles& files, pc::Dos& dos, int k, const std::function<void(int)>& countdown = {});

// The route's node segments after segment k was removed.
void dropRouteSegment(Route& route, int k);

// Removes place k; the places after it move down by one, each with its
// position, type, name, notDrawn and textOffset. Sets PlacesModified.
void deletePlace(MapData& map, MapFiles& files, int k);

}  // namespace tolvane
