// Writes the demonstration town as the map program's files, through the
// program's own street file and place file writers.
#pragma once
#include <filesystem>
#include <string>

#include "town.h"

namespace demodata {

// Writes DIR/tv-demo.st and DIR/tv-demo.pl; on failure `error` says why.
bool writeTownFiles(const Town& town, const std::filesystem::path& dir, std::string& error);

}  // namespace demodata
