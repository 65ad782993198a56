#include "town_files.h"

#include <cstdio>

#include "host_files.h"

namespace demodata {

// To be replaced by the map program's writePlaceFile when it lands: this
// writes exactly the blocks that writer makes ("*---", the place line with
// "%5d %5d %-s %-s", the text lines, CR LF each).
std::string placeFileText(const Town& town) {
    std::string out;
    for (const TownPlace& p : town.places) {
        char line[128];
        std::snprintf(line, sizeof line, "%5d %5d %-s %-s\r\n", p.x, p.y, p.type.c_str(), p.name.c_str());
        out += "*---\r\n";
        out += line;
        for (const std::string& text : p.text) out += text + "\r\n";
    }
    return out;
}

bool writeTownFiles(const Town& town, const std::filesystem::path& dir, std::string& error) {
    if (!writeHostFile(dir / "tv-demo.pl", placeFileText(town))) {
        error = "cannot write " + (dir / "tv-demo.pl").string();
        return false;
    }
    return true;
}

}  // namespace demodata
