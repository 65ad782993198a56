// Writes the demonstration town as the map program's files, through the
// program's own street file and place file writers.
#pragma once
#include <filesystem>
#include <string>

#include "mapdata/map_data.h"
#include "town.h"

namespace pc {
class Dos;
}

namespace demodata {

// Puts the town's streets, names and title into the map tables and its
// address records into the address file of `dos`'s directory (the places
// are left alone); on failure `error` says why.
[[nodiscard]] bool loadTownStreets(const Town& town, tolvane::MapData& map, pc::Dos& dos, std::string& error);

// Writes DIR/BASE.st and DIR/BASE.pl; on failure `error` says why.
[[nodiscard]] bool writeTownFiles(const Town& town, const std::filesystem::path& dir, std::string& error,
                                  const std::string& base = "tv-demo");

}  // namespace demodata
