// Any bytes as the slide show's picture library: each slide's picture and
// the background looked up and drawn by the picture display, at positions
// taken from the input's first bytes (on and off the screen).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "pc/video.h"
#include "slides/picture_display.h"
#include "slides/picture_library.h"
#include "slides/slide_show.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld world("fuzz-library");
    static pc::Video video;
    static const bool egaReady = (video.setMode(0x10), true);
    (void)egaReady;
    int16_t x = 0, y = 0;
    if (size >= 4) {
        x = static_cast<int16_t>(data[0] | data[1] << 8);
        y = static_cast<int16_t>(data[2] | data[3] << 8);
    }
    world.writeFile(slides::kLibraryName, data, size);
    slides::PictureDisplay display;
    display.setDisplayType(slides::kDisplayEga640x350x16);
    for (const std::string name : {"demo00.pcx", "demo01.pcx", "demo06.pcx"}) {
        const auto member = slides::readLibraryMember(world.dos, slides::kLibraryName, name);
        const slides::PictureResult shown = display.show(world.dos, video, slides::kLibraryName, name, x, y, 0);
        if (!member && shown != slides::kPictureNotInLibrary) std::abort();
        if (member && shown == slides::kPictureNotInLibrary) std::abort();
    }
    return 0;
}
