// The place display setup (Set -> Place Parameters): which places every
// redraw shows (all, one type, those whose name matches, none), with which
// token, and whether their names are written. Only the settings change;
// the next redraw shows the effect.
#pragma once

namespace tolvane {

struct Program;

void placeDisplaySetup(Program& program);

}  // namespace tolvane
