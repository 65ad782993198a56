// A page the printer put on paper (a PNG of --printer-pages), made into a
// picture for the slide show: the printed part of the page, turned a
// quarter so that the map's title reads along its foot, shrunk to fit.
#pragma once
#include <filesystem>

namespace demodata {

// Reads PAGE, keeps the inked part with a margin, turns it clockwise and
// shrinks it (each picture pixel the average of its page pixels) to fit
// WIDTH x HEIGHT; writes OUT, WIDTH x HEIGHT, the paper centred on black.
[[nodiscard]] bool paperPicture(const std::filesystem::path& page, const std::filesystem::path& out, int width,
                                int height);

}  // namespace demodata
