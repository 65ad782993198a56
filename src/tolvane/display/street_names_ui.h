// Street and place names written on the map after the redraw: each name
// tries a few positions near its street or token and is written only where
// the picture is nearly empty, so names neither hide the map nor each
// other. Steep streets get columns of characters. Both runs poll the real
// keyboard between items; ESC ends a run, other keys are dropped.
#pragma once
#include <cstdint>
#include <string_view>

namespace tolvane {

struct Program;

// Highest occupancy a name may cover and still be written.
inline constexpr int kCgaNameLimit = 25;
inline constexpr int kEgaNameLimit = 50;

// Names along the highways and side streets the last redraw drew.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void print_street_names(Program& p);
// Names beside the place tokens the last redraw drew (reverse video in the
// token colour); returns how many were written.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int print_place_names(Program& p);
// Writes the text at the better of two positions near screen point (x, y)
// and returns 1, or writes nothing and returns 0 when both are too crowded
// or off the map.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int place_name(Program& p, int16_t x, int16_t y, double t, std::string_view text);
// Pixel rows the segment climbs or falls per 8-pixel character step;
// 1000.9999999999999 for a vertical segment.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
double segment_slope(const Program& p, int index);

}  // namespace tolvane
