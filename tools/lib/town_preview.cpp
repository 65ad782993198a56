/*
 * Draws a window of the town into an RGB picture in memory, then writes that as a PNG through
 * libpng, row by row. Canvas drops each dot outside the picture, so streets and places that reach
 * past the window need no clipping first. A later dot overwrites an earlier one, which makes the
 * order of drawing the order of the layers: dotted lines, side streets, highways, places.
 */
#include "town_preview.h"

#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace demodata {

namespace {

struct Canvas {
    int w, h;
    std::vector<uint8_t> rgb;
    Canvas(int width, int height) : w(width), h(height), rgb(static_cast<size_t>(width * height * 3), 255) {}
    void dot(int x, int y, uint32_t colour) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
        p[0] = static_cast<uint8_t>(colour >> 16);
        p[1] = static_cast<uint8_t>(colour >> 8);
        p[2] = static_cast<uint8_t>(colour);
    }
    // Steps along the longer axis, so neighbouring dots lie at most a pixel apart and leave no
    // gap. The + 1 keeps n above zero for a line of no length. With dotted = 3, steps 0 to 2 are
    // drawn, 3 to 5 skipped, and so on.
    void line(double x0, double y0, double x1, double y1, uint32_t colour, int thick, int dotted) {
        const int n = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= n; ++i) {
            if (dotted && (i / dotted) % 2) continue;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * i / n));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * i / n));
            for (int dx = -(thick / 2); dx <= thick / 2; ++dx)
                for (int dy = -(thick / 2); dy <= thick / 2; ++dy) dot(x + dx, y + dy, colour);
        }
    }
};

}  // namespace

bool previewWindowUsable(const PreviewWindow& window) {
    // Widened before the subtraction, since the difference of two ints may not fit an int.
    const int64_t width = int64_t{window.x2} - window.x1, height = int64_t{window.y2} - window.y1;
    return width > 0 && height > 0 && height <= 16 * width;
}

bool writeTownPreview(const Town& town, const PreviewWindow& window, int widthPixels,
                      const std::filesystem::path& file) {
    if (!previewWindowUsable(window)) return false;
    const double scale = static_cast<double>(widthPixels) / (window.x2 - window.x1);
    // The height follows the window's shape: 24000 by 20000 units at 1600 pixels wide make 1333
    // rows.
    Canvas c(widthPixels, static_cast<int>((window.y2 - window.y1) * scale));
    auto sx = [&](double x) { return (x - window.x1) * scale; };
    auto sy = [&](double y) { return (y - window.y1) * scale; };
    const int thin = scale > 0.2 ? 2 : 1;
    for (int pass = 0; pass < 3; ++pass)
        for (const TownSegment& s : town.segments) {
            const int order = s.type == kDottedLine ? 0 : s.type == kSideStreet ? 1 : 2;
            if (order != pass) continue;
            if (s.type == kHighway)
                c.line(sx(s.xA), sy(s.yA), sx(s.xB), sy(s.yB), 0xC03020, thin + 1, 0);
            else if (s.type == kSideStreet)
                c.line(sx(s.xA), sy(s.yA), sx(s.xB), sy(s.yB), s.letterClass ? 0x606060 : 0x202020, thin, 0);
            else
                c.line(sx(s.xA), sy(s.yA), sx(s.xB), sy(s.yB), 0x2060D0, thin, 3);
        }
    for (const TownPlace& p : town.places) {
        const int x = static_cast<int>(sx(p.x)), y = static_cast<int>(sy(p.y));
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) c.dot(x + dx, y + dy, 0x10A040);
    }

    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to here, so one place frees its structs and closes
    // the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(c.w), static_cast<png_uint_32>(c.h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < c.h; ++y) png_write_row(png, &c.rgb[static_cast<size_t>(y * c.w * 3)]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a full disk may show first here.
    return std::fclose(f) == 0;
}

}  // namespace demodata
