// Writes the demonstration town as the map program's files: the street file
// through the program's own street file writer, the place file in the
// place file's text format.
#pragma once
#include <filesystem>
#include <string>

#include "town.h"

namespace demodata {

// Writes DIR/tv-demo.st and DIR/tv-demo.pl; on failure `error` says why.
bool writeTownFiles(const Town& town, const std::filesystem::path& dir, std::string& error);

// The place file text: a "*---" line, the place line and the text lines of
// every place, CR LF line ends.
std::string placeFileText(const Town& town);

}  // namespace demodata
