// The only code that touches the screen: mode set-up, pixels, eight-pixel
// cells, horizontal spans, the saved map picture and BIOS text.
//
// x is on the logical grid (CGA 320 x 200, each pixel two screen pixels,
// values 0..3; EGA 640 x 350, colours 0..15) unless a parameter says fine
// (CGA 640 x 200, one bit a pixel; on EGA the same as logical). Positions
// outside the screen are never written.
#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include "display/screen.h"

namespace tolvane {

// Mode 6 or 10h for the adapter, ColourTable, the changed EGA palette
// registers, MapArea, and the text state read back from the BIOS.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void set_graphics_mode(Screen& s);
// BIOS mode (2 before a DOS shell and at exit), then the text state.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void set_text_mode(Screen& s, int mode);
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void set_palette_register(Screen& s, int reg, int value);
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void select_display_page(Screen& s, int page);
// Text modes only: cursor shape 0F00h (off), 0607h or 0C0Dh in mode 7 (on).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void set_cursor_visible(Screen& s, bool on);

// Sets logical pixel (x, y) to the colour, or inverts it for XOR_COLOUR.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void plot_pixel(Screen& s, int x, int y, int colour);
// CGA: one pixel of the 640 x 200 grid through the BIOS, lit for an odd colour.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void plot_fine_pixel(Screen& s, int x, int y, int colour);

// The eight-pixel cell holding fine x: pattern pixels get the colour (CGA:
// lit, or darkened for colour 0). page is 0 or 1 (EGA only).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void write_byte_pattern(Screen& s, int pattern, int x, int y, int colour, int page);
// EGA: 1 where the pixel has the colour (-1: is not colour 0); CGA: the cell
// as stored. 255 outside the screen.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int read_byte_mask(Screen& s, int x, int y, int colour, int page);
// As the two above on page 0 for the eight pixels x..x+7 at any fine x.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_pattern(Screen& s, int pattern, int x, int y, int colour);
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int read_pattern(Screen& s, int x, int y, int colour);

// Logical pixels x1..x2 of row y (either order, ends included).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void fill_span(Screen& s, int x1, int x2, int y, int colour);
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void clear_screen(Screen& s);

// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void save_map_image(Screen& s);
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void restore_map_image(Screen& s);
// EGA: the byte cells x1/8 .. (x2+8)/8 - 1 of rows y1..y2, limited to the
// map; CGA: the whole picture.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void restore_map_rect(Screen& s, int x1, int y1, int x2, int y2);

struct PixelPos {
    int x = 0, y = 0;
};
// Top-left drawing position (logical grid) of a text cell.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
PixelPos text_cell_to_pixel(const Screen& s, int row, int column);

// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void set_text_cursor(Screen& s, int row, int column);
struct TextCursor {
    int row = 0, column = 0;
};
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
TextCursor get_text_cursor(const Screen& s);
// Clears a rectangle of text cells with the fill attribute.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void clear_text_window(Screen& s, int top, int left, int bottom, int right);
// Moves the contents of a rectangle of text cells by `lines` rows, up for a
// positive count and down for a negative one; the rows left behind are
// filled with the fill attribute.
void scrollTextWindow(Screen& s, int lines, int top, int left, int bottom, int right);

// BIOS text at the cursor, one character at a time; "\n" is CR LF.
// Attribute bits 0..3 are the colour, bit 7 combines glyphs by exclusive-or.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void write_text(Screen& s, std::string_view text, int attribute);
// Menu and message text: 0..15 plain, 1 the menu colour, -1 highlighted,
// any other value background * 16 + colour (reverse video on CGA).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void write_text_attr(Screen& s, std::string_view text, int attribute);

}  // namespace tolvane
