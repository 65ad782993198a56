// make_town: writes the demonstration town, Alder Falls, as a street file
// and a place file; optionally a preview picture of it.
//
//   make_town [--seed N] [--preview FILE.png [X1 Y1 X2 Y2]] OUTDIR
// writes OUTDIR/tv-demo.st and OUTDIR/tv-demo.pl.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/town.h"
#include "lib/town_files.h"
#include "lib/town_preview.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: make_town [--seed N] [--preview FILE.png [X1 Y1 X2 Y2]] OUTDIR\n");
    return 2;
}

}  // namespace

// Exits with 2 when the arguments are wrong, 1 when a file cannot be written and 0 otherwise.
int main(int argc, char** argv) {
    uint64_t seed = 1989;
    std::string preview, outDir;
    demodata::PreviewWindow window{5000, 5000, 29000, 25000};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--preview" && i + 1 < argc) {
            preview = argv[++i];
            // The window is read only when four more arguments follow and the next begins with a
            // digit; otherwise what follows is left for OUTDIR. In --preview a.png out the default
            // window stays.
            if (i + 4 < argc && std::isdigit(static_cast<unsigned char>(argv[i + 1][0]))) {
                window = {std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]),
                          std::atoi(argv[i + 4])};
                i += 4;
            }
        } else if (outDir.empty() && a[0] != '-') {
            outDir = a;
        } else {
            // Reached by an unknown option, one without its value, and a second directory.
            return usage();
        }
    }
    if (outDir.empty()) return usage();
    // Tested before the town is made, so a window that gives no picture stops the run with nothing
    // written.
    if (!preview.empty() && !demodata::previewWindowUsable(window)) {
        std::fprintf(stderr,
                     "make_town: the preview window X1 Y1 X2 Y2 needs X1 < X2, Y1 < Y2, a height of at most "
                     "16 widths\n");
        return 2;
    }
    const demodata::Town town = demodata::makeTown(seed);
    // The picture comes first: when it fails, the town's street and place files have not been
    // touched.
    if (!preview.empty() && !demodata::writeTownPreview(town, window, 1600, preview)) {
        std::fprintf(stderr, "make_town: cannot write %s\n", preview.c_str());
        return 1;
    }
    std::string error;
    if (!demodata::writeTownFiles(town, outDir, error)) {
        std::fprintf(stderr, "make_town: %s\n", error.c_str());
        return 1;
    }
    std::printf("Alder Falls: %zu segments, %zu street names, %zu places\n", town.segments.size(), town.names.size(),
                town.places.size());
    return 0;
}
