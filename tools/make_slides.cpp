// Makes the slide show's picture library from PNG screens.
//
//   make_slides pcx IN.png OUT.pcx
//       one PNG as a 16-colour PCX file
//   make_slides pack LIBRARY NAME=PNG[@X,Y,W,H] ...
//       every PNG (cut to the rectangle when one is given) as a 16-colour
//       PCX member NAME of the picture library LIBRARY
//
// The pictures of one library share one palette, so a slide drawn over the
// background leaves the background's colours as they were. Colours are
// first brought to the nearest of the EGA's 64; a colour of the slide
// show's own palette keeps its colour number there, the others take the
// numbers the text pages do not use first. More than 16 colours in all:
// the extra ones are drawn in the nearest colour already chosen.
//
// PCX files are written in the 1 bit x 4 planes form, version 5 (header
// palette), run-length encoded line by line, lines padded to an even
// number of bytes.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/png.h"
#include "slides/pcx.h"
#include "slides/picture_library.h"

namespace {

namespace fs = std::filesystem;
using slides::Rgb;

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
};

// The slide show's palette after it set its three registers: the standard
// EGA palette with 1 = 08h, 8 = 1Eh and 10 = 2Eh (6-bit rgbRGB values).
constexpr std::array<uint8_t, 16> kShowPalette = {0x00, 0x08, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                  0x1E, 0x39, 0x2E, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
// The order in which colour numbers are given to colours the show's palette
// lacks: the text pages' colours (0 background, 7 standard output,
// 12 and 14 prompt and text, 15) come last.
constexpr std::array<int, 16> kFreeOrder = {9, 11, 13, 5, 3, 2, 6, 4, 10, 8, 1, 15, 7, 14, 12, 0};

Rgb rgbOfEga(uint8_t value) {
    const uint32_t rgb = pc::Video::rgbOfPaletteValue(value);
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

int distance(Rgb a, Rgb b) {
    auto d = [](int x, int y) { return (x - y) * (x - y); };
    return d(a.r, b.r) + d(a.g, b.g) + d(a.b, b.b);
}

// The nearest of the 64 EGA colours.
Rgb nearestEga(Rgb colour) {
    Rgb best = rgbOfEga(0);
    for (int value = 1; value < 64; ++value) {
        const Rgb candidate = rgbOfEga(static_cast<uint8_t>(value));
        if (distance(colour, candidate) < distance(colour, best)) best = candidate;
    }
    return best;
}

std::optional<Picture> readPng(const fs::path& file) {
    const std::optional<pc::RgbPicture> png = pc::readPng(file);
    if (!png) return std::nullopt;
    Picture picture{png->width, png->height, {}};
    for (const uint32_t c : png->rgb)
        picture.pixels.push_back(
            {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    return picture;
}

Picture cut(const Picture& picture, int x, int y, int width, int height) {
    x = std::clamp(x, 0, picture.width);
    y = std::clamp(y, 0, picture.height);
    width = std::clamp(width, 0, picture.width - x);
    height = std::clamp(height, 0, picture.height - y);
    Picture part{width, height, {}};
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            part.pixels.push_back(picture.pixels[static_cast<size_t>(y + row) * picture.width + x + col]);
    return part;
}

// One palette for all pictures (see the top of the file).
std::array<Rgb, 16> sharedPalette(const std::vector<Picture>& pictures) {
    std::array<Rgb, 16> palette{};
    std::array<bool, 16> taken{};
    for (int i = 0; i < 16; ++i) palette[i] = rgbOfEga(kShowPalette[i]);
    std::vector<Rgb> others;
    for (const Picture& picture : pictures)
        for (Rgb pixel : picture.pixels) {
            const Rgb colour = nearestEga(pixel);
            const auto at = std::find(palette.begin(), palette.end(), colour);
            if (at != palette.end())
                taken[at - palette.begin()] = true;
            else if (std::ranges::find(others, colour) == others.end())
                others.push_back(colour);
        }
    size_t next = 0;
    for (int index : kFreeOrder)
        if (!taken[index] && next < others.size()) palette[index] = others[next++];
    return palette;
}

uint8_t colourNumber(const std::array<Rgb, 16>& palette, Rgb pixel) {
    const Rgb colour = nearestEga(pixel);
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (distance(colour, palette[i]) < distance(colour, palette[best])) best = i;
    return static_cast<uint8_t>(best);
}

void put16(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void encodeRuns(std::vector<uint8_t>& out, const std::vector<uint8_t>& line) {
    for (size_t i = 0; i < line.size();) {
        size_t run = 1;
        while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
        if (run > 1 || (line[i] & 0xC0) == 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
        out.push_back(line[i]);
        i += run;
    }
}

std::vector<uint8_t> encodePcx(const Picture& picture, const std::array<Rgb, 16>& palette) {
    std::vector<uint8_t> out(128, 0);
    const int bytesPerLine = (picture.width + 15) / 16 * 2;
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 1;
    put16(out, 8, picture.width - 1);
    put16(out, 10, picture.height - 1);
    put16(out, 12, 640);
    put16(out, 14, 350);
    for (int i = 0; i < 16; ++i) {
        out[16 + 3 * i] = palette[i].r;
        out[17 + 3 * i] = palette[i].g;
        out[18 + 3 * i] = palette[i].b;
    }
    out[65] = 4;
    put16(out, 66, bytesPerLine);
    put16(out, 68, 1);
    std::vector<uint8_t> line(bytesPerLine);
    for (int y = 0; y < picture.height; ++y) {
        std::vector<uint8_t> numbers(picture.width);
        for (int x = 0; x < picture.width; ++x)
            numbers[x] = colourNumber(palette, picture.pixels[static_cast<size_t>(y) * picture.width + x]);
        for (int plane = 0; plane < 4; ++plane) {
            std::ranges::fill(line, 0);
            for (int x = 0; x < picture.width; ++x)
                if (numbers[x] >> plane & 1) line[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            encodeRuns(out, line);
        }
    }
    return out;
}

// Written beside the target and renamed into place.
bool writeFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    const fs::path beside = file.string() + ".new";
    {
        std::ofstream out(beside, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code error;
    fs::rename(beside, file, error);
    return !error;
}

std::vector<uint8_t> libraryOf(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members) {
    std::vector<uint8_t> out(slides::kLibraryHeaderSize, 0);
    out[0] = slides::kLibraryMark;
    for (const auto& [name, data] : members) {
        std::vector<uint8_t> header(slides::kMemberHeaderSize, 0);
        header[0] = slides::kMemberMark;
        const std::string member = slides::memberName(name);
        std::ranges::copy(member, header.begin() + slides::kMemberNameAt);
        const uint32_t length = static_cast<uint32_t>(data.size());
        for (int i = 0; i < 4; ++i) header[slides::kMemberLengthAt + i] = static_cast<uint8_t>(length >> (8 * i));
        out.insert(out.end(), header.begin(), header.end());
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

// --- Commands ---------------------------------------------------------------------

int usage() {
    std::fputs(
        "usage: make_slides pcx IN.png OUT.pcx\n"
        "       make_slides pack LIBRARY NAME=PNG[@X,Y,W,H] ...\n",
        stderr);
    return 2;
}

int pack(const fs::path& library, int count, char** entries) {
    std::vector<std::string> names;
    std::vector<Picture> pictures;
    for (int i = 0; i < count; ++i) {
        const std::string entry = entries[i];
        const size_t equals = entry.find('=');
        if (equals == std::string::npos) return usage();
        std::string file = entry.substr(equals + 1);
        std::optional<std::array<int, 4>> rectangle;
        if (const size_t at = file.rfind('@'); at != std::string::npos) {
            std::array<int, 4> r{};
            if (std::sscanf(file.c_str() + at + 1, "%d,%d,%d,%d", &r[0], &r[1], &r[2], &r[3]) != 4) return usage();
            rectangle = r;
            file.resize(at);
        }
        auto picture = readPng(file);
        if (!picture) {
            std::fprintf(stderr, "make_slides: cannot read %s\n", file.c_str());
            return 1;
        }
        if (rectangle) picture = cut(*picture, (*rectangle)[0], (*rectangle)[1], (*rectangle)[2], (*rectangle)[3]);
        names.push_back(entry.substr(0, equals));
        pictures.push_back(std::move(*picture));
    }
    const auto palette = sharedPalette(pictures);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> members;
    for (size_t i = 0; i < pictures.size(); ++i) members.emplace_back(names[i], encodePcx(pictures[i], palette));
    if (!writeFile(library, libraryOf(members))) {
        std::fprintf(stderr, "make_slides: cannot write %s\n", library.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "pcx" && argc == 4) {
        const auto picture = readPng(argv[2]);
        if (!picture) {
            std::fprintf(stderr, "make_slides: cannot read %s\n", argv[2]);
            return 1;
        }
        return writeFile(argv[3], encodePcx(*picture, sharedPalette({*picture}))) ? 0 : 1;
    }
    if (command == "pack" && argc >= 4) return pack(argv[2], argc - 3, argv + 3);
    return usage();
}
