// Reads arbitrary bytes as a place file and checks what was read; a short
// input is also written back to the file in use, which must read again to
// the same number of places.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "mapdata/place_file.h"
#include "pc/dos.h"

namespace {

struct World {
    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-place-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        dos.setRoot(dir);
    }
    std::filesystem::path dir;
    pc::Dos dos;
    std::unique_ptr<tolvane::MapData> map = std::make_unique<tolvane::MapData>();
};

bool read(World& world, tolvane::ScriptedDialogue& ui) {
    const int handle = world.dos.open("IN.PL", pc::OpenMode::Read);
    return handle >= 0 && tolvane::readPlaceFile(*world.map, world.dos, handle, ui);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    std::ofstream(world.dir / "IN.PL", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tolvane::MapData& map = *world.map;
    map.PlaceFileName = "IN.PL";
    tolvane::ScriptedDialogue ui;
    if (!read(world, ui)) std::abort();
    if (map.placeCount < 0 || map.placeCount > tolvane::kMaxPlaces) std::abort();
    const int count = map.placeCount;
    std::unique_ptr<std::array<tolvane::Place, tolvane::kMaxPlaces>> places =
        std::make_unique<std::array<tolvane::Place, tolvane::kMaxPlaces>>(map.places);
    for (int i = 0; i < count; ++i) {
        const tolvane::Place& p = map.places[static_cast<size_t>(i)];
        if (p.textOffset < 0 || static_cast<size_t>(p.textOffset) >= size) std::abort();
        if (p.type.bytes.back() != 0 || p.name.bytes.back() != 0) std::abort();
    }
    if (size > 1024) return 0;
    if (!tolvane::writePlaceFile(map, world.dos, "IN.PL", ui)) std::abort();
    if (!read(world, ui) || map.placeCount != count) std::abort();
    return 0;
}
