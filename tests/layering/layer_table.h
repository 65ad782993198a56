// The layers of the source tree and the one table of allowed include
// directions, read by the layering test over src/.
//
// Every file under src/ is of one kind. A folder gives its files a kind
// (folders); a file named *_command.* or *_commands.* in a folder of the
// map program is a command file, a header named *_state.h a state header
// (the struct a subsystem keeps in the Program), a file named *_ui.* a
// program-side helper shared by commands; a few files differ from their folder and
// are listed one by one with the reason (files). A file may include the
// headers of the kinds its row of `allowed` names; the few includes against
// the table are listed with their reasons (exceptions). Engine files
// besides never mention Program& (they take plain structs), and those of
// the map program name no host file service (<filesystem>, <fstream>,
// std::filesystem, fopen): the emulated DOS is their only way to files.
//
// A new subsystem folder goes into the folders; a file taking Program& that is
// no command ends in _ui.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

enum class Kind {
    Pc,           // the emulated PC
    Slides,       // the slide show
    Engine,       // data, files, geometry, searches, drawing onto the Screen: plain structs
    State,        // a subsystem's part of the program's state (*_state.h), held by program.h
    ProgramSide,  // the program's state and the parts that talk to the user: menus, prompts, input
    Command,      // the interactive flows, one command or family a file
    Shell,        // start-up, the command loop, main()
};

std::string_view kindName(Kind kind);

struct FolderRule {
    std::string_view folder;  // under src/, with its slash
    Kind kind;
};

struct FileRule {
    std::string_view stem;  // under src/, without .h / .cpp
    Kind kind;
    std::string_view reason;
};

struct AllowedKinds {
    Kind kind;
    std::vector<Kind> mayInclude;
};

struct Exception {
    std::string_view file;      // under src/
    std::string_view included;  // as written in the #include
    std::string_view reason;
};

struct Table {
    std::vector<FolderRule> folders;
    std::vector<FileRule> files;
    std::vector<AllowedKinds> allowed;
    std::vector<Exception> exceptions;
};

// The table of this source tree.
const Table& sourceTable();

// "FILE:LINE: what is wrong" for each include against the table, each
// engine file mentioning Program&, each map program engine file naming a
// host file service, each file the table gives no kind, and
// each exception no longer needed; `srcRoot` is the src/ folder, and the
// messages name files as "src/...".
std::vector<std::string> checkLayers(const std::filesystem::path& srcRoot, const Table& table);

}  // namespace layering
