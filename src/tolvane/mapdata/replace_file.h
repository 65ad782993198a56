// Writing a file without putting the old one at risk: the new file is made
// beside it (same drive and directory) under a work name and takes the old
// file's name only when it is complete.
#pragma once
#include <string>

namespace pc {
class Dos;
}

namespace tolvane {

// Opens `name` for writing once, creating it when missing, to prove that
// it can be written (a name that is a directory or on a read-only disk
// cannot). `created` tells whether the test made the file.
[[nodiscard]] bool probeWritable(pc::Dos& dos, const std::string& name, bool& created);
// The work name beside `target` under which its new contents are written.
std::string besideName(const std::string& target);
// Puts the finished file `fresh` in the place of `target`. DOS never
// renames onto an existing name, so the old file steps aside first and
// comes back when the new one cannot take its name. False leaves `target`
// as it was (and `fresh` where it is).
[[nodiscard]] bool replaceFile(pc::Dos& dos, const std::string& fresh, const std::string& target);

}  // namespace tolvane
