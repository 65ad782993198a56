// Reads arbitrary bytes as a street file and writes back what was read. An
// odd first byte puts a valid header before the rest, so that most inputs
// reach the tables. Writing back may refuse only route settings too large
// for the file's parameter block, with its message.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "mapdata/street_file.h"

namespace {

struct LastLine : tolvane::LineWriter {
    std::string last;
    void writeLine(std::string_view line) override { last = line; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld world("fuzz-street");
    world.freshMap();
    if (size == 0) return 0;
    std::ofstream file(world.dir / "in.st", std::ios::binary | std::ios::trunc);
    if (data[0] & 1) {
        char header[100] = "Street File Version 2.0";
        file.write(header, sizeof header);
    }
    file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    file.close();
    LastLine lines;
    world.files.StreetFileName = "IN.ST";
    const int handle = world.dos.open("IN.ST", pc::OpenMode::Read);
    if (handle < 0) std::abort();
    if (tolvane::readStreetFile(*world.map, world.files, world.dos, handle, lines)) {
        if (!tolvane::writeStreetFile(*world.map, world.files, world.dos, "OUT.ST", lines) &&
            lines.last != "*** OUT.ST not written: a route setting is too large ***")
            std::abort();
    }
    return 0;
}
