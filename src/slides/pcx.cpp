#include "slides/pcx.h"

#include <algorithm>

#include "pc/video.h"
#include "slides/ega_palette.h"

namespace slides {

namespace {

// Header layout of a PCX file (128 bytes, little-endian fields).
constexpr size_t kHeaderSize = 128;
constexpr uint8_t kPcxMark = 0x0A;
constexpr size_t kVersion = 1, kEncoding = 2, kBitsPerPixel = 3;
constexpr size_t kXMin = 4, kYMin = 6, kXMax = 8, kYMax = 10;
constexpr size_t kPalette = 16, kPlanes = 65, kBytesPerLine = 66;
constexpr uint8_t kRunLengthEncoded = 1;
constexpr uint8_t kVersionWithoutPalette = 3;
// A byte with both top bits set counts the repetitions (low six bits) of
// the byte after it, so one pair gives at most 63 bytes.
constexpr uint8_t kRunMark = 0xC0;
constexpr uint8_t kRunCount = 0x3F;

uint16_t word(std::span<const uint8_t> data, size_t at) {
    return static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
}

// Extent of the picture on one axis from its signed 16-bit window.
int extent(std::span<const uint8_t> data, size_t minAt, size_t maxAt) {
    const int low = static_cast<int16_t>(word(data, minAt));
    const int high = static_cast<int16_t>(word(data, maxAt));
    return high - low + 1;
}

bool acceptedForm(int bits, int planes) {
    if (bits == 1) return planes >= 1 && planes <= 4;
    return planes == 1 && (bits == 2 || bits == 4);
}

}  // namespace

std::optional<PcxImage> decodePcx(std::span<const uint8_t> file) {
    if (file.size() < kHeaderSize || file[0] != kPcxMark || file[kEncoding] != kRunLengthEncoded) return std::nullopt;
    const int bits = file[kBitsPerPixel];
    const int planes = file[kPlanes];
    if (!acceptedForm(bits, planes)) return std::nullopt;
    PcxImage image;
    image.width = extent(file, kXMin, kXMax);
    image.height = extent(file, kYMin, kYMax);
    const size_t bytesPerLine = word(file, kBytesPerLine);
    if (image.width < 1 || image.height < 1) return std::nullopt;
    if (bytesPerLine * 8 < static_cast<size_t>(image.width) * bits) return std::nullopt;

    // Unpack the run-length stream: all plane lines of all picture lines,
    // one after another. A run may carry on from one line into the next.
    const std::span<const uint8_t> data = file.subspan(kHeaderSize);
    const size_t lineBytes = bytesPerLine * planes;
    const size_t total = lineBytes * image.height;
    if (total > data.size() * kRunCount) return std::nullopt;  // cannot be there
    std::vector<uint8_t> raw;
    raw.reserve(total);
    size_t in = 0;
    while (raw.size() < total) {
        if (in >= data.size()) return std::nullopt;
        uint8_t value = data[in++];
        size_t count = 1;
        if ((value & kRunMark) == kRunMark) {
            if (in >= data.size()) return std::nullopt;
            count = value & kRunCount;
            value = data[in++];
        }
        raw.insert(raw.end(), std::min(count, total - raw.size()), value);
    }

    const int mask = (1 << bits) - 1;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* out = &image.pixels[static_cast<size_t>(y) * image.width];
        for (int p = 0; p < planes; ++p) {
            const uint8_t* line = &raw[y * lineBytes + p * bytesPerLine];
            for (int x = 0; x < image.width; ++x) {
                const int bit = x * bits;
                const int value = (line[bit / 8] >> (8 - bits - bit % 8)) & mask;
                out[x] = static_cast<uint8_t>(out[x] | (value << (p * bits)));
            }
        }
    }

    image.hasPalette = file[kVersion] != kVersionWithoutPalette;
    for (size_t i = 0; i < image.palette.size(); ++i)
        image.palette[i] = {file[kPalette + 3 * i], file[kPalette + 3 * i + 1], file[kPalette + 3 * i + 2]};
    return image;
}

uint8_t egaPaletteValue(Rgb colour) {
    // Level 0..3 of a component: bit 1 is its 2/3 part, bit 0 its 1/3 part.
    auto level = [](uint8_t component) { return component >> 6; };
    const int r = level(colour.r), g = level(colour.g), b = level(colour.b);
    return static_cast<uint8_t>(((r >> 1) << 2) | ((g >> 1) << 1) | (b >> 1) | ((r & 1) << 5) | ((g & 1) << 4) |
                                ((b & 1) << 3));
}

void drawPcx(pc::Video& video, const PcxImage& image, int x, int y) {
    if (image.hasPalette)
        for (uint8_t i = 0; i < image.palette.size(); ++i)
            setPaletteRegister(video, i, egaPaletteValue(image.palette[i]));
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(image.width, video.width() - x);
    const int bottom = std::min(image.height, video.height() - y);
    for (int row = top; row < bottom; ++row)
        for (int col = left; col < right; ++col)
            video.writePixel(x + col, y + row, image.pixels[static_cast<size_t>(row) * image.width + col]);
}

}  // namespace slides
