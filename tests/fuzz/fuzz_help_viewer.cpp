// Any bytes as a help file shown by the help viewer, page after page.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "ui/help_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzProgram fuzz("fuzz-help");
    fuzz.freshStart();
    fuzz.writeFile("FUZZ.HLP", data, size);
    tolvane::showHelpFile(fuzz.program(), "fuzz.hlp");
    return 0;
}
