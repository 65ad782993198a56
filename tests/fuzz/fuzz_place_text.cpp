// Any bytes as the place file in use: read, then every place's text shown
// the way place identify shows it, and an index past the places.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "mapdata/place_file.h"
#include "mapdata/place_text_ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzProgram fuzz("fuzz-place-text");
    fuzz.freshStart();
    tolvane::Program& program = fuzz.program();
    fuzz.writeFile("IN.PL", data, size);
    program.files.PlaceFileName = "IN.PL";
    tolvane::ScriptedDialogue ui;
    const int handle = fuzz.dos().open("IN.PL", pc::OpenMode::Read);
    if (handle < 0 || !tolvane::readPlaceFile(program.map, program.files, fuzz.dos(), handle, ui)) std::abort();
    // Enough places to meet every kind of block; the rest are alike.
    const int shown = std::min(program.map.placeCount, 64);
    for (int i = -1; i <= shown; ++i) tolvane::showPlaceText(program, i);
    return 0;
}
