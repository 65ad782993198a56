// The Edit command: the place or the street segment under the cursor is
// changed in memory. A place moves, takes typed coordinates, a new type or
// name, or has its text edited; a street moves one end or a whole street
// node, takes typed coordinates, a new type, or a new name or zip code
// carried along its connected street, or gets its address ranges.
#pragma once

namespace tolvane {

struct Program;

// Select picks what is under the cursor (a place before a street) and the
// segment ends in the box around it; returns on ESC. The street picture is
// drawn without the wide style while it runs.
void editCommand(Program& program);
// The Edit Street and Edit Place menus; each returns to editCommand.
void editStreet(Program& program, int segment);
void editPlace(Program& program, int place);
// Moves every end of the selected list to the point chosen with the cursor.
void nodeEdit(Program& program);
// Moves the place to the point chosen with the cursor.
void relocatePlace(Program& program, int place);
// Draws every drawn segment of the marked chain as a thin line.
void highlightChain(Program& program);

}  // namespace tolvane
