#include "pc/printed_pages.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <system_error>

#include "pc/bios_fonts.h"
#include "pc/page_files.h"

namespace pc {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr int kPinPitch = PrintedPages::kVerticalUnitsPerInch / 72;  // 1/72 inch between pins
constexpr int kCharacterPitch = PrintedPages::kHorizontalUnitsPerInch / 10;
constexpr int kCharacterDotStep = PrintedPages::kHorizontalUnitsPerInch / 120;

// The printer font: each glyph of the PC's 8 x 8 font as 8 columns of pins,
// the top pin in bit 7 (the glyph's top row).
const std::array<std::array<uint8_t, 8>, 256>& printerFont() {
    static const auto font = [] {
        std::array<std::array<uint8_t, 8>, 256> f{};
        for (int code = 0; code < 256; ++code)
            for (int row = 0; row < 8; ++row) {
                const uint8_t bits = kBiosFont8x8[size_t(code * 8 + row)];
                for (int col = 0; col < 8; ++col)
                    if (bits & (0x80 >> col)) f[size_t(code)][size_t(col)] |= uint8_t(0x80 >> row);
            }
        return f;
    }();
    return font;
}

// A round dot of radius 1.5 pixels (a pin of 0.32 mm) as ink per pixel, for each of the
// positions of its centre within a pixel: 6 horizontal (1/1440 inch is a
// sixth of a pixel) by 9 vertical (1/216 inch is 10/9 pixel). Coverage is
// counted on 12 x 12 samples a pixel in whole numbers of 1/648 pixel, so
// every machine makes the same dots.
constexpr int kStampSize = 6;  // pixels -2 .. +3 around the centre's pixel
constexpr int kStampOrigin = 2;
struct Stamp {
    std::array<uint8_t, kStampSize * kStampSize> ink{};
};
const std::array<Stamp, 6 * 9>& dotStamps() {
    static const auto stamps = [] {
        std::array<Stamp, 6 * 9> all{};
        constexpr long long kUnit = 648;    // sub-units a pixel
        constexpr long long kRadius = 972;  // 1.5 pixels
        for (int fx = 0; fx < 6; ++fx)
            for (int fy = 0; fy < 9; ++fy) {
                Stamp& stamp = all[size_t(fx * 9 + fy)];
                // The centre's offset from the middle of its pixel.
                const long long cx = kUnit / 2 + fx * (kUnit / 6), cy = kUnit / 2 + fy * (kUnit / 9);
                for (int py = 0; py < kStampSize; ++py)
                    for (int px = 0; px < kStampSize; ++px) {
                        int hits = 0;
                        for (int sy = 0; sy < 12; ++sy)
                            for (int sx = 0; sx < 12; ++sx) {
                                const long long x = (px - kStampOrigin) * kUnit + (2 * sx + 1) * 27 - cx;
                                const long long y = (py - kStampOrigin) * kUnit + (2 * sy + 1) * 27 - cy;
                                if (x * x + y * y <= kRadius * kRadius) ++hits;
                            }
                        stamp.ink[size_t(py * kStampSize + px)] = uint8_t(hits * 255 / 144);
                    }
            }
        return all;
    }();
    return stamps;
}

}  // namespace

void PrintedPages::receive(uint8_t byte) {
    if (graphicsLeft_ > 0) {
        strikeColumn(byte);
        headX_ += graphicsStep_;
        --graphicsLeft_;
        return;
    }
    if (!command_.empty()) {
        command_.push_back(byte);
        const uint8_t name = command_[1];
        const size_t n = command_.size();
        auto graphics = [&](int unitsPerColumn, size_t countAt) {
            if (n < countAt + 2) return false;
            graphicsStep_ = unitsPerColumn;
            graphicsLeft_ = long{command_[countAt]} + 256L * command_[countAt + 1];
            return true;
        };
        bool done = true;
        switch (name) {
            case '@': lineSpacing_ = 36; break;                                                 // reset
            case '0': lineSpacing_ = 27; break;                                                 // 1/8 inch
            case '1': lineSpacing_ = 7 * kPinPitch; break;                                      // 7/72 inch
            case '2': lineSpacing_ = 36; break;                                                 // 1/6 inch
            case 'A': done = n == 3 && ((lineSpacing_ = long{byte} * kPinPitch), true); break;  // n/72
            case '3': done = n == 3 && ((lineSpacing_ = byte), true); break;                    // n/216
            case 'K': done = graphics(24, 2); break;                                            // 60 dots an inch
            case 'L': done = graphics(12, 2); break;                                            // 120
            case 'Y': done = graphics(12, 2); break;                                            // 120, high speed
            case 'Z': done = graphics(6, 2); break;                                             // 240
            case '*': {
                static constexpr int kStep[8] = {24, 12, 12, 6, 18, 20, 16, 10};  // 60 120 120 240 80 72 90 144
                done = n >= 3 && graphics(kStep[command_[2] & 7], 3);
                break;
            }
            default: break;  // a command this printer does not know: its letter is swallowed
        }
        if (done) command_.clear();
        return;
    }
    switch (byte) {
        case kEsc: command_.push_back(byte); break;
        case '\r': headX_ = 0; break;
        case '\n': lineFeed(lineSpacing_); break;
        case 0x0C: formFeed(); break;
        case 0x08: headX_ = headX_ >= kCharacterPitch ? headX_ - kCharacterPitch : 0; break;
        case '\t': headX_ = (headX_ / (8 * kCharacterPitch) + 1) * 8 * kCharacterPitch; break;
        default:
            if (byte >= 0x20 && byte < 0x7F) printCharacter(byte);
            break;
    }
}

void PrintedPages::printCharacter(uint8_t ch) {
    if (headX_ + kCharacterPitch > kPrintableUnits) {  // the carriage is full: a new line
        headX_ = 0;
        lineFeed(lineSpacing_);
    }
    const int start = headX_;
    for (const uint8_t column : printerFont()[ch]) {
        strikeColumn(column);
        headX_ += kCharacterDotStep;
    }
    headX_ = start + kCharacterPitch;
}

void PrintedPages::strikeColumn(uint8_t pins) {
    if (headX_ >= kPrintableUnits) return;  // past the right end of the platen
    for (int pin = 0; pin < 8; ++pin)
        if (pins & (0x80 >> pin)) strikeDot(headX_, headY_ + pin * kPinPitch);
}

void PrintedPages::strikeDot(int x, long y) {
    const long px = kLeftMargin + x / 6;
    const long py = y * 10 / 9;  // 240 pixels / 216 units
    const Stamp& stamp = dotStamps()[size_t((x % 6) * 9 + (y * 10) % 9)];
    for (int sy = 0; sy < kStampSize; ++sy) {
        const long row = py + sy - kStampOrigin;
        if (row < 0 || row / kHeight < firstOpenPage_) continue;  // that sheet is out already
        Page& page = pages_[row / kHeight];
        if (page.ink.empty()) page.ink.assign(size_t(kWidth) * kHeight, 0);
        page.used = true;
        for (int sx = 0; sx < kStampSize; ++sx) {
            const long col = px + sx - kStampOrigin;
            const int add = stamp.ink[size_t(sy * kStampSize + sx)];
            if (col < 0 || col >= kWidth || add == 0) continue;
            uint8_t& ink = page.ink[size_t((row % kHeight) * kWidth + col)];
            ink = uint8_t(ink + add - ink * add / 255);  // overlapping dots darken, never past full
        }
    }
}

void PrintedPages::lineFeed(long units) {
    headY_ += units;
    // Dots reach at most 2 pixels above the top pin's centre: pages above that are done.
    writePagesBefore((headY_ * 10 / 9 - 3) / kHeight);
}

void PrintedPages::formFeed() {
    const long page = headY_ / kPageUnits;
    pages_[page].used = true;  // the sheet comes out, printed on or not
    headY_ = (page + 1) * kPageUnits;
    writePagesBefore(page + 1);
}

void PrintedPages::writePagesBefore(long pageIndex) {
    while (!pages_.empty() && pages_.begin()->first < pageIndex) {
        auto it = pages_.begin();
        writePage(it->first, it->second);
        pages_.erase(it);
    }
    firstOpenPage_ = std::max(firstOpenPage_, pageIndex);
}

void PrintedPages::writePage(long, Page& page) {
    if (!page.used) return;
    char name[32];
    std::snprintf(name, sizeof name, "page-%03d.png", nextPageNumber_++);
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const auto file = dir_ / name;
    if (files_.writePage(file, page.ink, kWidth, kHeight)) written_.push_back(file);
}

// Every page written so far, one PDF page each at its paper size (72
// points an inch): printout.pdf.
void PrintedPages::finish() {
    writePagesBefore(std::numeric_limits<long>::max());
    files_.bindPdf(dir_ / "printout.pdf", 72.0 * kPageWidthInches, 72.0 * kPageHeightInches);
}

}  // namespace pc
