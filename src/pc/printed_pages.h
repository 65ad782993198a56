// What the printer puts on paper: a dot-matrix printer of nine pins on a
// wide carriage, fed continuous paper of 11-inch pages. It takes the bytes
// the printer receives (line feeds, carriage returns, form feeds, the line
// spacing and bit-image commands of the ESC family, text at 10 characters
// an inch in a printer font made from the PC's 8 x 8 font) and strikes each
// dot as a round ink dot on a page picture of 240 pixels an inch. A page is
// written as page-001.png, page-002.png ... when the head has left it, at a
// form feed and at finish(), which also binds all pages into printout.pdf.
// The same bytes always give the same pictures.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "pc/page_files.h"

namespace pc {

class PrintedPages {
public:
    static constexpr int kPixelsPerInch = 240;
    static constexpr int kPageWidthInches = 14;  // 15-inch fanfold without its tractor strips
    static constexpr int kPageHeightInches = 11;
    static constexpr int kWidth = kPixelsPerInch * kPageWidthInches;
    static constexpr int kHeight = kPixelsPerInch * kPageHeightInches;
    // Vertical positions in 1/216 inch (the finest line-spacing unit),
    // horizontal ones in 1/1440 inch (every graphics density and the
    // character pitch are whole numbers of it).
    static constexpr int kVerticalUnitsPerInch = 216;
    static constexpr int kHorizontalUnitsPerInch = 1440;
    static constexpr long kPageUnits = long{kVerticalUnitsPerInch} * kPageHeightInches;
    static constexpr int kLeftMargin = kPixelsPerInch / 5;                      // pixel of column 0
    static constexpr int kPrintableUnits = kHorizontalUnitsPerInch * 136 / 10;  // 13.6 inches: 136 columns

    explicit PrintedPages(std::filesystem::path dir) : dir_(std::move(dir)) {}
    ~PrintedPages() { finish(); }
    PrintedPages(const PrintedPages&) = delete;
    PrintedPages& operator=(const PrintedPages&) = delete;

    void receive(uint8_t byte);
    // Writes every page that has ink on it (the end of the run), then the
    // PDF of all pages.
    void finish();
    // The pages written so far, in order.
    const std::vector<std::filesystem::path>& written() const { return written_; }

private:
    struct Page {
        std::vector<uint8_t> ink;  // darkness per pixel, 0 blank .. 255 full
        bool used = false;
    };
    void strikeColumn(uint8_t pins);  // at the head, the top pin in bit 7
    void strikeDot(int x, long y);    // horizontal unit x, vertical unit y
    void lineFeed(long units);
    void formFeed();
    void writePagesBefore(long pageIndex);
    void writePage(long pageIndex, Page& page);
    void printCharacter(uint8_t ch);

    std::filesystem::path dir_;
    std::map<long, Page> pages_;  // by page index from the top of the paper
    std::vector<std::filesystem::path> written_;
    PageFiles files_;
    long headY_ = 0;         // vertical unit of the top pin from the top of the paper
    int headX_ = 0;          // horizontal unit from the left margin
    long lineSpacing_ = 36;  // 1/6 inch
    // The command being received: its bytes so far and how many it needs.
    std::vector<uint8_t> command_;
    long graphicsLeft_ = 0;   // bit-image columns still to come
    int graphicsStep_ = 0;    // horizontal units from one bit-image column to the next
    long firstOpenPage_ = 0;  // pages above it have been written
    int nextPageNumber_ = 1;
};

}  // namespace pc
