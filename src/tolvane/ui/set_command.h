// The Set command ("-" in the main menu): the Set Parameters list with its
// switches, and its sub-list Setup Streets. The switches change the
// settings record; only Grid switched on draws at once, the others show at
// the next redraw or the next line written.
#pragma once

namespace tolvane {

struct Program;

// The " --- Set Parameters ---" list, shown again after every answer until
// ESC or "s" (Setup Streets); "p" runs the place display setup.
void setCommand(Program& program);
// The " --- Setup Streets ---" list: street names on or off (choosing their
// colour when switched on) and the three street types shown. On ESC the
// main map is drawn again when a street type was switched.
void setupStreets(Program& program);

}  // namespace tolvane
