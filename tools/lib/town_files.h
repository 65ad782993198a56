// Writes a map made by a tool (the demonstration town, an imported town) as
// the map program's files, through the program's own street file and place
// file writers.
#pragma once
#include <filesystem>
#include <string>

#include "mapdata/map_data.h"
#include "town.h"

namespace pc {
class Dos;
}

namespace demodata {

// Puts the town's streets, names, title and scale into the map tables and
// its address records into the address file of `files` on `dos` (the places
// are left alone); on failure `error` says why.
[[nodiscard]] bool loadTownStreets(const Town& town, tolvane::MapData& map, tolvane::MapFiles& files, pc::Dos& dos,
                                   std::string& error);

// Writes DIR/STREETNAME and DIR/PLACENAME (names as the files get them,
// e.g. "tv-demo.st"); on failure `error` says why and neither file is left
// behind. A file there whose name differs only in letter case is replaced
// under its own spelling. The writers' temporary files go to a folder of
// their own, so that nothing else in DIR is touched.
[[nodiscard]] bool writeMapFiles(const Town& town, const std::filesystem::path& dir, const std::string& streetName,
                                 const std::string& placeName, std::string& error);

// Writes DIR/BASE.st and DIR/BASE.pl; on failure `error` says why.
[[nodiscard]] bool writeTownFiles(const Town& town, const std::filesystem::path& dir, std::string& error,
                                  const std::string& base = "tv-demo");

}  // namespace demodata
