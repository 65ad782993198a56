// Arbitrary bytes as the address file: the first byte picks the record to
// load and to store, the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "mapdata/map_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld world("fuzz-address");
    world.freshMap();
    if (size == 0) return 0;
    const int record = data[0] % 32;
    std::ofstream(world.dir / "tv001.tmp", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    const std::optional<tolvane::AddressRecord> loaded = tolvane::loadAddressRecord(world.files, world.dos, record);
    if (loaded.has_value() != (size - 1 >= 20u * static_cast<unsigned>(record) + 20)) std::abort();
    const tolvane::AddressRecord stored = loaded.value_or(tolvane::AddressRecord{});
    for (auto* text : {&stored.directionA.bytes, &stored.directionB.bytes}) {
        if ((*text)[0] == 0) std::abort();  // never left empty
    }
    if (!tolvane::storeAddressRecord(world.files, world.dos, record, stored)) std::abort();
    if (!(tolvane::loadAddressRecord(world.files, world.dos, record) == stored)) std::abort();
    return 0;
}
