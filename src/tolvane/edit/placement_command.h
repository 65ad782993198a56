// Placing something at the map cursor: one pass of the cursor loop that
// Insert place, Relocate place and Edit address share. The caller shows its
// menu line first, then calls placementStep until it gets a key it acts on.
#pragma once
#include <string_view>

#include "input/key_codes.h"

namespace tolvane {

struct Program;

// Shows the menu line with the word of `key` highlighted (the first word
// whose hot key matches, letter case ignored; the highlight stays where it
// was when none does).
void showMenuLineFor(Program& program, std::string_view menuLine, KeyCode key);

// One pass of cursor placement under `menuLine`: draws the cursor mark,
// waits for a key as the main command loop does (the cursor keys move the
// cursor), removes the mark (or, when scroll mode moved the map, shows the
// menu line again with "@" highlighted), highlights the key's word and
// handles four keys itself before returning the key:
//   i I  Identify;
//   @    main map, the map image saved;
//   z Z  Zoom;
//   m M  Move, the map image saved when the map moved;
// after each of these the menu line is shown again with the key's word
// highlighted. Every other key is only returned.
KeyCode placementStep(Program& program, std::string_view menuLine);

}  // namespace tolvane
