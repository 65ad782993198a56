/*
 * Chooses the folder the demonstration plays in and stores it in options.dir. The installed data
 * is found from the program's own path and copied to the user's folder when a file is missing
 * there; a failure leaves options.dir as it was.
 */
#include "shell/demo_data_home.h"

#include <cstdlib>
#include <system_error>

namespace tolvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDemoFiles[] = {"tv-demo.st", "tv-demo.pl", "tv-demo.key"};

// One missing file makes the whole set count as absent, so a half-finished copy is made again.
// Errors count as missing and do not throw.
bool holdsDemoFiles(const fs::path& dir) {
    std::error_code ec;
    for (const char* name : kDemoFiles)
        if (!fs::is_regular_file(dir / name, ec)) return false;
    return true;
}

}  // namespace

std::optional<fs::path> installedDemoData(const fs::path& executable) {
    std::error_code ec;
    // Links are resolved first, so a link to the program leads to its real folder: /opt/t/bin/map
    // gives /opt/t/share/tolvane/demo.
    const fs::path program = fs::weakly_canonical(executable, ec);
    if (ec) return std::nullopt;
    const fs::path data = program.parent_path().parent_path() / "share" / "tolvane" / "demo";
    if (!holdsDemoFiles(data)) return std::nullopt;
    return data;
}

std::optional<fs::path> userDemoFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The base directory specification: a relative value is to be ignored.
    if (dataHome && *dataHome == '/') return fs::path(dataHome) / "tolvane" / "demo";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "tolvane" / "demo";
    return std::nullopt;
}

std::string useInstalledDemoData(pc::Options& options, const fs::path& executable) {
    // The interactive edition, an explicit directory, or one that already holds the files keeps
    // the options untouched.
    if (options.interactive || options.dirGiven || holdsDemoFiles(options.dir)) return {};
    const std::optional<fs::path> installed = installedDemoData(executable);
    const std::optional<fs::path> mine = userDemoFolder();
    if (!installed || !mine) return {};
    std::string told;
    if (!holdsDemoFiles(*mine)) {
        std::error_code ec;
        fs::create_directories(*mine, ec);
        // Overwriting lets the copy complete a folder that already holds some of the files.
        if (!ec) fs::copy(*installed, *mine, fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
        if (ec || !holdsDemoFiles(*mine))
            return "cannot copy the demonstration data into " + mine->string() + " (" + ec.message() + ")";
        told = "copied the demonstration data from " + installed->string() + " into " + mine->string() + "; ";
    }
    options.dir = *mine;
    return told + "playing the demonstration in " + mine->string();
}

}  // namespace tolvane
