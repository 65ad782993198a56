// osm_import: turns an OpenStreetMap extract into the map program's street
// file and place file.
//
//   osm_import EXTRACT OUTNAME [options]
// reads EXTRACT (.osm, .osm.bz2 or .osm.pbf) and writes OUTNAME.ST and
// OUTNAME.PL. Exit code 0 when written, 1 when the extract cannot be used
// or does not fit the map's tables, or the files are there already
// (nothing is written then), 2 for a bad command line.
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "lib/town_files.h"
#include "osm/import.h"
#include "osm/osm_extract.h"
#include "osm/sheets.h"

namespace {

const char* const kUsage =
    "usage: osm_import EXTRACT OUTNAME [options]\n"
    "Reads an OpenStreetMap extract (.osm, .osm.bz2, .osm.pbf) and writes OUTNAME.ST and OUTNAME.PL.\n"
    "  --bbox MINLON,MINLAT,MAXLON,MAXLAT   import only this area (default: the extract's own bounds)\n"
    "  --whole             everything in the extract, also past its bounds\n"
    "  --private           keep roads closed to cars (access=private or no)\n"
    "  --overwrite         replace OUTNAME.ST and OUTNAME.PL when they are there\n"
    "  --sheets            a grid of map sheets that each fit, OUTN_A1.ST ..., index OUTN.TXT and OUTN.PNG\n"
    "  --straighten METRES drop nodes this near a straight line (default 2; 0 keeps every node)\n"
    "  --simplify METRES   join nearly straight segments within this tolerance\n"
    "  --simplify fit      the smallest tolerance that makes the streets fit (none when they fit)\n"
    "  --railways, --rivers, --boundaries   draw these as dotted lines; --lines draws all three\n"
    "  --place-types LIST  keep only places of these types (e.g. park,schl,hosp)\n"
    "  --title TEXT        the map title (default: the extract's name, and the area given)\n";

int usage(const std::string& problem) {
    std::fprintf(stderr, "osm_import: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma - from));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}

bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

bool parseBox(const std::string& text, osmimport::Box& box) {
    const std::vector<std::string> parts = split(text);
    double v[4];
    if (parts.size() != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (!parseNumber(parts[static_cast<size_t>(i)], v[i])) return false;
    box = {{v[0], v[1]}, {v[2], v[3]}};
    return v[0] < v[2] && v[1] < v[3] && v[0] >= -180 && v[2] <= 180 && v[1] >= -90 && v[3] <= 90;
}

struct CommandLine {
    osmimport::ImportOptions options;
    std::string extract;
    std::filesystem::path out;  // OUTNAME without .ST or .PL
    bool overwrite = false;
    bool sheets = false;  // a grid of map sheets named after OUTNAME
};

// The command line into `line`; the exit code when the program is to stop
// at once (help shown: 0, a bad command line: 2), -1 otherwise.
int parseCommandLine(int argc, char** argv, CommandLine& line) {
    osmimport::ImportOptions& options = line.options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--bbox") {
            osmimport::Box box;
            if (!hasValue || !parseBox(argv[++i], box))
                return usage("--bbox needs MINLON,MINLAT,MAXLON,MAXLAT with the minima below the maxima");
            options.area = box;
        } else if (a == "--simplify") {
            if (!hasValue) return usage("--simplify needs METRES or fit");
            const std::string v = argv[++i];
            if (v == "fit") {
                options.simplify = osmimport::ImportOptions::Simplify::Fit;
            } else if (parseNumber(v, options.tolerance) && options.tolerance > 0 && options.tolerance <= 10000) {
                options.simplify = osmimport::ImportOptions::Simplify::Tolerance;
            } else {
                return usage("--simplify needs a tolerance in metres (above 0, at most 10000) or fit");
            }
        } else if (a == "--straighten") {
            if (!hasValue || !parseNumber(argv[++i], options.straighten) || options.straighten < 0 ||
                options.straighten > 100)
                return usage("--straighten needs a tolerance in metres (0 to 100)");
        } else if (a == "--whole") {
            options.whole = true;
        } else if (a == "--private") {
            options.keepPrivate = true;
        } else if (a == "--overwrite") {
            line.overwrite = true;
        } else if (a == "--sheets") {
            line.sheets = true;
        } else if (a == "--railways") {
            options.railways = true;
        } else if (a == "--rivers") {
            options.rivers = true;
        } else if (a == "--boundaries") {
            options.boundaries = true;
        } else if (a == "--lines") {
            options.railways = options.rivers = options.boundaries = true;
        } else if (a == "--place-types") {
            if (!hasValue) return usage("--place-types needs a list such as park,schl");
            for (const std::string& t : split(argv[++i])) {
                if (t.empty() || t.size() > 5) return usage("--place-types: a type has one to five characters");
                options.placeTypes.push_back(t);
            }
        } else if (a == "--title") {
            if (!hasValue) return usage("--title needs a text");
            options.title = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return usage("unknown option " + a);
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return usage("needs an extract and an output name");
    line.extract = positional[0];
    std::string out = positional[1];
    // The map's own endings are taken as part of the name asked for.
    for (const char* ending : {".ST", ".PL"})
        if (out.size() > 3 && strcasecmp(out.c_str() + out.size() - 3, ending) == 0) out.resize(out.size() - 3);
    line.out = out;
    const std::string base = line.out.filename().string();
    if (base.empty() || base == "." || base == "..") return usage("the output name needs a file name");
    options.extractName = osmimport::extractNameOf(line.extract);
    return -1;
}

// Shows on a terminal how far the reading has come.
void showProgress(int pass, double done) {
    static int shown = -1;
    const int percent = static_cast<int>((pass - 1) * 50 + done * 50);
    if (percent == shown) return;
    shown = percent;
    std::fprintf(stderr, "\rosm_import: reading %3d%%", percent);
}

int run(const CommandLine& line) {
    const std::filesystem::path& out = line.out;
    const std::filesystem::path dir = out.parent_path().empty() ? "." : out.parent_path();
    const std::string base = out.filename().string();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "osm_import: cannot write %s.ST: no folder %s\n", out.c_str(), dir.c_str());
        return 1;
    }
    const bool terminal = ::isatty(STDERR_FILENO);
    if (line.sheets) {
        osmimport::ReadOptions read;
        read.area = line.options.area;
        read.areaFromBounds = !line.options.whole;
        if (terminal) read.progress = showProgress;
        const osmimport::Extract extract = osmimport::readExtract(line.extract, read);
        if (terminal) std::fputs("\r\033[K", stderr);
        const osmimport::SheetsResult sheets =
            osmimport::importSheets(extract, line.options, dir, osmimport::sheetPrefix(base), line.overwrite);
        for (const std::string& text : sheets.report) std::printf("%s\n", text.c_str());
        return 0;
    }
    if (!line.overwrite)
        for (const char* ending : {".ST", ".PL"})
            if (std::filesystem::exists(std::filesystem::symlink_status(out.string() + ending, ec))) {
                std::fprintf(stderr, "osm_import: %s%s is there already; --overwrite replaces it\n", out.c_str(),
                             ending);
                return 1;
            }
    osmimport::ImportResult result;
    try {
        result = osmimport::importFile(line.extract, line.options, terminal ? showProgress : nullptr);
    } catch (...) {
        if (terminal) std::fputs("\r\033[K", stderr);
        throw;
    }
    if (terminal) std::fputs("\r\033[K", stderr);
    for (const std::string& text : result.report) std::printf("%s\n", text.c_str());
    std::string error;
    if (!demodata::writeMapFiles(result.map, dir, base + ".ST", base + ".PL", error)) {
        std::fprintf(stderr, "osm_import: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s.ST and %s.PL\n", out.c_str(), out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (const int stop = parseCommandLine(argc, argv, line); stop >= 0) return stop;
    try {
        return run(line);
    } catch (const osmimport::ImportError& e) {
        std::fprintf(stderr, "osm_import: %s\n", e.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "osm_import: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "osm_import: %s\n", e.what());
    }
    return 1;
}
