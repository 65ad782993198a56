// Reads arbitrary bytes as a place file and checks what was read; a short
// input is also written back to the file in use, which must read again to
// the same number of places.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "mapdata/place_file.h"

namespace {

bool read(FuzzWorld& world, tolvane::ScriptedDialogue& ui) {
    const int handle = world.dos.open("IN.PL", pc::OpenMode::Read);
    return handle >= 0 && tolvane::readPlaceFile(*world.map, world.files, world.dos, handle, ui);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld world("fuzz-place");
    world.freshMap();
    std::ofstream(world.dir / "IN.PL", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tolvane::MapData& map = *world.map;
    tolvane::MapFiles& files = world.files;
    files.PlaceFileName = "IN.PL";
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
    if (!tolvane::writePlaceFile(map, files, world.dos, "IN.PL", ui)) std::abort();
    if (!read(world, ui) || map.placeCount != count) std::abort();
    return 0;
}
