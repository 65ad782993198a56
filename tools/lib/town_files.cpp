#include "town_files.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include "host_files.h"
#include "mapdata/format_text.h"
#include "mapdata/map_data.h"
#include "mapdata/place_file.h"
#include "mapdata/street_file.h"
#include "pc/dos.h"
#include "pc/signals.h"

namespace demodata {
namespace {

// A folder of its own for the writers' temporary files (the address file and
// the place work file), mapped as drive T: and removed again.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-map-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        if (!path_.empty()) pc::removeOnSignal(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
        if (!path_.empty()) pc::keepOnSignal(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    bool ok() const { return !path_.empty(); }
    // Sets up `dos` with DIR as its current drive and this folder as T:, and
    // the map's temporary files on T:.
    void use(pc::Dos& dos, const std::filesystem::path& dir, tolvane::MapFiles& files) const {
        dos.setRoot(dir);
        dos.mapDrive('T', path_);
        files.TempDrive = "T:";
        files.addressFile = files.TempDrive + tolvane::kAddressFileName;
        files.placeWorkFile = files.TempDrive + tolvane::kPlaceWorkFileName;
    }

private:
    std::filesystem::path path_;
};

// The street file through the map program's own writer: the town goes into
// the map tables, its address records into the address file, and
// writeStreetFile writes them out as a program would.
bool writeStreetFileOf(const Town& town, const std::filesystem::path& dir, const TempFolder& temp,
                       const std::string& name, std::string& error) {
    pc::Dos dos;
    auto map = std::make_unique<tolvane::MapData>();
    tolvane::MapFiles files;
    temp.use(dos, dir, files);
    if (!loadTownStreets(town, *map, files, dos, error)) return false;
    tolvane::CollectingLineWriter lines;
    const bool written = tolvane::writeStreetFile(*map, files, dos, name, lines);
    if (!written) {
        error = "cannot write " + (dir / name).string() + ":";
        for (const std::string& line : lines.lines) error += " " + line;
    }
    return written;
}

// The place file through the map program's own writer. The writer takes the
// places from memory and their text lines from the place file in use, so the
// town's blocks are first put down under the file's name, read as the file
// in use, and then rewritten by writePlaceFile. Rewriting the file in use
// keeps the host's spelling of its name.
bool writePlaceFileOf(const Town& town, const std::filesystem::path& dir, const TempFolder& temp,
                      const std::string& name, std::string& error) {
    if (town.places.size() > tolvane::kMaxPlaces) {
        error = "the town does not fit the place table";
        return false;
    }
    std::string blocks;
    for (const TownPlace& p : town.places) {
        blocks += "*---\r\n" + tolvane::formatText("%5d %5d %-s %-s\r\n", p.x, p.y, p.type.c_str(), p.name.c_str());
        for (const std::string& text : p.text) blocks += text + "\r\n";
    }
    const std::filesystem::path file = dir / name;
    if (!writeHostFile(file, blocks)) {
        error = "cannot write " + file.string();
        return false;
    }
    pc::Dos dos;
    auto map = std::make_unique<tolvane::MapData>();
    tolvane::MapFiles files;
    temp.use(dos, dir, files);
    tolvane::ScriptedDialogue ui;
    files.PlaceFileName = name;
    const int handle = dos.open(files.PlaceFileName, pc::OpenMode::Read);
    const bool written = handle >= 0 && tolvane::readPlaceFile(*map, files, dos, handle, ui) &&
                         map->placeCount == static_cast<int>(town.places.size()) &&
                         tolvane::writePlaceFile(*map, files, dos, files.PlaceFileName, ui);
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        error = "cannot write " + file.string() + ":";
        for (const std::string& line : ui.lines) error += " " + line;
    }
    return written;
}

}  // namespace

bool loadTownStreets(const Town& town, tolvane::MapData& map, tolvane::MapFiles& files, pc::Dos& dos,
                     std::string& error) {
    if (town.segments.size() > tolvane::kMaxSegments || town.names.size() > tolvane::kMaxStreetNames) {
        error = "the town does not fit the map tables";
        return false;
    }
    for (size_t i = 0; i < town.names.size(); ++i) map.names[i].assign(town.names[i]);
    map.nameCount = static_cast<int>(town.names.size());
    for (size_t i = 0; i < town.segments.size(); ++i) {
        const TownSegment& t = town.segments[i];
        tolvane::StreetSegment& s = map.segments[i];
        s = tolvane::StreetSegment{};
        s.x1 = t.xA;
        s.y1 = t.yA;
        s.x2 = t.xB;
        s.y2 = t.yB;
        s.nameIndex = t.nameIndex;
        s.setTypeNumber(t.type);
        s.setLetterClass(t.letterClass);
    }
    map.segmentCount = static_cast<int>(town.segments.size());
    tolvane::applyTypeFilter(map);
    map.MapTitle.assign(town.title);
    map.parameters.milesPer1000 = town.milesPer1000;
    dos.remove(files.addressFile);
    for (size_t i = 0; i < town.addresses.size(); ++i) {
        const TownAddress& a = town.addresses[i];
        tolvane::AddressRecord record;
        record.addressA = a.numberA;
        record.directionA.assign(a.directionA);
        record.addressB = a.numberB;
        record.directionB.assign(a.directionB);
        record.zip.assign(a.zip);
        if (!tolvane::storeAddressRecord(files, dos, static_cast<int>(i), record)) {
            error = "cannot write the address file " + files.addressFile;
            return false;
        }
    }
    return true;
}

bool writeMapFiles(const Town& town, const std::filesystem::path& dir, const std::string& streetName,
                   const std::string& placeName, std::string& error) {
    TempFolder temp;
    if (!temp.ok()) {
        error = "cannot make a temporary folder";
        return false;
    }
    // DOS names ignore case: a file already there under another spelling of
    // a name is the one replaced, and keeps its spelling.
    pc::Dos dos;
    dos.setRoot(dir);
    const auto hostName = [&](const std::string& name) {
        const auto path = dos.resolve(name);
        return path ? path->filename().string() : name;
    };
    const std::string street = hostName(streetName), place = hostName(placeName);
    if (!writeStreetFileOf(town, dir, temp, street, error)) return false;
    if (writePlaceFileOf(town, dir, temp, place, error)) return true;
    std::error_code ignored;
    std::filesystem::remove(dir / street, ignored);
    return false;
}

bool writeTownFiles(const Town& town, const std::filesystem::path& dir, std::string& error, const std::string& base) {
    return writeMapFiles(town, dir, base + ".st", base + ".pl", error);
}

}  // namespace demodata
