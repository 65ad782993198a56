/*
 * Holds the table of source layers and checks a source tree against it. checkLayers() gathers the
 * .h and .cpp files, gives each a kind through kindOf(), and reads it line by line; quoted
 * includes are resolved to a path under the source root, and the two kinds are looked up in the
 * table's allowed rows. Engine files also have their code searched for the Program and for host
 * file services. Faults are collected as text rather than stopping the run, and exceptions that
 * excused nothing are reported last.
 */
#include "layer_table.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <optional>

namespace layering {

namespace fs = std::filesystem;

const Table& sourceTable() {
    using enum Kind;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The rules hold string_views, which is sound here because they point at string literals; a
    // table built from temporary strings would leave them dangling.
    static const Table table{
        // The folders and the kind of their plain files.
        {
            {"pc/", Pc},
            {"slides/", Slides},
            {"tolvane/shell/", Shell},
            {"tolvane/ui/", ProgramSide},
            {"tolvane/input/", ProgramSide},
            {"tolvane/display/", Engine},
            {"tolvane/mapdata/", Engine},
            {"tolvane/search/", Engine},
            {"tolvane/edit/", Engine},
            {"tolvane/route/", Engine},
            {"tolvane/texteditor/", Engine},
        },
        // Files of another kind than their folder's.
        {
            {"tolvane/main", Shell, "the program's entry: start-up, then the command loop"},
            {"tolvane/program", ProgramSide, "the whole state of the program, one member for each subsystem"},
            {"tolvane/input/key_codes", Engine, "the key codes are plain values every layer names"},
            {"tolvane/ui/settings_record", Engine, "the settings as data, read by the drawing and the files"},
        },
        // Who may include whom.
        {
            {Pc, {Pc}},
            {Slides, {Pc, Slides}},
            {Engine, {Pc, Engine}},
            {State, {Pc, Engine, State}},
            {ProgramSide, {Pc, Engine, State, ProgramSide}},
            {Command, {Pc, Engine, State, ProgramSide, Command}},
            {Shell, {Pc, Engine, State, ProgramSide, Command, Shell}},
        },
        // Includes against the table, each with its reason (none today).
        {},
    };
    return table;
}

std::string_view kindName(Kind kind) {
    switch (kind) {
        case Kind::Pc: return "pc";
        case Kind::Slides: return "slides";
        case Kind::Engine: return "engine";
        case Kind::State: return "state";
        case Kind::ProgramSide: return "program-side";
        case Kind::Command: return "command";
        case Kind::Shell: return "shell";
    }
    // Reached only by a value outside the enumeration, since the switch returns for every named
    // kind.
    return "?";
}

namespace {

std::string stemOf(const std::string& path) {
    // "tolvane/main.cpp" and "tolvane/main.h" both become "tolvane/main", which is how one file
    // rule covers a source and its header.
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

bool nameEndsWith(const std::string& path, std::initializer_list<std::string_view> endings) {
    const std::string stem = stemOf(path);
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole stem is taken as
    // the name.
    const std::string name = stem.substr(stem.rfind('/') + 1);
    // The name must be longer than the ending: "streets_command" matches "_command", but a file
    // called just "_command.cpp" does not.
    for (const std::string_view ending : endings)
        if (name.size() > ending.size() && name.ends_with(ending)) return true;
    return false;
}

// The kind of a file named relative to src/, if the table gives one.
std::optional<Kind> kindOf(const std::string& path, const Table& table) {
    const std::string stem = stemOf(path);
    // Files listed one by one come before the folder rules. That is how
    // "tolvane/ui/settings_record" is an engine file inside a program-side folder.
    for (const FileRule& rule : table.files)
        if (rule.stem == stem) return rule.kind;
    for (const FolderRule& rule : table.folders)
        if (path.starts_with(rule.folder)) {
            // Inside the map program's folders the file name outranks the folder's kind, so
            // "tolvane/search/streets_command.cpp" is a command file, not an engine file. These
            // endings count only once a folder rule has matched; a file in an unlisted folder gets
            // no kind, whatever its name.
            if (path.starts_with("tolvane/") && nameEndsWith(path, {"_command", "_commands"})) return Kind::Command;
            if (path.starts_with("tolvane/") && nameEndsWith(path, {"_ui"})) return Kind::ProgramSide;
            // Headers only: a matching "_state.cpp" keeps the kind of its folder.
            if (path.starts_with("tolvane/") && path.ends_with("_state.h")) return Kind::State;
            return rule.kind;
        }
    return std::nullopt;
}

bool allowed(Kind from, Kind to, const Table& table) {
    for (const AllowedKinds& row : table.allowed)
        if (row.kind == from)
            return std::find(row.mayInclude.begin(), row.mayInclude.end(), to) != row.mayInclude.end();
    // A kind without a row may include nothing. A row has to name its own kind too, if files of
    // that kind are to include each other.
    return false;
}

// The header an include names, relative to src/: beside the file, then on
// the include paths (src/tolvane, src).
std::optional<std::string> resolve(const fs::path& srcRoot, const std::string& file, const std::string& included) {
    // The candidates are relative to srcRoot, and the first that exists wins. lexically_normal()
    // then folds "tolvane/search/../ui/menu_line.h" into "tolvane/ui/menu_line.h"; without it
    // kindOf() would match the prefix "tolvane/search/" and give the wrong kind.
    const fs::path beside = fs::path(file).parent_path() / included;
    for (const fs::path& candidate : {beside, fs::path("tolvane") / included, fs::path(included)})
        if (fs::is_regular_file(srcRoot / candidate)) return candidate.lexically_normal().generic_string();
    return std::nullopt;
}

// The name in a line `#include "NAME"`.
std::optional<std::string> quotedInclude(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string_view::npos || line.substr(i, 7) != "include") return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    // An include in angle brackets ends here and is not checked against the layers.
    if (i == std::string_view::npos || line[i] != '"') return std::nullopt;
    const size_t end = line.find('"', i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    // For `#include "a.h"` the quotes are at 9 and 13, so 13 - 9 - 1 = 3 characters are taken.
    return std::string(line.substr(i + 1, end - i - 1));
}

// The cast matters: isalnum() is undefined for a negative char, which a byte above 127 can be.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Does the code name the Program as a parameter (Program&) or declare it?
bool mentionsProgram(std::string_view code) {
    for (size_t at = code.find("Program"); at != std::string_view::npos; at = code.find("Program", at + 1)) {
        // Skips longer names that merely end in the word, such as "endProgram". Names that go on
        // after it, such as "ProgramEnded&", fail below because the next character is neither '&'
        // nor ';'.
        if (at > 0 && isWordChar(code[at - 1])) continue;
        const size_t after = code.find_first_not_of(" \t", at + 7);
        if (after == std::string_view::npos) continue;
        if (code[after] == '&') return true;
        // Catches the forward declaration "struct Program;".
        if (code[after] == ';' && code.substr(0, at).find("struct") != std::string_view::npos) return true;
    }
    return false;
}

// The host file service a line of code names, if any: the map program's
// engine reaches files through the emulated DOS alone.
std::optional<std::string_view> hostFileService(std::string_view code) {
    for (const std::string_view banned : {"<filesystem>", "<fstream>", "std::filesystem", "fopen"}) {
        const size_t at = code.find(banned);
        if (at == std::string_view::npos) continue;
        const size_t end = at + banned.size();
        // "fopen" is the one plain word in the list, so it must stand alone: "my_fopen" and
        // "fopen_s" do not count.
        if (banned == "fopen" && ((at > 0 && isWordChar(code[at - 1])) || (end < code.size() && isWordChar(code[end]))))
            continue;
        return banned;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> checkLayers(const fs::path& srcRoot, const Table& table) {
    std::vector<std::string> faults;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path().lexically_relative(srcRoot).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the list of faults the same from run
    // to run, so a test can compare it whole.
    std::sort(files.begin(), files.end());
    std::vector<bool> exceptionUsed(table.exceptions.size(), false);
    for (const std::string& file : files) {
        const std::string shown = "src/" + file;
        const std::optional<Kind> kind = kindOf(file, table);
        if (!kind) {
            // Without a kind there is no row to check against, so the file gets this one fault and
            // its lines are not read.
            faults.push_back(shown + ":1: the layer table gives this file no kind (add its folder or the file)");
            continue;
        }
        std::ifstream in(srcRoot / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string at = shown + ":" + std::to_string(number) + ": ";
            // Text after "//" is cut off first, so a comment may name the Program. Where there is
            // no "//", find() gives npos and the whole line is kept.
            if (*kind == Kind::Engine && mentionsProgram(std::string_view(line).substr(0, line.find("//"))))
                faults.push_back(at + "engine file takes the Program (engine files take plain structs)");
            if (*kind == Kind::Engine && file.starts_with("tolvane/"))
                if (const auto service = hostFileService(std::string_view(line).substr(0, line.find("//"))))
                    faults.push_back(at + "engine file uses the host's files (" + std::string(*service) +
                                     "): its files go through the emulated DOS (pc::Dos)");
            const std::optional<std::string> quoted = quotedInclude(line);
            if (!quoted) continue;
            const std::string& included = *quoted;
            const std::optional<std::string> header = resolve(srcRoot, file, included);
            if (!header) {
                faults.push_back(at + "\"" + included + "\" is not found under src/");
                continue;
            }
            const std::optional<Kind> headerKind = kindOf(*header, table);
            // A header without a kind is passed over here; it gets its own fault when the outer
            // loop reaches it.
            if (!headerKind || allowed(*kind, *headerKind, table)) continue;
            bool excepted = false;
            // An exception is matched by the include text as written, not by the resolved path. It
            // counts as used only if the include breaks the table, so one covering a permitted
            // include is reported below as no longer needed.
            for (size_t i = 0; i < table.exceptions.size(); ++i)
                if (table.exceptions[i].file == file && table.exceptions[i].included == included)
                    excepted = exceptionUsed[i] = true;
            if (!excepted)
                faults.push_back(at + std::string(kindName(*kind)) + " file includes \"" + included + "\" (" +
                                 std::string(kindName(*headerKind)) + ")");
        }
    }
    for (size_t i = 0; i < table.exceptions.size(); ++i)
        if (!exceptionUsed[i])
            faults.push_back("src/" + std::string(table.exceptions[i].file) + ":1: the exception for \"" +
                             std::string(table.exceptions[i].included) + "\" is no longer needed");
    return faults;
}

}  // namespace layering
