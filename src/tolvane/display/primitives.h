// Figures in screen pixels: lines (solid, fine, dotted, bands), rectangles,
// place tokens and text in the program's 8 x 8 fonts. Coordinates are on the
// logical grid unless a parameter says fine. A clip argument of 1 clips to
// MapArea; with 0 the caller guarantees the figure lies on the screen.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "display/screen.h"

namespace tolvane {

// Both ends included; the minor coordinate lags (0,0)-(3,1) stays on row 0.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour, int clip);
// CGA: the same line on the 640 x 200 grid (clip window right edge doubled).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_fine_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour, int clip);
// Every step-th pixel along the major axis, from the smaller end.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_dotted_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour, int step, int clip);
// A band of parallel lines, one per colour (2..5; one colour gives two lines
// of it), shifted across the major direction from the centre line.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_multi_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<const int> colours, int clip);
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_multi_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::initializer_list<int> colours,
                     int clip);

// Outline, not clipped: bottom, top, left, right.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_rect(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
// Limits x1, y1 from below and x2, y2 from above to MapArea, then draw_rect.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_rect_in_map(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
// Same limits; each side a band (colour, 0, colour).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_double_frame(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);

// Half-width of a place token of size 1..4.
int tokenHalfWidth(const Screen& s, int size);
// Place token (shape 0..6, any other value a plus) centred on (x, y).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_token(Screen& s, int16_t x, int16_t y, int shape, int size, int colour);

// One glyph with its top-left pixel at fine (x, y); a negative colour draws
// it in reverse video in -colour. Codes above 128 draw as blank.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_glyph(Screen& s, int code, int x, int y, int colour, bool turned);

// Draws (mode 1, in textColour) or measures (mode 0) text along a slope of
// `slope` pixel rows per character from logical (x, y); remembers the last
// text box. Returns the summed cell_occupancy in mode 0 (against the
// street-name colour nameColour), 0 in mode 1.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int draw_text_sloped(Screen& s, int16_t x, int16_t y, std::string_view text, double slope, int mode, int clip,
                     int nameColour = 0);
// Non-dark pixels of the 8 x 8 block at fine (x, y); on EGA 255 as soon as a
// pixel has the name colour.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int cell_occupancy(Screen& s, int x, int y, int nameColour);
// Restores the saved picture under the last sloped text (8 pixels around it).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void erase_last_text(Screen& s);

}  // namespace tolvane
