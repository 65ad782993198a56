// capture_screens: pictures of the map program at work, as PNG screens.
//
//   capture_screens TOLVANE DATADIR SCREENS.txt OUTDIR [ADAPTER]
//
// SCREENS.txt is tour source (tools/lib/keyscript.h) with comment lines that
// name the pictures:
//   # snap NAME        NAME.png: the screen just before the next record plays
//   # banner NAME      NAME.png: the banner screen of start-up
//   # help FILE NAME   NAME.png: the help file FILE as the help viewer shows it
//   # printer NAME     NAME.png: the first page the printer put on paper,
//                      turned to read and shrunk to 540 x 250
// The tour is compiled into a key script and played once by the program
// TOLVANE (headless, fast; ADAPTER "2" EGA, the default, or "1" CGA) in
// OUTDIR/run, a fresh copy of the street, place and help files of DATADIR;
// the program takes each "snap" picture itself. The banner and the help
// pages show only during strike-any-key waits, which no script step
// interrupts, so those are drawn here by the program's own start-up and
// help viewer code, with the wait's message on the status line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lib/host_files.h"
#include "lib/keyscript.h"
#include "lib/paper_picture.h"
#include "pc/machine.h"
#include "pc/options.h"
#include "program.h"
#include "shell/startup.h"
#include "ui/help_viewer.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    std::string kind;      // snap, banner, help, printer
    std::string name;      // NAME of NAME.png
    std::string helpFile;  // help only
    long step = 0;         // snap only: the step before which it is taken
};

int fail(const std::string& message) {
    std::fprintf(stderr, "capture_screens: %s\n", message.c_str());
    return 1;
}

// The pictures the source names; a snap's step comes from compiling the
// source up to its line.
bool readPictures(const std::string& source, const std::string& sourceName, std::vector<Picture>& pictures,
                  std::string& error) {
    std::istringstream in(source);
    std::string prefix;
    for (std::string line; std::getline(in, line); prefix += line + "\n") {
        std::istringstream words(line);
        std::string hash, kind;
        words >> hash >> kind;
        if (hash != "#" || (kind != "snap" && kind != "banner" && kind != "help" && kind != "printer")) continue;
        Picture picture{kind, "", "", 0};
        if (kind == "help") words >> picture.helpFile;
        words >> picture.name;
        if (picture.name.empty()) {
            error = sourceName + ": a picture line without a name: " + line;
            return false;
        }
        if (kind == "snap") {
            const demodata::CompiledTour upTo = demodata::compileTour(prefix, sourceName);
            if (!upTo.ok) {
                error = upTo.error;
                return false;
            }
            picture.step = static_cast<long>(upTo.played.size()) + 1;
        }
        pictures.push_back(picture);
    }
    return true;
}

bool copyData(const fs::path& dataDir, const fs::path& runDir) {
    std::error_code ec;
    fs::remove_all(runDir, ec);
    fs::create_directories(runDir, ec);
    if (ec) return false;
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (name == "tv-demo.st" || name == "tv-demo.pl" || ext == ".hlp")
            if (!fs::copy_file(entry.path(), runDir / name, ec)) return false;
    }
    return !ec;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The banner and help pages, drawn by the program's own code on a fresh
// headless PC in the run directory.
bool drawWaitScreen(const Picture& picture, const fs::path& runDir, char adapter, const fs::path& png) {
    pc::Options options;
    options.headless = true;
    options.fast = true;
    options.dir = runDir;
    const auto key = pc::keyFromName(std::string(1, adapter));
    if (!key) return false;
    options.keys.push_back({0, key->first, key->second});
    pc::Machine machine(options);
    auto program = std::make_unique<tolvane::Program>(machine);
    tolvane::askAdapter(*program);
    tolvane::setFirstValues(*program);
    if (picture.kind == "banner") {
        tolvane::drawBanner(*program);
    } else {
        // The page as the viewer shows it during its wait.
        tolvane::showHelpFile(*program, picture.helpFile);
    }
    // Without the program's own "strike any key" line: the slide show that
    // shows the picture has a prompt of its own.
    return machine.writeSnapshot(png);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: capture_screens TOLVANE DATADIR SCREENS.txt OUTDIR [ADAPTER]\n");
        return 2;
    }
    const fs::path tolvane = fs::absolute(argv[1]), dataDir = argv[2], sourceFile = argv[3];
    const fs::path outDir = fs::absolute(argv[4]), runDir = outDir / "run";
    const char adapter = argc == 6 ? argv[5][0] : '2';
    if (adapter != '1' && adapter != '2') return fail("the adapter is 1 (CGA) or 2 (EGA)");

    std::string problem;
    const auto bytes = demodata::readHostFile(sourceFile, &problem);
    if (!bytes) return fail(problem);
    const std::string source(bytes->begin(), bytes->end());
    std::vector<Picture> pictures;
    std::string error;
    if (!readPictures(source, sourceFile.string(), pictures, error)) return fail(error);
    const demodata::CompiledTour tour = demodata::compileTour(source, sourceFile.string());
    if (!tour.ok) return fail(tour.error);

    if (!copyData(dataDir, runDir))
        return fail("cannot copy the data of " + dataDir.string() + " to " + runDir.string());
    if (!demodata::writeHostFile(runDir / "tv-demo.key", tour.bytes)) return fail("cannot write the key script");
    std::error_code ec;
    fs::create_directories(outDir, ec);

    std::string command = quoted(tolvane) + " --headless --fast --keys 0:" + adapter + " --dir " + quoted(runDir) +
                          " --steps " + std::to_string(tour.played.size() + 1);
    const fs::path paper = runDir / "paper";
    fs::create_directories(paper, ec);
    command += " --printer-pages " + quoted(paper);
    for (const Picture& p : pictures) {
        fs::remove(outDir / (p.name + ".png"), ec);
        if (p.kind == "snap") command += " --snap " + std::to_string(p.step) + ":" + quoted(outDir / (p.name + ".png"));
    }
    command += " >" + quoted(runDir / "output.txt") + " 2>&1";
    if (std::system(command.c_str()) != 0) return fail("the map program failed: " + command);

    for (const Picture& p : pictures) {
        const fs::path png = outDir / (p.name + ".png");
        if (p.kind == "printer") {
            if (!demodata::paperPicture(paper / "page-001.png", png, 540, 250))
                return fail("the printer put no page on paper for " + png.string());
        } else if (p.kind != "snap" && !drawWaitScreen(p, runDir, adapter, png)) {
            return fail("cannot draw " + png.string());
        }
        if (!fs::exists(png)) return fail("no picture " + png.string() + " was taken");
    }
    return 0;
}
