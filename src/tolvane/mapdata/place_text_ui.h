// One place's text shown on a cleared screen: its name on the top row and
// the text lines of its block in the place file in use below.
#pragma once

namespace tolvane {

struct Program;

// Nothing for an index below 0. The caller waits for a key afterwards.
void showPlaceText(Program& program, int placeIndex);

}  // namespace tolvane
