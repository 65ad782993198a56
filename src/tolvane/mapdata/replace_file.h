// Writing a file without putting the old one at risk: the new file is made
// beside it (same drive and directory) under a work name and takes the old
// file's name in one step when it is complete, so that a complete file
// bears the name at every instant, even when the program is stopped
// half-way.
#pragma once
#include <string>

namespace pc {
class Dos;
}

namespace tolvane {

// Whether a file can be written under `name`: an existing file is opened for
// writing once (a directory or a read-only file cannot be). For a missing
// one the work file beside it is made and deleted again: no empty file ever
// bears the name, even when the program is stopped meanwhile.
[[nodiscard]] bool probeWritable(pc::Dos& dos, const std::string& name);
// The work name beside `target` under which its new contents are written.
std::string besideName(const std::string& target);
// True when `name` (any drive or directory) is one of the names of the
// program's own work files, which no file of the user may bear.
bool isWorkFileName(const std::string& name);
// The message for a user's file name that is a work file's name.
std::string workFileNameRefused(const std::string& name);
// Puts the finished file `fresh` in the place of `target` in one step.
// False leaves `target` as it was (and `fresh` where it is).
[[nodiscard]] bool replaceFile(pc::Dos& dos, const std::string& fresh, const std::string& target);

}  // namespace tolvane
