// Pixel-exact comparison of a screen with a golden PNG in tests/golden/.
//
//   EXPECT_TRUE(golden::screenMatches(machine.video, "prim_tokens_ega"));
//
// On a mismatch (or a missing golden) the actual image and a difference
// image (mismatching pixels red, the rest dimmed) are written under the
// build tree, in golden-out/, and the message names them. With the
// environment variable TOLVANE_UPDATE_GOLDENS=1 the golden is (re)written
// in the source tree instead; look at it before committing it.
#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/video.h"

namespace golden {

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0x00RRGGBB, row by row
};

inline bool readPng(const std::filesystem::path& file, Image& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(static_cast<size_t>(out.width) * out.height);
    for (size_t i = 0; i < out.rgb.size(); ++i)
        out.rgb[i] = (uint32_t{bytes[3 * i]} << 16) | (uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
    return true;
}

inline std::filesystem::path goldenPath(const std::string& name) {
    return std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
}

inline testing::AssertionResult matches(const std::string& name, const Image& actual) {
    const auto golden = goldenPath(name);
    const char* update = std::getenv("TOLVANE_UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        if (!pc::writePng(golden, actual.width, actual.height, actual.rgb))
            return testing::AssertionFailure() << "could not write " << golden;
        return testing::AssertionSuccess() << "wrote " << golden;
    }
    Image expected;
    const bool haveGolden = readPng(golden, expected);
    const bool sameSize = haveGolden && expected.width == actual.width && expected.height == actual.height;
    long mismatches = 0;
    std::vector<uint32_t> diff(actual.rgb.size());
    for (size_t i = 0; i < actual.rgb.size(); ++i) {
        const bool same = sameSize && expected.rgb[i] == actual.rgb[i];
        if (!same) ++mismatches;
        diff[i] = same ? (actual.rgb[i] >> 2) & 0x3F3F3F : 0xFF0000;
    }
    if (haveGolden && sameSize && mismatches == 0) return testing::AssertionSuccess();

    const auto outDir = std::filesystem::path(TOLVANE_BINARY_DIR) / "golden-out";
    std::filesystem::create_directories(outDir);
    const auto actualFile = outDir / (name + ".actual.png");
    const auto diffFile = outDir / (name + ".diff.png");
    const bool keptPictures = pc::writePng(actualFile, actual.width, actual.height, actual.rgb) &&
                              pc::writePng(diffFile, actual.width, actual.height, diff);
    auto failure = testing::AssertionFailure();
    if (!keptPictures) failure << "(the actual and diff pictures could not be written to " << outDir << ") ";
    if (!haveGolden)
        failure << "no golden " << golden << " (TOLVANE_UPDATE_GOLDENS=1 writes it)";
    else if (!sameSize)
        failure << "golden " << golden << " is " << expected.width << "x" << expected.height << ", actual is "
                << actual.width << "x" << actual.height;
    else
        failure << mismatches << " pixels differ from " << golden;
    return failure << "; actual: " << actualFile << ", difference: " << diffFile;
}

// The displayed frame of the video memory, one image pixel a screen pixel.
inline Image frameOf(const pc::Video& video) {
    Image image;
    image.width = video.width();
    image.height = video.height();
    video.rgbFrame(image.rgb);
    return image;
}

inline testing::AssertionResult screenMatches(const pc::Video& video, const std::string& name) {
    return matches(name, frameOf(video));
}

}  // namespace golden
