/*
 * Turns a scanned page into a picture of a given size: it finds the inked area, turns it
 * clockwise, scales it to fit and centres it on black. Unreadable pages and pages without ink give
 * false, and nothing is written.
 */
#include "lib/paper_picture.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pc/machine.h"

namespace demodata {

bool paperPicture(const std::filesystem::path& page, const std::filesystem::path& out, int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, page.c_str())) return false;
    // Set after the begin call, which fills in the file's own format, and before PNG_IMAGE_SIZE,
    // which depends on it. Grey means one byte a pixel.
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) return false;
    const int pw = static_cast<int>(image.width), ph = static_cast<int>(image.height);

    // The inked part of the page, with a margin of paper round it.
    int left = pw, top = ph, right = -1, bottom = -1;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            if (grey[size_t(y) * pw + x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // right is still -1 when no pixel was darker than 128.
    if (right < 0) return false;
    const int margin = 40;
    left = std::max(0, left - margin);
    top = std::max(0, top - margin);
    right = std::min(pw - 1, right + margin);
    bottom = std::min(ph - 1, bottom + margin);

    // Turned clockwise: the picture's column c is page row bottom - c, its
    // row r the page column left + r.
    const int tw = bottom - top + 1, th = right - left + 1;
    // The larger ratio makes both sides fit: 1000 x 700 into 640 x 480 gives 1.5625, so 640 x 448
    // with 16 black rows above and below.
    const double scale = std::max(double(tw) / width, double(th) / height);
    const int sw = std::max(1, int(tw / scale)), sh = std::max(1, int(th / scale));
    const int ox = (width - sw) / 2, oy = (height - sh) / 2;
    std::vector<uint32_t> rgb(size_t(width) * height, 0);
    for (int r = 0; r < sh; ++r)
        for (int c = 0; c < sw; ++c) {
            // Each output pixel averages its block of page pixels. The block is at least one pixel
            // wide, so enlarging repeats pixels instead of averaging nothing.
            const int c0 = int(c * scale), c1 = std::max(c0 + 1, int((c + 1) * scale));
            const int r0 = int(r * scale), r1 = std::max(r0 + 1, int((r + 1) * scale));
            long sum = 0, count = 0;
            for (int rr = r0; rr < r1 && rr < th; ++rr)
                for (int cc = c0; cc < c1 && cc < tw; ++cc) {
                    sum += grey[size_t(bottom - cc) * pw + (left + rr)];
                    ++count;
                }
            const uint32_t v = count ? uint32_t(sum / count) : 255;
            rgb[size_t(oy + r) * width + ox + c] = v << 16 | v << 8 | v;
        }
    return pc::writePng(out, width, height, rgb);
}

}  // namespace demodata
