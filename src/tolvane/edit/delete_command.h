// The Delete command: the street segment or the place under the cursor is
// removed from the map after a yes/no question.
#pragma once

namespace tolvane {

struct Program;

// The Delete list; returns after a deletion, a refused selection or ESC.
void deleteCommand(Program& program);

}  // namespace tolvane
