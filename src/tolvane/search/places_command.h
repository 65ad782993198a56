// The Places command ("p" in the main menu): find places by name or type,
// list the places in the view, show the places found with a token of their
// own, step from one matching place to the next, and write the place names
// onto the map.
#pragma once

namespace tolvane {

struct Program;

// The " --- Place Search ---" list, until ESC or until one action finished.
void placesCommand(Program& program);
// Asks for a name and steps through every place whose name contains it:
// the view is centred on a place outside it, a box marks the place, and
// the next key goes on (ESC stops). The cursor stays on the last place
// shown. Also the Move list's "Place" item.
void moveToPlace(Program& program);

}  // namespace tolvane
