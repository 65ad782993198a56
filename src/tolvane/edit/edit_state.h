// The Edit command's part of the program state: the street ends that the
// last Select found in its box, which a node edit moves.
#pragma once
#include "edit/street_edit.h"

namespace tolvane {

struct EditState {
    SelectedEnds selectedEnds;
};

}  // namespace tolvane
