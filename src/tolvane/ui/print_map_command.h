// The Print command: the map picture with its title on a dot-matrix printer.
#pragma once

namespace tolvane {

struct Program;

// Asks the size (small or large), offers to change the map title, waits for
// the "Y" that starts the printer, then prints the map picture (with the
// route over it when routeFlag is 1) and the title shown on the status line.
// A printer that is not ready is reported and nothing is sent.
void printMapCommand(Program& program, int routeFlag);

}  // namespace tolvane
