// The Files command: reading and writing street, place and route files,
// updating the files in use, their status, the drive of the temporary
// files and directory listings, each a menu on the status line with its
// report in the text window.
#pragma once
#include <string>

namespace tolvane {

struct Program;

inline constexpr int kFileNameEntry = 50;

// The File commands menu; returns on ESC.
void filesCommand(Program& p);

void readFilesMenu(Program& p);
void writeFilesMenu(Program& p);
void updateFiles(Program& p);
void fileStatus(Program& p);
void changeTempDrive(Program& p);
void directoryMenu(Program& p);

// The street and the place file of one base name; readAll is true when
// either was read.
bool readAll(Program& p);
void writeAll(Program& p);

// The name prompts of the read commands: true with the chosen file open on
// `handle` and its name, in upper case, the one in use of its kind.
bool askStreetFile(Program& p, int& handle);
bool askPlaceFile(Program& p, int& handle);
// The place file prompt alone: the name typed (".PL" added when it has no
// "."), not opened; empty when cancelled.
std::string askPlaceFileName(Program& p);
bool askRouteFile(Program& p, int& handle);

}  // namespace tolvane
