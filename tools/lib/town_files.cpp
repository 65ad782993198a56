#include "town_files.h"

#include <cstdio>
#include <memory>

#include "host_files.h"
#include "mapdata/map_data.h"
#include "mapdata/street_file.h"
#include "pc/dos.h"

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

namespace {

// The street file through the map program's own writer: the town goes into
// the map tables, its address records into the address file, and
// writeStreetFile writes them out as a program would.
bool writeStreetFileOf(const Town& town, const std::filesystem::path& dir, std::string& error) {
    pc::Dos dos;
    dos.setRoot(dir);
    auto map = std::make_unique<tolvane::MapData>();
    if (town.segments.size() > tolvane::kMaxSegments || town.names.size() > tolvane::kMaxStreetNames) {
        error = "the town does not fit the map tables";
        return false;
    }
    for (size_t i = 0; i < town.names.size(); ++i) map->names[i].assign(town.names[i]);
    map->nameCount = static_cast<int>(town.names.size());
    for (size_t i = 0; i < town.segments.size(); ++i) {
        const TownSegment& t = town.segments[i];
        tolvane::StreetSegment& s = map->segments[i];
        s.x1 = t.xA;
        s.y1 = t.yA;
        s.x2 = t.xB;
        s.y2 = t.yB;
        s.nameIndex = t.nameIndex;
        s.setTypeNumber(t.type);
        s.setLetterClass(t.letterClass);
    }
    map->segmentCount = static_cast<int>(town.segments.size());
    tolvane::applyTypeFilter(*map);
    map->MapTitle.assign(town.title);
    dos.remove(map->addressFile);
    for (size_t i = 0; i < town.addresses.size(); ++i) {
        const TownAddress& a = town.addresses[i];
        map->address.addressA = a.numberA;
        map->address.directionA.assign(a.directionA);
        map->address.addressB = a.numberB;
        map->address.directionB.assign(a.directionB);
        map->address.zip.assign(a.zip);
        if (!tolvane::storeAddressRecord(*map, dos, static_cast<int>(i))) {
            error = "cannot write the address file " + (dir / map->addressFile).string();
            return false;
        }
    }
    tolvane::CollectingLineWriter lines;
    const bool written = tolvane::writeStreetFile(*map, dos, "tv-demo.st", lines);
    dos.remove(map->addressFile);
    if (!written) {
        error = "cannot write " + (dir / "tv-demo.st").string() + ":";
        for (const std::string& line : lines.lines) error += " " + line;
    }
    return written;
}

}  // namespace

bool writeTownFiles(const Town& town, const std::filesystem::path& dir, std::string& error) {
    if (!writeStreetFileOf(town, dir, error)) return false;
    if (!writeHostFile(dir / "tv-demo.pl", placeFileText(town))) {
        error = "cannot write " + (dir / "tv-demo.pl").string();
        return false;
    }
    return true;
}

}  // namespace demodata
