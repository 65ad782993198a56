// The Set menu of the Route command: the travel cost per mile, the mileage
// and the average speeds of the three street types, which travel with the
// street file.
#pragma once

namespace tolvane {

struct Program;

// Shows the settings on the menu line and changes them until ESC. An empty
// or unreadable entry keeps a value; a speed below 1.0 becomes 1.0.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void route_settings_menu(Program& program);

}  // namespace tolvane
