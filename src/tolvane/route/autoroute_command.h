// The Autoroute of the Route command: its menu (Continue, Alter, View ...),
// the search-area menu in which the rectangle around the last node and the
// cursor is widened or narrowed and freeways only chosen, the run that
// extends the route along the quickest streets, and Alter, which takes a
// new destination from the kept search tree.
#pragma once

namespace tolvane {

struct Program;

// Entered with `a` from the Route command; returns to it.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void autoroute_menu(Program& program);
// 1 when Run was chosen (the rectangle saved as the search area), 0 on ESC.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int search_area_menu(Program& program);
// Extends the route from its last node to the cursor: 1 when extended or
// nothing was to be done, 0 when it failed or was stopped.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int autoroute_run(Program& program);
// Moves the destination of the last run to the cursor.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void autoroute_alter(Program& program);

}  // namespace tolvane
