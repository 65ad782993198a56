// Labels: texts painted onto the map picture (a place's name, a street's
// name along the street, or a typed text). A label lives only in the saved
// map picture, until the next full redraw.
#pragma once
#include <string_view>

#include "input/key_codes.h"

namespace tolvane {

struct Program;

// The slope after a slope key: "u" tilts up (s - 0.5 - 1.1|s|), "d" down
// (s + 0.5 + 1.1|s|), "v" makes it vertical (-1000, unless |s| is already
// 999 or more), "h" horizontal; other keys leave it.
double slopeAfterKey(double slope, KeyCode key);

// The text floats at the map cursor with the slope in the colour while the
// cursor moves and the slope keys tilt it; "-set" changes its colour,
// "Erase" blackens the cells it covers and brings the streets back, "Save"
// fixes it into the saved map picture, ESC leaves the picture as it was.
void labelTool(Program& program, std::string_view text, double slope, int colour, std::string_view helpFile);

// The Set Color list: normal or reverse video, and a colour, for textColour.
void setColor(Program& program);

// The main command "l": the place under the cursor (its name, level), else
// the street drawn there (its name along its slope), as a label.
void labelCommand(Program& program);

// Insert's "Text": a text of at most 50 characters typed, then the label tool.
void insertText(Program& program);

}  // namespace tolvane
