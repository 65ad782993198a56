// Reads arbitrary bytes as a route file: no input may overflow the route's
// slots or its text fields, and a route read must write back to a file
// that reads to the same route. An input with an odd first byte gets a good header in
// front of the rest, so that most inputs reach the blocks behind it.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "mapdata/route_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld world("fuzz-route");
    world.freshMap();
    if (size == 0) return 0;
    std::string file;
    if (data[0] & 1) {
        file = "Route File Version 1.0";
        file.resize(100, '\0');
    }
    file.append(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ofstream(world.dir / "IN.RTE", std::ios::binary | std::ios::trunc) << file;
    tolvane::MapData& map = *world.map;
    tolvane::MapFiles& files = world.files;
    map.route = tolvane::Route();
    files.RouteFileName = "IN.RTE";
    tolvane::ScriptedDialogue ui;
    const int handle = world.dos.open("IN.RTE", pc::OpenMode::Read);
    if (handle < 0) std::abort();
    const bool read = tolvane::readRouteFile(map, files, world.dos, handle, ui);
    if (map.route.count < 0 || map.route.count > tolvane::kMaxRouteNodes) std::abort();
    if (map.RouteStreetMapName.bytes.back() != 0 || map.RouteDescription.bytes.back() != 0) std::abort();
    (void)tolvane::routeMatchesMap(files, world.dos, "IN.RTE");
    if (!read) return 0;
    // Written back under the map name it came with and read again, the
    // route is the one in memory.
    const tolvane::Route route = map.route;
    const std::string description = map.RouteDescription.str();
    files.StreetFileName = map.RouteStreetMapName.str();
    if (!tolvane::writeRouteFile(map, files, world.dos, "OUT.RTE", ui)) std::abort();
    files.RouteFileName = "OUT.RTE";
    const int again = world.dos.open("OUT.RTE", pc::OpenMode::Read);
    if (again < 0 || !tolvane::readRouteFile(map, files, world.dos, again, ui)) std::abort();
    if (map.route.count != route.count || map.RouteDescription.str() != description) std::abort();
    for (int i = 0; i <= route.count; ++i)
        if (!(map.route.slots[static_cast<size_t>(i)] == route.slots[static_cast<size_t>(i)])) std::abort();
    return 0;
}
