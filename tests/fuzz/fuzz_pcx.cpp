// Any bytes given to the PCX decoder: no crash, no overread, and a picture
// it accepts has one colour number per pixel, each below 16.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "slides/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto image = slides::decodePcx(std::span(data, size));
    if (image) {
        if (image->pixels.size() != static_cast<size_t>(image->width) * image->height) std::abort();
        for (uint8_t p : image->pixels)
            if (p >= 16) std::abort();
    }
    return 0;
}
