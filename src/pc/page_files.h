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

struct DeflatedPage {
    int width = 0, height = 0;
    std::vector<uint8_t> data;  // a zlib stream of the filtered rows
};

// The page of `ink` (darkness per pixel, 0 blank .. 255 full; empty: a
// blank page) as grey rows, white where there is no ink.
DeflatedPage deflatePage(const std::vector<uint8_t>& ink, int width, int height);

[[nodiscard]] bool writeGreyPng(const std::filesystem::path& file, const DeflatedPage& page);

// The pages, one PDF page each of the given size in points, each page's
// picture filling it.
[[nodiscard]] bool writePdf(const std::filesystem::path& file, const std::vector<DeflatedPage>& pages,
                            double widthPoints, double heightPoints);

}  // namespace pc
