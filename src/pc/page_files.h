// The files of the printed pages: each page's picture deflated once, as the
// grey rows a PNG holds (each row led by its filter byte), and that one
// stream written both as the page's PNG file and, unchanged, as the page's
// image in the PDF that binds the pages (a PDF reader undoes the same row
// filters). Files are written beside their final names and renamed into
// place.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace pc {

// A page's picture as a zlib stream of its grey rows.
struct DeflatedPage {
    int width = 0, height = 0;
    std::vector<uint8_t> data;
};

// The printed pages' files as the paper comes out: each page's PNG, and at
// the end the PDF of them all.
class PageFiles {
public:
    // The page of `ink` (darkness per pixel, 0 blank .. 255 full; empty: a
    // blank page), white where there is no ink, as the PNG `file`.
    [[nodiscard]] bool writePage(const std::filesystem::path& file, const std::vector<uint8_t>& ink, int width,
                                 int height);
    // Every page written so far, one PDF page each of the given size in
    // points, its picture filling it. The web edition binds no PDF: its
    // pages are the page pictures alone (written by the page's own PNG
    // encoder, page_files_page.cpp).
    void bindPdf(const std::filesystem::path& file, double widthPoints, double heightPoints) const;

private:
    std::vector<DeflatedPage> deflated_;  // the desktop's pages, for the PDF
};

}  // namespace pc
