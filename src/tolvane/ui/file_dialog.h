// Opening files by name with the user's help (retry, another name, a look
// at a directory), the quiet open, and directory listings.
#pragma once
#include <string>
#include <string_view>

namespace pc {
class Dos;
}

namespace tolvane {

struct Program;

inline constexpr int kFileNameChars = 50;

// Opens a DOS file with a C-library mode: "r" reads; "r+" reads and
// writes; "w" creates or truncates; "a" appends (created when missing).
// A "b" in the mode changes nothing. A handle, or a negative DOS error.
int openDosFile(pc::Dos& dos, const std::string& name, std::string_view mode);

// Writes the name and opens the file; when that fails, asks what to do:
// Retry, Enter a new file name (copied into `name` when it opens),
// Directory, or ESC. True with the handle in `handle`; false when the user
// gave up.
bool openFileWithDialog(Program& program, std::string& name, std::string_view mode, int& handle);
// Writes the name and opens the file when its drive is valid; on failure a
// message line and false.
bool openFileQuietly(Program& program, const std::string& name, std::string_view mode, int& handle);
// Asks for a directory pattern; true when one was typed.
bool askDirectoryPattern(Program& program, std::string& pattern);
// Lists the files matching the pattern, five names a line; when none
// match, offers to look at another directory. True when a file was listed.
bool showDirectory(Program& program, const std::string& pattern);

}  // namespace tolvane
