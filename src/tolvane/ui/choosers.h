// The two small choosers that other commands call: a colour of the
// adapter, and the shape, size and colour of the place tokens.
#pragma once

namespace tolvane {

struct Program;

// The colour chooser. CGA has no choice: the answer is always 1. On EGA the
// " --- Color Select ---" list: "1" to "6" and "8" to "F" (letters in
// either case) give ColourTable[n] for that hexadecimal digit, "7" gives
// ColourTable[0] (white), so every answer is the number written in front of
// its item. ESC gives `current` back: the caller keeps the colour it had.
int chooseColour(Program& program, int current);

// The token chooser, working on the place token settings: the shape from
// the "Token Select:" menu line (box, triangle and inverted triangle each
// solid or not, or the plus sign), the size from "Token Size:", then the
// colour with chooseColour. false on ESC at the shape or the size question
// (a shape chosen before the ESC stays chosen); true once the colour has
// been asked for.
bool choosePlaceToken(Program& program);

}  // namespace tolvane
