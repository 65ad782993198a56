// The small town the route's pictures and scenarios drive through: Main St,
// a highway, runs east from a to c; Oak Ave south from b to d and Elm St
// from c to e; Lake Rd east from d through e to f. The Corner Diner stands
// at P.
#pragma once
#include "support/ascii_map.h"

namespace tolvane::test {

inline AsciiMap smallTown() {
    AsciiMap m(R"(
        a-------b-------c
                |       |
                |   P   |
                d-------e-------f
    )",
               {10000, 10000, 100, 200});
    m.street("abc", "Main St", "0").street("bd", "Oak Ave").street("ce", "Elm St").street("def", "Lake Rd");
    m.place('P', "rest", "Corner Diner");
    return m;
}

}  // namespace tolvane::test
