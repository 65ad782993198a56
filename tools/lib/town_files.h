// Writes a map made by a tool (the demonstration town, an imported town) as
// the map program's files, through the program's own street file and place
// file writers.
#pragma once
#include <filesystem>
#include <string>

#include "town.h"

namespace demodata {

// Writes DIR/STREETNAME and DIR/PLACENAME (names as the files get them,
// e.g. "tv-demo.st"); on failure `error` says why and neither file is left
// behind. A file there whose name differs only in letter case is replaced
// under its own spelling. The writers' temporary files go to a folder of their own, so that
// nothing else in DIR is touched.
bool writeMapFiles(const Town& town, const std::filesystem::path& dir, const std::string& streetName,
                   const std::string& placeName, std::string& error);

// Writes DIR/tv-demo.st and DIR/tv-demo.pl.
bool writeTownFiles(const Town& town, const std::filesystem::path& dir, std::string& error);

}  // namespace demodata
