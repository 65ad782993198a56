// The map program's whole state: one object owning the state of each
// subsystem, so that a test builds a fresh program in one line. Functions
// take what they need by reference.
#pragma once
#include "mapdata/map_data.h"
#include "pc/machine.h"

namespace tolvane {

struct Program {
    explicit Program(pc::Machine& machine) : pc(machine) {}
    pc::Machine& pc;
    // One member for each subsystem's state struct, added as it lands.
    MapData map;
};

}  // namespace tolvane
