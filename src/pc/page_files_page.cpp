// The printed pages' files in the web edition: each page through the page's
// own PNG encoder, the same pixels as the desktop's grey PNG; no PDF.
#include "pc/machine.h"
#include "pc/page_files.h"

namespace pc {

bool PageFiles::writePage(const std::filesystem::path& file, const std::vector<uint8_t>& ink, int width, int height) {
    std::vector<uint32_t> rgb(size_t(width) * size_t(height), 0xFFFFFF);
    if (!ink.empty())
        for (size_t i = 0; i < rgb.size(); ++i) {
            const uint32_t v = 255u - ink[i];
            rgb[i] = (v << 16) | (v << 8) | v;
        }
    return writePng(file, width, height, rgb);
}

void PageFiles::bindPdf(const std::filesystem::path&, double, double) const {}

}  // namespace pc
