// Where an installed program finds the demonstration data set: the
// installed copy (share/tolvane/demo beside the program's bin folder) is
// read-only, so on the first run it is copied into the user's data folder
// ($XDG_DATA_HOME/tolvane/demo, by default ~/.local/share/tolvane/demo)
// and the program plays from there.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/options.h"

namespace pc {

// The installed demonstration data beside the program `executable`
// (EXE/../share/tolvane/demo), when it holds the files `needed`.
std::optional<std::filesystem::path> installedDemoData(const std::filesystem::path& executable,
                                                       const std::vector<std::string>& needed);

// The user's demonstration folder: $XDG_DATA_HOME/tolvane/demo (an absolute
// value), or $HOME/.local/share/tolvane/demo; nothing without either.
std::optional<std::filesystem::path> userDemoFolder();

// Where the interactive edition looks for the files that come with the
// program (the help files) when the map's folder lacks them: the user's copy
// of the data set, the installed one, and the data set of the build tree
// the program was built in (EXE/../demo). Folders that do not exist are
// left out.
std::vector<std::filesystem::path> demoDataFolders(const std::filesystem::path& executable);

// For a program started without --dir in a directory that lacks the files
// `needed`: when the program is installed, the DOS directory becomes the
// user's copy of the data set (copied there now when it lacks them).
// Returns the line that tells the user where the program plays (or why it
// could not copy); empty when nothing changed.
std::string useInstalledDemoData(Options& options, const std::filesystem::path& executable,
                                 const std::vector<std::string>& needed);

}  // namespace pc
