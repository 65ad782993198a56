// Any bytes as the slide show's text pages: the whole show played on a
// headless PC with a picture library of tiny pictures, a key for every
// wait, to its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "pc/machine.h"
#include "slides/slide_show.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld world("fuzz-slide-text");
    static const bool libraryWritten = (world.writeTinyPictureLibrary(slides::kLibraryName), true);
    (void)libraryWritten;
    world.writeFile(slides::kTextFileName, data, size);
    pc::Options options;
    options.program = "slides";
    options.headless = true;
    options.fast = true;
    options.dir = world.dir;
    // A key a tick for every text page and picture; ESC once they are used.
    for (uint32_t tick = 1; tick <= 40; ++tick) options.keys.push_back({tick, 0x1C, 0x0D});
    pc::Machine machine(options);
    const int exitCode = slides::SlideShow(machine, false).run();
    if (exitCode != 0 && exitCode != 1) std::abort();
    return 0;
}
