/*
 * Locates the demonstration data from the user's environment and from the program's own place, and
 * copies installed data into the user's folder when the current one lacks the needed files.
 */
#include "pc/installed_data.h"

#include <cstdlib>
#include <system_error>

namespace pc {

namespace fs = std::filesystem;

namespace {

// An empty list counts as held; a file that cannot be examined counts as missing.
bool holdsFiles(const fs::path& dir, const std::vector<std::string>& needed) {
    std::error_code ec;
    for (const std::string& name : needed)
        if (!fs::is_regular_file(dir / name, ec)) return false;
    return true;
}

}  // namespace

// Links are resolved first, so a link to a program in /usr/bin still leads to
// /usr/share/tolvane/demo.
std::optional<fs::path> installedDemoData(const fs::path& executable, const std::vector<std::string>& needed) {
    std::error_code ec;
    const fs::path program = fs::canonical(executable, ec);
    if (ec) return std::nullopt;
    const fs::path data = program.parent_path().parent_path() / "share" / "tolvane" / "demo";
    if (!holdsFiles(data, needed)) return std::nullopt;
    return data;
}

// A relative or empty XDG_DATA_HOME is passed over for HOME. The folder returned need not exist.
std::optional<fs::path> userDemoFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return fs::path(dataHome) / "tolvane" / "demo";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "tolvane" / "demo";
    return std::nullopt;
}

// The user's folder comes first. If the executable cannot be resolved, it is the only candidate.
// Folders that do not exist are dropped, but their files are not checked.
std::vector<fs::path> demoDataFolders(const fs::path& executable) {
    std::vector<fs::path> candidates;
    if (const std::optional<fs::path> mine = userDemoFolder()) candidates.push_back(*mine);
    std::error_code ec;
    const fs::path program = fs::canonical(executable, ec);
    if (!ec) {
        const fs::path prefix = program.parent_path().parent_path();
        candidates.push_back(prefix / "share" / "tolvane" / "demo");
        candidates.push_back(prefix / "demo");
    }
    std::vector<fs::path> folders;
    for (const fs::path& folder : candidates)
        if (fs::is_directory(folder, ec)) folders.push_back(folder);
    return folders;
}

// Changes options.dir only once the user's folder holds every needed file. A failed copy returns
// its reason and leaves dir alone; an empty result means nothing was done.
std::string useInstalledDemoData(Options& options, const fs::path& executable, const std::vector<std::string>& needed) {
    if (options.dirGiven || holdsFiles(options.dir, needed)) return {};
    const std::optional<fs::path> installed = installedDemoData(executable, needed);
    const std::optional<fs::path> mine = userDemoFolder();
    if (!installed || !mine) return {};
    std::string told;
    if (!holdsFiles(*mine, needed)) {
        std::error_code ec;
        fs::create_directories(*mine, ec);
        // Overwriting lets a half-filled folder be completed, but replaces files of the same names
        // there.
        if (!ec) fs::copy(*installed, *mine, fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
        if (ec || !holdsFiles(*mine, needed))
            return "cannot copy the demonstration data into " + mine->string() + " (" +
                   (ec ? ec.message() : std::string("files missing")) + ")";
        told = "copied the demonstration data from " + installed->string() + " into " + mine->string() + "; ";
    }
    options.dir = *mine;
    return told + "playing from " + mine->string();
}

}  // namespace pc
