// contact_sheet: snapshots of the map program (one image pixel a screen
// pixel: 640x350 EGA, 640x200 CGA) at the 4:3 shape of the screen, and one
// contact sheet of them all.
//
//   contact_sheet SHEET.png SNAP.png ...
//   contact_sheet --shape OUT.png SNAP.png
//
// Each SNAP.png gets a SNAP-4x3.png of 640x480 beside it, as the window
// shows it at scale 1; the sheet holds them at half size, two a row. With
// --shape only the one 4:3 picture is written, as OUT.png.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/png.h"

namespace {

constexpr int kThumbWidth = 320, kThumbHeight = 240, kGap = 8, kColumns = 2;

// Half size: each thumbnail pixel the mean of the 2 x 2 picture pixels.
void putThumbnail(std::vector<uint32_t>& sheet, int sheetWidth, int left, int top,
                  const std::vector<uint32_t>& picture) {
    for (int y = 0; y < kThumbHeight; ++y)
        for (int x = 0; x < kThumbWidth; ++x) {
            uint32_t r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint32_t c = picture[static_cast<size_t>(2 * y + dy) * 640 + 2 * x + dx];
                    r += c >> 16 & 0xFF;
                    g += c >> 8 & 0xFF;
                    b += c & 0xFF;
                }
            sheet[static_cast<size_t>(top + y) * sheetWidth + left + x] = (r / 4) << 16 | (g / 4) << 8 | b / 4;
        }
}

}  // namespace

// The snapshot's picture at 4:3, 640 x 480; nothing (with a message) when
// the file is no snapshot of the map program.
std::optional<std::vector<uint32_t>> shaped(const std::string& file) {
    const std::optional<pc::RgbPicture> snap = pc::readPng(file);
    if (!snap || snap->width != 640 || (snap->height != 350 && snap->height != 200)) {
        std::fprintf(stderr, "contact_sheet: %s is no snapshot of the map program\n", file.c_str());
        return std::nullopt;
    }
    return pc::fourByThree(snap->rgb, snap->height, 1);
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--shape") {
        const auto picture = shaped(argv[3]);
        return picture && pc::writePng(argv[2], 640, 480, *picture) ? 0 : 1;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: contact_sheet SHEET.png SNAP.png ...\n");
        return 2;
    }
    const int count = argc - 2;
    const int rows = (count + kColumns - 1) / kColumns;
    const int width = kColumns * kThumbWidth + (kColumns + 1) * kGap;
    const int height = rows * kThumbHeight + (rows + 1) * kGap;
    std::vector<uint32_t> sheet(static_cast<size_t>(width) * height, 0x303030);
    for (int i = 0; i < count; ++i) {
        const std::string file = argv[i + 2];
        const auto picture4x3 = shaped(file);
        if (!picture4x3) return 1;
        const std::vector<uint32_t>& picture = *picture4x3;
        const std::string out = file.substr(0, file.size() - 4) + "-4x3.png";
        if (!pc::writePng(out, 640, 480, picture)) {
            std::fprintf(stderr, "contact_sheet: cannot write %s\n", out.c_str());
            return 1;
        }
        putThumbnail(sheet, width, kGap + (i % kColumns) * (kThumbWidth + kGap),
                     kGap + (i / kColumns) * (kThumbHeight + kGap), picture);
    }
    if (!pc::writePng(argv[1], width, height, sheet)) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
