// PCX pictures in the 16-colour EGA forms: decoding a PCX file held in
// memory and drawing it on the 640x350 screen.
//
// Accepted forms (the ones a 16-colour screen can show): one bit per pixel
// in 1 to 4 planes, or 1, 2 or 4 bits per pixel in one plane; run-length
// encoded (encoding 1). A pixel's colour number is made from its bits in
// every plane, plane p giving bits p*bits .. p*bits+bits-1. Line widths need
// not be a multiple of 8: the bytes of a plane line beyond the picture's
// width are padding and ignored.
//
// The header palette (16 RGB triplets) is how the picture wants its colour
// numbers shown. Drawing maps it onto the EGA palette registers: each 8-bit
// component keeps its top two bits as one of the EGA's four levels (0, 1/3,
// 2/3, full), the 2/3 bit going to the primary bit (R, G, B = bits 2, 1, 0)
// and the 1/3 bit to the secondary bit (r, g, b = bits 5, 4, 3) of the
// 6-bit rgbRGB register value. Register i gets palette entry i, so colour
// number i shows as the picture meant. Version 3 files carry no palette;
// drawing one leaves the registers as they are.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pc {
class Video;
}

namespace slides {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct PcxImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // colour numbers 0..15, row by row
    std::array<Rgb, 16> palette{};
    bool hasPalette = true;  // false for version 3 files
};

// nullopt when the data is not a PCX file of an accepted form or ends
// before the last picture line.
[[nodiscard]] std::optional<PcxImage> decodePcx(std::span<const uint8_t> file);

// The 6-bit rgbRGB palette register value showing a header palette entry.
uint8_t egaPaletteValue(Rgb colour);

// Sets the palette registers from the header palette (when there is one)
// and draws the picture with its top-left corner at (x, y), cutting off
// what falls outside the screen.
void drawPcx(pc::Video& video, const PcxImage& image, int x, int y);

}  // namespace slides
