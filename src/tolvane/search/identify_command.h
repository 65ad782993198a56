// Identify: what lies under the map cursor, shown on the status line with
// its name written just above the cursor. The main command loop's `i` and
// the route's run it.
#pragma once

namespace tolvane {

struct Program;

// The place whose token is under the cursor: its menu line with a Text
// word (the place's text block) and its name label; 1 if one was shown.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int identify_place(Program& program);
// The street segment under the cursor: its approximate address and zip
// code, or its ends, type and name, with its name label; 1 if one was shown.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int identify_street(Program& program);
// The place, then the street; when neither is there, says so.
void identify(Program& program);

}  // namespace tolvane
