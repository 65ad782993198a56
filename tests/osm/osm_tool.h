// What the importer's tests share: running build/bin/osm_import on an
// extract in a fresh folder, reading what it wrote back with the map
// program's own readers, and writing extracts in other formats.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <osmium/io/any_input.hpp>
#include <osmium/io/any_output.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "mapdata/map_data.h"
#include "mapdata/place_file.h"
#include "mapdata/street_file.h"
#include "pc/dos.h"
#include "support/temp_dir.h"

namespace osmtest {

namespace fs = std::filesystem;
using tolvane::test::TempDir;
inline const fs::path kSource = TOLVANE_SOURCE_DIR;
inline const fs::path kBinary = TOLVANE_BINARY_DIR;
inline const fs::path kTownExtract = kSource / "tests/osm/data/town.osm";

// Reads in binary so that line ends arrive as written. A file that cannot be opened gives an empty
// string, the same as an empty file.
inline std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
    // A newline at the end of err adds no empty last line, and an empty err gives an empty list.
    // Blank lines in between are kept.
    std::vector<std::string> errLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// osm_import EXTRACT DIR/OUTNAME OPTIONS, its output kept in DIR.
inline ToolRun runImport(const fs::path& extract, const fs::path& dir, const std::string& outName,
                         const std::string& options = "") {
    // Both names are fixed, so a second run in the same dir overwrites the first one's output. It
    // is read into the ToolRun before that can happen.
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    // The quotes keep paths with spaces whole. The options stay unquoted so that the shell splits
    // them into separate arguments.
    const std::string command = (kBinary / "bin/osm_import").string() + " '" + extract.string() + "' '" +
                                (dir / outName).string() + "' " + options + " >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    // std::system returns a wait status, not the exit code, so the code has to be unpacked. An end
    // other than a normal exit becomes -1.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(out), readText(err)};
}

// The files NAME.ST and NAME.PL as the map program reads them.
struct ReadBack {
    // Held by pointer, so returning a ReadBack moves only the pointer, and a ReadBack cannot be
    // copied.
    std::unique_ptr<tolvane::MapData> map = std::make_unique<tolvane::MapData>();
    tolvane::MapFiles files;
    std::vector<tolvane::AddressRecord> addresses;
    std::vector<std::string> readerLines;
    bool ok = false;

    std::string nameOf(int segment) const { return std::string(tolvane::streetNameOf(*map, map->segments[segment])); }
    // Gives segment indexes in ascending order, which also index addresses after a successful
    // street read.
    std::vector<int> segmentsNamed(const std::string& name) const {
        std::vector<int> found;
        for (int i = 0; i < map->segmentCount; ++i)
            if (nameOf(i) == name) found.push_back(i);
        return found;
    }
    // Gives the first place of that name, or null. The pointer leads into map and must not outlive
    // it.
    const tolvane::Place* place(const std::string& name) const {
        for (int i = 0; i < map->placeCount; ++i)
            if (map->places[i].name == name) return &map->places[i];
        return nullptr;
    }
};

// Streets are read first, then one address record per segment, then places into the same map. Any
// failure leaves ok false; one in the street file returns at once with addresses and readerLines
// still empty.
inline ReadBack readBack(const fs::path& dir, const std::string& name) {
    ReadBack r;
    pc::Dos dos;
    dos.setRoot(dir);
    r.files.StreetFileName = name + ".ST";
    tolvane::CollectingLineWriter lines;
    const int streets = dos.open(r.files.StreetFileName, pc::OpenMode::Read);
    if (streets < 0 || !tolvane::readStreetFile(*r.map, r.files, dos, streets, lines)) return r;
    for (int i = 0; i < r.map->segmentCount; ++i) {
        // A missing record reads as the default one.
        r.addresses.push_back(tolvane::loadAddressRecord(r.files, dos, i).value_or(tolvane::AddressRecord{}));
    }
    // The records are loaded through r.files, so the file named there goes only after the last of
    // them is in r.addresses.
    dos.remove(r.files.addressFile);
    r.files.PlaceFileName = name + ".PL";
    tolvane::ScriptedDialogue ui;
    const int places = dos.open(r.files.PlaceFileName, pc::OpenMode::Read);
    r.ok = places >= 0 && tolvane::readPlaceFile(*r.map, r.files, dos, places, ui);
    r.readerLines = lines.lines;
    r.readerLines.insert(r.readerLines.end(), ui.lines.begin(), ui.lines.end());
    return r;
}

// The same extract in another format (by the name's ending), through
// libosmium's writer.
inline void convertExtract(const fs::path& from, const fs::path& to) {
    osmium::io::Reader reader{from.string()};
    osmium::io::Writer writer{to.string(), reader.header(), osmium::io::overwrite::allow};
    while (osmium::memory::Buffer buffer = reader.read()) writer(std::move(buffer));
    // Closing here lets a write error surface as an exception; the writer's destructor would
    // swallow it.
    writer.close();
    reader.close();
}

}  // namespace osmtest
