// The Insert command: a street drawn as a chain of legs with the cursor, a
// place at the cursor, or a new screen position for the compass or the mile
// scale. Nothing is added to the map until the user saves.
#pragma once

namespace tolvane {

struct Program;

// The Insert list; returns after an insertion or on ESC.
void insertCommand(Program& program);
// Type, name and zip, then the node loop; Save adds one name entry, one
// segment per leg and, with a zip, an address record per segment.
void insertStreet(Program& program);
// Type and name, then the place goes where the cursor is when saved.
void insertPlace(Program& program);
// The compass or the mile scale follows the cursor until saved; ESC keeps
// the old position.
void insertCompass(Program& program);
void insertMileScale(Program& program);

}  // namespace tolvane
