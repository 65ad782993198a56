// Reads arbitrary bytes as a street file and writes back what was read.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "mapdata/street_file.h"
#include "pc/dos.h"

namespace {

struct DiscardLines : tolvane::LineWriter {
    void writeLine(std::string_view) override {}
};

struct World {
    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-street-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        dos.setRoot(dir);
    }
    std::filesystem::path dir;
    pc::Dos dos;
    std::unique_ptr<tolvane::MapData> map = std::make_unique<tolvane::MapData>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    std::ofstream(world.dir / "in.st", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    DiscardLines lines;
    world.map->StreetFileName = "IN.ST";
    const int handle = world.dos.open("IN.ST", pc::OpenMode::Read);
    if (handle < 0) std::abort();
    if (tolvane::readStreetFile(*world.map, world.dos, handle, lines)) {
        if (!tolvane::writeStreetFile(*world.map, world.dos, "OUT.ST", lines)) std::abort();
    }
    return 0;
}
