/*
 * The message goes up first, so that shortWait holds it on the screen before returning.
 */
#include "ui/not_available_yet.h"

#include "input/input_events.h"
#include "ui/status_line.h"

namespace tolvane {

void notAvailableYet(Program& program) {
    highlightedStatusMessage(program, "Not available yet. <strike any key to continue>");
    shortWait(program);
}

}  // namespace tolvane
