// osm_import: turns an OpenStreetMap extract into the map program's street
// file and place file.
//
//   osm_import EXTRACT OUTNAME [options]
// reads EXTRACT (.osm, .osm.bz2 or .osm.pbf) and writes OUTNAME.ST and
// OUTNAME.PL. Exit code 0 when written, 1 when the extract cannot be used
// or does not fit the map's tables (nothing is written then), 2 for a bad
// command line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/town_files.h"
#include "osm/import.h"
#include "osm/osm_extract.h"

namespace {

// Turns the command line into one ImportOptions value, then passes it through a fixed chain:
// readExtract loads the extract, importExtract builds the map and report lines from it, and
// writeMapFiles stores the result. The helpers check argument text and signal failure by return
// value, so a bad command line ends before the extract is opened. Failures in reading or importing
// arrive as ImportError instead, while writing reports through an error string.
const char* const kUsage =
    "usage: osm_import EXTRACT OUTNAME [options]\n"
    "Reads an OpenStreetMap extract (.osm, .osm.bz2, .osm.pbf) and writes OUTNAME.ST and OUTNAME.PL.\n"
    "  --bbox MINLON,MINLAT,MAXLON,MAXLAT   import only this area (default: everything in the extract)\n"
    "  --simplify METRES   join nearly straight segments within this tolerance\n"
    "  --simplify fit      the smallest tolerance that makes the streets fit (none when they fit)\n"
    "  --railways, --rivers, --boundaries   draw these as dotted lines; --lines draws all three\n"
    "  --place-types LIST  keep only places of these types (e.g. park,schl,hosp)\n"
    "  --title TEXT        the map title (default: the extract's name, and the area given)\n";

// Returns the exit code so that main can report and leave in one statement, return usage(...).
int usage(const std::string& problem) {
    std::fprintf(stderr, "osm_import: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// Keeps empty parts, so "a,,b" gives three parts and an empty text gives one; callers must reject
// empties themselves.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        // At the last part comma is npos and the length comes out huge; substr cuts it off at the
        // end of the text.
        parts.push_back(text.substr(from, comma - from));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}

// Succeeds only when strtod consumes the whole text, so "12x" fails. value is overwritten even
// then, so use it only after a true result.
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
    // box is filled before the range check, so its content counts only when the function returns
    // true.
    box = {{v[0], v[1]}, {v[2], v[3]}};
    // The strict comparisons refuse a box without area and one crossing the 180th meridian, such
    // as 170 to -170. They also refuse "nan", which strtod accepts, because every comparison with
    // it is false.
    return v[0] < v[2] && v[1] < v[3] && v[0] >= -180 && v[2] <= 180 && v[1] >= -90 && v[3] <= 90;
}

}  // namespace

int main(int argc, char** argv) {
    osmimport::ImportOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--bbox") {
            osmimport::Box box;
            // The ++i steps over the value, so a box starting with a minus sign is not taken for
            // an option. hasValue is tested first to keep argv from being read past its last
            // argument.
            if (!hasValue || !parseBox(argv[++i], box))
                return usage("--bbox needs MINLON,MINLAT,MAXLON,MAXLAT with the minima below the maxima");
            options.area = box;
        } else if (a == "--simplify") {
            if (!hasValue) return usage("--simplify needs METRES or fit");
            const std::string v = argv[++i];
            // When --simplify is repeated, the last mode wins.
            if (v == "fit") {
                options.simplify = osmimport::ImportOptions::Simplify::Fit;
            } else if (parseNumber(v, options.tolerance) && options.tolerance > 0 && options.tolerance <= 10000) {
                options.simplify = osmimport::ImportOptions::Simplify::Tolerance;
            } else {
                return usage("--simplify needs a tolerance in metres (above 0, at most 10000) or fit");
            }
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
            // Repeated --place-types options add to the same list. A trailing comma, as in
            // "park,", yields an empty part and is refused.
            for (const std::string& t : split(argv[++i])) {
                if (t.empty() || t.size() > 5) return usage("--place-types: a type has one to five characters");
                options.placeTypes.push_back(t);
            }
        } else if (a == "--title") {
            if (!hasValue) return usage("--title needs a text");
            options.title = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" does not get here and counts as a positional argument.
            return usage("unknown option " + a);
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return usage("needs an extract and an output name");
    const std::string extractFile = positional[0];
    const std::filesystem::path out = positional[1];
    // "maps/town" splits into folder "maps" and base "town"; a plain "town" has an empty parent,
    // which becomes the current folder.
    const std::filesystem::path dir = out.parent_path().empty() ? "." : out.parent_path();
    const std::string base = out.filename().string();
    if (base.empty() || base == "." || base == "..") return usage("the output name needs a file name");
    std::error_code ec;
    // Checked before the extract is read, so a wrong folder shows up without waiting for the
    // import. With ec passed, a failed lookup gives false instead of throwing.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "osm_import: cannot write %s.ST: no folder %s\n", out.c_str(), dir.c_str());
        return 1;
    }
    options.extractName = osmimport::extractNameOf(extractFile);

    try {
        const osmimport::Extract extract = osmimport::readExtract(extractFile);
        osmimport::ImportResult result = osmimport::importExtract(extract, options);
        // Printed only after importExtract returns, so a failed import leaves no counts on stdout.
        std::printf("%s: %ld nodes, %ld ways, %ld relations\n", extractFile.c_str(), extract.nodesRead,
                    extract.waysRead, extract.relationsRead);
        for (const std::string& line : result.report) std::printf("%s\n", line.c_str());
        std::string error;
        if (!demodata::writeMapFiles(result.map, dir, base + ".ST", base + ".PL", error)) {
            std::fprintf(stderr, "osm_import: %s\n", error.c_str());
            return 1;
        }
        std::printf("wrote %s.ST and %s.PL\n", out.c_str(), out.c_str());
    } catch (const osmimport::ImportError& e) {
        std::fprintf(stderr, "osm_import: %s\n", e.what());
        return 1;
    }
    return 0;
}
