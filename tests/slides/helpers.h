// Shared pieces of the slide show's tests: a fresh temporary directory,
// pictures of the tests' own written as PPM and turned into PCX by netpbm,
// and picture libraries assembled byte by byte.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "slides/pcx.h"
#include "support/temp_dir.h"

namespace slides_test {

namespace fs = std::filesystem;

// SetUp empties the directory again (tests that run several cases call it).
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override { tempDir.clear(); }
    tolvane::test::TempDir tempDir{"tolvane-slides"};
    fs::path dir = tempDir.path;
};

inline std::vector<uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Runs a shell command line; its exit status.
inline int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string shellQuoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The 16 colours of the standard EGA palette, exact EGA levels.
inline const std::vector<slides::Rgb>& egaColours() {
    static const std::vector<slides::Rgb> colours = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
    return colours;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<slides::Rgb> pixels;
};

// A picture in `colours` of the EGA colours, every colour used, in a
// pattern that differs from line to line and plane to plane.
inline Picture patterned(int width, int height, int colours) {
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = picture.pixels.size();
            const int k =
                i < static_cast<size_t>(colours) ? static_cast<int>(i) : (x * 7 + y * 3 + x * y / 5) % colours;
            picture.pixels.push_back(egaColours()[k]);
        }
    return picture;
}

inline Picture solid(int width, int height, slides::Rgb colour) {
    return {width, height, std::vector<slides::Rgb>(static_cast<size_t>(width) * height, colour)};
}

inline void writePpm(const fs::path& file, const Picture& picture) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    for (const slides::Rgb& p : picture.pixels)
        out.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
}

// The picture as a PCX file made by netpbm's ppmtopcx with `flags`.
inline std::vector<uint8_t> netpbmPcx(const fs::path& dir, const Picture& picture, const std::string& flags) {
    const fs::path ppm = dir / "picture.ppm", pcx = dir / "picture.pcx";
    writePpm(ppm, picture);
    EXPECT_EQ(run("ppmtopcx -quiet " + flags + " " + shellQuoted(ppm) + " > " + shellQuoted(pcx)), 0);
    return readBytes(pcx);
}

// A picture library: the 122-byte header, then for each member its 84-byte
// header (1, the 12-character name, its length) and its data. A member's
// length may be given larger than its data to make a cut-short library.
struct Member {
    std::string name12;  // exactly as stored, e.g. "DEMO00  .PCX"
    std::vector<uint8_t> data;
    int64_t claimedLength = -1;
};

inline std::vector<uint8_t> library(const std::vector<Member>& members, uint8_t mark = 'p') {
    std::vector<uint8_t> out(122, 0);
    out[0] = mark;
    for (const Member& m : members) {
        std::vector<uint8_t> header(84, 0);
        header[0] = 1;
        for (size_t i = 0; i < 12 && i < m.name12.size(); ++i) header[1 + i] = static_cast<uint8_t>(m.name12[i]);
        const uint32_t length =
            m.claimedLength >= 0 ? static_cast<uint32_t>(m.claimedLength) : static_cast<uint32_t>(m.data.size());
        for (int i = 0; i < 4; ++i) header[14 + i] = static_cast<uint8_t>(length >> (8 * i));
        out.insert(out.end(), header.begin(), header.end());
        out.insert(out.end(), m.data.begin(), m.data.end());
    }
    return out;
}

}  // namespace slides_test
