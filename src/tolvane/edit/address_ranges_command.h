// The address editor of Edit Street: two points picked on the street with
// their house numbers, then every segment of the connected street offered
// in turn with the numbers at its ends.
#pragma once

namespace tolvane {

struct Program;

// Address ranges for the street of segment s; returns after Save or ESC.
void editAddress(Program& program, int s);

}  // namespace tolvane
