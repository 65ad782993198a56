#include "pc/page_files.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "pc/file_beside.h"

namespace pc {

namespace {

// The row filter every row takes: none. Ink is sparse dots on white, so
// the rows themselves deflate well, and plain rows deflate fastest.
constexpr uint8_t kRowFilter = 0;

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A PNG chunk: length, type, data, CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    putBigEndian(out, uint32_t(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + typeAt, uInt(out.size() - typeAt));
    putBigEndian(out, uint32_t(crc));
}

bool writeWhole(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    return writeBeside(file, [&](std::FILE* f) {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    });
}

// A length in points as the PDF writes it: whole, or with the decimals it needs.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// The page of `ink` as grey rows, deflated once.
DeflatedPage deflatePage(const std::vector<uint8_t>& ink, int width, int height) {
    DeflatedPage page{width, height, {}};
    z_stream z{};
    // The fastest level: a page of dots takes a few times its deflated
    // size at the default level, in a fraction of the time.
    deflateInit(&z, Z_BEST_SPEED);
    std::vector<uint8_t> row(size_t(width) + 1);
    row[0] = kRowFilter;
    page.data.resize(deflateBound(&z, uLong(row.size()) * uLong(height)));
    z.next_out = page.data.data();
    z.avail_out = uInt(page.data.size());
    for (int y = 0; y < height; ++y) {
        if (ink.empty()) {
            std::fill(row.begin() + 1, row.end(), 255);
        } else {
            const uint8_t* from = &ink[size_t(y) * size_t(width)];
            for (int x = 0; x < width; ++x) row[size_t(x) + 1] = uint8_t(255 - from[x]);
        }
        z.next_in = row.data();
        z.avail_in = uInt(row.size());
        deflate(&z, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
    }
    page.data.resize(z.total_out);
    deflateEnd(&z);
    return page;
}

// The page as a PNG of 8-bit grey: its deflated rows as they are.
bool writeGreyPng(const std::filesystem::path& file, const DeflatedPage& page) {
    static constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> bytes(kSignature.begin(), kSignature.end());
    std::vector<uint8_t> header;
    putBigEndian(header, uint32_t(page.width));
    putBigEndian(header, uint32_t(page.height));
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, deflate, adaptive filters, not interlaced
    putChunk(bytes, "IHDR", header.data(), header.size());
    putChunk(bytes, "IDAT", page.data.data(), page.data.size());
    putChunk(bytes, "IEND", nullptr, 0);
    return writeWhole(file, bytes);
}

// The pages, each page's deflated rows the image filling its PDF page.
bool writePdf(const std::filesystem::path& file, const std::vector<DeflatedPage>& pages, double widthPoints,
              double heightPoints) {
    std::vector<uint8_t> out;
    auto put = [&](const std::string& text) { out.insert(out.end(), text.begin(), text.end()); };
    // The byte offset of each object, object 1 first: 1 and 2 (the page
    // tree and the catalog) come last in the file.
    std::vector<size_t> offsets = {0, 0};
    auto beginObject = [&](size_t number) {
        if (offsets.size() < number) offsets.resize(number);
        offsets[number - 1] = out.size();
        put(std::to_string(number) + " 0 obj\n");
    };
    const std::string width = number(widthPoints), height = number(heightPoints);
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    std::string kids;
    for (size_t i = 0; i < pages.size(); ++i) {
        const DeflatedPage& page = pages[i];
        const size_t image = 3 + 3 * i, contents = image + 1, pageObject = image + 2;
        const std::string columns = std::to_string(page.width);
        beginObject(image);
        put("<< /Type /XObject /Subtype /Image /Width " + columns + " /Height " + std::to_string(page.height) +
            " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 15 "
            "/Colors 1 /BitsPerComponent 8 /Columns " +
            columns + " >> /Length " + std::to_string(page.data.size()) + " >>\nstream\n");
        out.insert(out.end(), page.data.begin(), page.data.end());
        put("\nendstream\nendobj\n");
        const std::string draw = "q " + width + " 0 0 " + height + " 0 0 cm /Page Do Q";
        beginObject(contents);
        put("<< /Length " + std::to_string(draw.size()) + " >>\nstream\n" + draw + "\nendstream\nendobj\n");
        beginObject(pageObject);
        put("<< /Type /Page /Parent 1 0 R /MediaBox [0 0 " + width + " " + height +
            "] /Resources << /XObject << /Page " + std::to_string(image) + " 0 R >> >> /Contents " +
            std::to_string(contents) + " 0 R >>\nendobj\n");
        kids += " " + std::to_string(pageObject) + " 0 R";
    }
    beginObject(1);
    put("<< /Type /Pages /Kids [" + kids + " ] /Count " + std::to_string(pages.size()) + " >>\nendobj\n");
    beginObject(2);
    put("<< /Type /Catalog /Pages 1 0 R >>\nendobj\n");
    const size_t xref = out.size();
    put("xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n");
    for (const size_t at : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
        put(entry);
    }
    put("trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 2 0 R >>\nstartxref\n" +
        std::to_string(xref) + "\n%%EOF\n");
    return writeWhole(file, out);
}

}  // namespace

bool PageFiles::writePage(const std::filesystem::path& file, const std::vector<uint8_t>& ink, int width, int height) {
    DeflatedPage page = deflatePage(ink, width, height);
    if (!writeGreyPng(file, page)) return false;
    deflated_.push_back(std::move(page));
    return true;
}

void PageFiles::bindPdf(const std::filesystem::path& file, double widthPoints, double heightPoints) const {
    if (!deflated_.empty()) (void)writePdf(file, deflated_, widthPoints, heightPoints);
}

}  // namespace pc
