// Where an installed map program finds the demonstration data set: the
// installed copy (share/tolvane/demo beside the program's bin folder) is
// read-only, so on the first run it is copied into the user's data folder
// ($XDG_DATA_HOME/tolvane/demo, by default ~/.local/share/tolvane/demo)
// and played from there.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "pc/options.h"

namespace tolvane {

// The installed demonstration data beside the program `executable`
// (EXE/../share/tolvane/demo), when it is there.
std::optional<std::filesystem::path> installedDemoData(const std::filesystem::path& executable);

// The user's demonstration folder: $XDG_DATA_HOME/tolvane/demo, or
// $HOME/.local/share/tolvane/demo; nothing without either.
std::optional<std::filesystem::path> userDemoFolder();

// For the demonstration edition started without --dir in a directory that
// lacks the demonstration files: when the program is installed, the DOS
// directory becomes the user's copy of the data set (made now when it is
// not there yet). Returns the line telling the user where it plays, or an
// empty text when nothing changed.
std::string useInstalledDemoData(pc::Options& options, const std::filesystem::path& executable);

}  // namespace tolvane
