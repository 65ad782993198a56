// Reads arbitrary bytes as a street file and writes back what was read. An
// odd first byte puts a valid header before the rest, so that most inputs
// reach the tables.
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
        // Every input goes through files: keep them in memory where the host can.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fuzz-street-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        dos.setRoot(dir);
    }
    ~World() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    pc::Dos dos;
    std::unique_ptr<tolvane::MapData> map = std::make_unique<tolvane::MapData>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size == 0) return 0;
    std::ofstream file(world.dir / "in.st", std::ios::binary | std::ios::trunc);
    if (data[0] & 1) {
        char header[100] = "Street File Version 2.0";
        file.write(header, sizeof header);
    }
    file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    file.close();
    DiscardLines lines;
    world.map->StreetFileName = "IN.ST";
    const int handle = world.dos.open("IN.ST", pc::OpenMode::Read);
    if (handle < 0) std::abort();
    if (tolvane::readStreetFile(*world.map, world.dos, handle, lines)) {
        if (!tolvane::writeStreetFile(*world.map, world.dos, "OUT.ST", lines)) std::abort();
    }
    return 0;
}
