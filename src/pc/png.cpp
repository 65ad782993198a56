// Frames as PNG files through libpng: indexed when the frame has at most 256
// colours (every frame of this machine does), RGB otherwise. The file is
// written beside its final name and renamed into place.
#include "pc/png.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "pc/file_beside.h"
#include "pc/machine.h"

namespace pc {

namespace {

// One picture as encode() needs it. The members are references to writePng's arguments and locals,
// so a Picture must not outlive that call.
struct Picture {
    int width, height;
    const std::vector<uint32_t>& rgb;
    const std::map<uint32_t, uint8_t>& index;  // colour -> palette entry
    const std::vector<png_color>& palette;     // empty: an RGB image
};

// libpng reports errors by longjmp: nothing here changes after the setjmp.
bool encode(png_structp png, png_infop info, std::FILE* f, const Picture& picture) {
    const bool indexed = !picture.palette.empty();
    // Allocated before the setjmp, so an error jump back to it skips no destructor and the buffer
    // is still freed on return.
    std::vector<png_byte> row(static_cast<size_t>(picture.width) * (indexed ? 1 : 3));
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, f);
    png_set_IHDR(png, info, picture.width, picture.height, 8, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* src = &picture.rgb[static_cast<size_t>(y) * picture.width];
        for (int x = 0; x < picture.width; ++x) {
            uint32_t c = src[x] & 0xFFFFFF;
            if (indexed) {
                // The lookup cannot miss: writePng entered every pixel's colour under the same
                // 24-bit mask before it filled the palette.
                row[x] = picture.index.find(c)->second;
            } else {
                row[x * 3] = static_cast<png_byte>(c >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(c >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(c);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint32_t>& rgb) {
    // Rejecting empty sizes also means an indexed picture has at least one colour, so an empty
    // palette can only mean RGB. The exact pixel count keeps encode's row pointers within rgb.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height) return false;
    std::map<uint32_t, uint8_t> index;
    for (uint32_t c : rgb) {
        // The 257th distinct colour already rules out a palette, so the scan of a colourful
        // picture ends there.
        if (index.size() > 256) break;
        index.emplace(c & 0xFFFFFF, 0);
    }
    std::vector<png_color> palette;
    if (index.size() <= 256) {
        // The map runs in ascending colour order, so the numbering doesn't depend on where colours
        // appear: with black and white alone, 0x000000 gets entry 0 and 0xFFFFFF entry 1. At most
        // 256 entries keep i within a byte.
        for (auto& [colour, i] : index) {
            i = static_cast<uint8_t>(palette.size());
            palette.push_back(png_color{static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                                        static_cast<png_byte>(colour)});
        }
    }

    return writeBeside(file, [&](std::FILE* f) {
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        const bool ok = png && info && encode(png, info, f, Picture{width, height, rgb, index, palette});
        // Reached after success and failure alike, because encode turns libpng's jump into a false
        // return. Either struct may be null here if its creation failed.
        png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
        return ok;
    });
}

std::optional<RgbPicture> readPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer from it; libpng then converts
    // palette or grey files to three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgb.reserve(bytes.size() / 3);
    // Stride 0 above leaves no padding between rows, so the triples run straight through: a 2x1
    // picture is 6 bytes, read at i = 0 and 3.
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        picture.rgb.push_back(uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
    return picture;
}

}  // namespace pc
