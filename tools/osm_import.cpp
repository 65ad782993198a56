// osm_import (installed as tolvane-import): turns an OpenStreetMap extract
// into the map program's street file and place file.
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
#include "pc/command_line.h"
#include "pc/signals.h"

namespace {

// readRequest compares against these option names as plain strings, so adding or renaming one
// means changing both places. A nullptr in the second column marks a plain switch, whose value
// readRequest does not look at.
const pc::CommandLineForm kCommandLine{
    {"EXTRACT OUTNAME [options]"},
    "Reads an OpenStreetMap extract (.osm, .osm.bz2, .osm.pbf) and writes OUTNAME.ST and OUTNAME.PL.\n",
    {
        {"--bbox", "MINLON,MINLAT,MAXLON,MAXLAT", "import only this area (default: the extract's own bounds)"},
        {"--whole", nullptr, "everything in the extract, also past its bounds"},
        {"--private", nullptr, "keep roads closed to cars (access=private or no)"},
        {"--overwrite", nullptr, "replace OUTNAME.ST and OUTNAME.PL when they are there"},
        {"--sheets", nullptr, "a grid of map sheets that each fit: OUTN_A1.ST ..., index OUTN.TXT and OUTN.PNG"},
        {"--straighten", "METRES", "drop nodes this near a straight line (default 2; 0 keeps every node)"},
        {"--simplify", "METRES|fit", "join nearly straight segments within METRES; fit: the least that fits"},
        {"--railways", nullptr, "draw railways as dotted lines"},
        {"--rivers", nullptr, "draw rivers as dotted lines"},
        {"--boundaries", nullptr, "draw boundaries as dotted lines"},
        {"--lines", nullptr, "all three of them"},
        {"--place-types", "LIST", "keep only places of these types (e.g. park,schl,hosp)"},
        {"--title", "TEXT", "the map title (default: the extract's name, and the area given)"},
    },
    "",
    ""};

// Cuts at each comma and keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives
// one empty piece, so the result has at least one element. parseBox counts the pieces and
// --place-types refuses empty ones, so both rely on this.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        // With no comma left, npos - from is still longer than the rest of the text, and substr
        // stops at the end, so the last piece needs no case of its own.
        parts.push_back(text.substr(from, comma - from));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}

// Succeeds only if strtod used up the whole text: "12" passes, "12m" and "" do not. The value is
// written even on failure, and the range is left to the caller.
bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

bool parseBox(const std::string& text, osmimport::Box& box) {
    const std::vector<std::string> parts = split(text);
    double v[4];
    // Must come before the loop, which indexes four pieces unconditionally.
    if (parts.size() != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (!parseNumber(parts[static_cast<size_t>(i)], v[i])) return false;
    // The box is filled before the range test below, so a caller may use it only when the result
    // is true.
    box = {{v[0], v[1]}, {v[2], v[3]}};
    // The strict comparisons refuse a box without width or height, and also one across the 180
    // degree meridian: 179,-17,-179,-16 fails because 179 is not below -179.
    return v[0] < v[2] && v[1] < v[3] && v[0] >= -180 && v[2] <= 180 && v[1] >= -90 && v[3] <= 90;
}

struct Request {
    osmimport::ImportOptions options;
    std::string extract;
    std::filesystem::path out;  // OUTNAME without .ST or .PL
    bool overwrite = false;
    bool sheets = false;  // a grid of map sheets named after OUTNAME
};

// The command line's options and arguments into `request`; the exit code
// of a bad command line, -1 otherwise.
int readRequest(pc::CommandLine& line, Request& request) {
    osmimport::ImportOptions& options = request.options;
    // Options are applied in the order they stand in the list, so a later --bbox or --title
    // replaces an earlier one, while --place-types adds to the types already gathered.
    for (const auto& [a, value] : line.options) {
        if (a == "--bbox") {
            osmimport::Box box;
            if (!parseBox(value, box))
                return line.fail("--bbox needs MINLON,MINLAT,MAXLON,MAXLAT with the minima below the maxima");
            options.area = box;
        } else if (a == "--simplify") {
            if (value == "fit") {
                options.simplify = osmimport::ImportOptions::Simplify::Fit;
            } else if (parseNumber(value, options.tolerance) && options.tolerance > 0 && options.tolerance <= 10000) {
                // parseNumber has already stored the metres in options.tolerance, so only the mode
                // is left to set. "--simplify 5" ends with tolerance 5 and this mode.
                options.simplify = osmimport::ImportOptions::Simplify::Tolerance;
            } else {
                return line.fail("--simplify needs a tolerance in metres (above 0, at most 10000) or fit");
            }
        } else if (a == "--straighten") {
            // Zero is allowed here, unlike for --simplify, because it means that every node is
            // kept.
            if (!parseNumber(value, options.straighten) || options.straighten < 0 || options.straighten > 100)
                return line.fail("--straighten needs a tolerance in metres (0 to 100)");
        } else if (a == "--whole") {
            options.whole = true;
        } else if (a == "--private") {
            options.keepPrivate = true;
        } else if (a == "--overwrite") {
            request.overwrite = true;
        } else if (a == "--sheets") {
            request.sheets = true;
        } else if (a == "--railways") {
            options.railways = true;
        } else if (a == "--rivers") {
            options.rivers = true;
        } else if (a == "--boundaries") {
            options.boundaries = true;
        } else if (a == "--lines") {
            options.railways = options.rivers = options.boundaries = true;
        } else if (a == "--place-types") {
            for (const std::string& t : split(value)) {
                // Also catches a stray comma: "park," splits into "park" and an empty piece, which
                // is refused.
                if (t.empty() || t.size() > 5) return line.fail("--place-types: a type has one to five characters");
                options.placeTypes.push_back(t);
            }
        } else if (a == "--title") {
            options.title = value;
        }
    }
    const std::vector<std::string>& positional = line.arguments;
    // Tested before the general count so that a surplus argument can be named in the message;
    // index 2 exists here.
    if (positional.size() > 2) return line.fail("unexpected argument '" + positional[2] + "'");
    if (positional.size() != 2) return line.fail("needs an extract and an output name");
    request.extract = positional[0];
    // A copy, since the loop below may shorten it. "town.st" and "town.PL" both become "town", as
    // case is ignored; a bare ".ST" stays, because something must be left in front of the ending.
    std::string out = positional[1];
    // The map's own endings are taken as part of the name asked for.
    for (const char* ending : {".ST", ".PL"})
        if (out.size() > 3 && strcasecmp(out.c_str() + out.size() - 3, ending) == 0) out.resize(out.size() - 3);
    request.out = out;
    const std::string base = request.out.filename().string();
    // A path ending in a slash, such as "maps/", has an empty filename and is refused here, as is
    // "maps/.ST" once its ending is cut off.
    if (base.empty() || base == "." || base == "..") return line.fail("the output name needs a file name");
    options.extractName = osmimport::extractNameOf(request.extract);
    // Zero and above are exit codes to main, so "carry on" has to be negative.
    return -1;
}

// Shows on a terminal how far the reading has come.
void showProgress(int pass, double done) {
    // Kept between calls, starting at -1 so that 0% is drawn too.
    static int shown = -1;
    // Each of the two passes counts for half: pass 1 at 0.5 gives 25, pass 2 at 0.5 gives 75.
    const int percent = static_cast<int>((pass - 1) * 50 + done * 50);
    if (percent == shown) return;
    shown = percent;
    // The carriage return without a newline redraws the same line; run() erases it before printing
    // anything else after a successful read.
    std::fprintf(stderr, "\rreading %3d%%", percent);
}

// Checks the folder, and without --sheets the existing files too, before the extract is read, so a
// bad output name costs no long wait. Exceptions from the import pass through to main, which turns
// them into exit code 1.
int run(const Request& request, const char* me) {
    const std::filesystem::path& out = request.out;
    // A plain "town" has no parent path, and an empty path is no directory, so "." stands in for
    // it.
    const std::filesystem::path dir = out.parent_path().empty() ? "." : out.parent_path();
    const std::string base = out.filename().string();
    std::error_code ec;
    // The overload with an error code does not throw; a folder that cannot be examined counts as
    // missing.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "%s: cannot write %s.ST: no folder %s\n", me, out.c_str(), dir.c_str());
        return 1;
    }
    // Progress goes to stderr only when that is a terminal, so a redirected log gets no carriage
    // returns or erase codes.
    const bool terminal = ::isatty(STDERR_FILENO);
    if (request.sheets) {
        const osmimport::Extract extract =
            osmimport::readSheetsExtract(request.extract, request.options, terminal ? showProgress : nullptr);
        if (terminal) std::fputs("\r\033[K", stderr);
        // The sheets have names of their own, so the check for OUTNAME.ST and OUTNAME.PL below is
        // not reached; the overwrite choice is handed on instead.
        const osmimport::SheetsResult sheets =
            osmimport::importSheets(extract, request.options, dir, osmimport::sheetPrefix(base), request.overwrite);
        for (const std::string& text : sheets.report) std::printf("%s\n", text.c_str());
        return 0;
    }
    // symlink_status does not follow links, so a link whose target is gone still counts as a file
    // that is there.
    if (!request.overwrite)
        for (const char* ending : {".ST", ".PL"})
            if (std::filesystem::exists(std::filesystem::symlink_status(out.string() + ending, ec))) {
                std::fprintf(stderr, "%s: %s%s is there already; --overwrite replaces it\n", me, out.c_str(), ending);
                return 1;
            }
    // Declared outside the try block because it is used after it.
    osmimport::ImportResult result;
    try {
        result = osmimport::importFile(request.extract, request.options, terminal ? showProgress : nullptr);
    } catch (...) {
        // Erases the half-drawn progress line so that main's message starts on an empty one. The
        // bare throw keeps the exception's type, which main's handlers choose by.
        if (terminal) std::fputs("\r\033[K", stderr);
        throw;
    }
    if (terminal) std::fputs("\r\033[K", stderr);
    // Printed before the files are written, so the report appears even if writing then fails.
    for (const std::string& text : result.report) std::printf("%s\n", text.c_str());
    std::string error;
    if (!demodata::writeMapFiles(result.map, dir, base + ".ST", base + ".PL", error)) {
        std::fprintf(stderr, "%s: %s\n", me, error.c_str());
        return 1;
    }
    std::printf("wrote %s.ST and %s.PL\n", out.c_str(), out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    pc::endOnSignals();
    pc::CommandLine line = pc::readCommandLine(kCommandLine, argc, argv);
    if (line.stops()) return line.finish();
    Request request;
    if (const int stop = readRequest(line, request); stop >= 0) return stop;
    // Points into line.name, so line must stay alive and unchanged as long as this is used.
    const char* const me = line.name.c_str();
    try {
        return run(request, me);
    } catch (const osmimport::ImportError& e) {
        std::fprintf(stderr, "%s: %s\n", me, e.what());
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, the base class of
        // bad_alloc, which would otherwise take it.
        std::fprintf(stderr, "%s: out of memory\n", me);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", me, e.what());
    }
    // Reached only after one of the handlers has printed its message.
    return 1;
}
