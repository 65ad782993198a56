// Frames as PNG files in the web edition, through the page's own PNG
// encoder (a canvas's toDataURL): the same picture, pixel for pixel, as the
// native build writes with libpng. The file is written beside its final
// name and renamed into place.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "pc/file_beside.h"
#include "pc/machine.h"

namespace pc {

namespace {

// The PNG file's bytes of an RGBA picture, in memory taken with malloc (the
// caller frees it); their count in `size`.
// The JavaScript keeps its own layout.
// clang-format off
EM_JS(uint8_t*, encodePngOnPage, (const uint8_t* rgba, int width, int height, int* size), {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
    canvas.getContext("2d").putImageData(pixels, 0, 0);
    const text = atob(canvas.toDataURL("image/png").split(",")[1]);
    const bytes = _malloc(text.length);
    for (let i = 0; i < text.length; ++i) HEAPU8[bytes + i] = text.charCodeAt(i);
    HEAP32[size >> 2] = text.length;
    return bytes;
});
// clang-format on

}  // namespace

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint32_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height) return false;
    std::vector<uint8_t> rgba(rgb.size() * 4);
    for (size_t i = 0; i < rgb.size(); ++i) {
        rgba[i * 4] = static_cast<uint8_t>(rgb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(rgb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(rgb[i]);
        rgba[i * 4 + 3] = 255;
    }
    int size = 0;
    uint8_t* png = encodePngOnPage(rgba.data(), width, height, &size);
    const bool ok = writeBeside(file, [&](std::FILE* f) {
        return std::fwrite(png, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
    });
    std::free(png);
    return ok;
}

}  // namespace pc
