/*
 * Draws straight into video memory, choosing by adapter between the four EGA bit planes and the
 * two interleaved CGA banks, while most text goes through BIOS calls. Pixels, spans and
 * eight-pixel cells all come down to a byte offset and a bit mask. The text routines use the
 * columns, rows and fill attribute kept in Screen, so a mode has to be set before they run. The
 * map picture has to be saved before a restore can bring it back; on EGA the copy sits in page 1
 * of the same planes.
 */
#include "display/video_layer.h"

#include <algorithm>
#include <cstring>

#include "display/primitives.h"
#include "mapdata/int_math.h"

namespace tolvane {

namespace {

constexpr int kRowBytes = 80;
// The visible EGA picture takes 350 * 80 = 28000 bytes of each plane, so a copy starting at 32768
// does not overlap it.
constexpr int kEgaPage1 = 0x8000;
constexpr int kCgaOddBank = 0x2000;
constexpr int kEgaMapBytes = 26880;  // rows 0..335
constexpr int kCgaMapBytes = 7680;   // rows 0..191 (96 of each bank)
// The even rows fill bytes 0..7679 of the save buffer, so the odd rows can start at 8000 without
// touching them.
constexpr int kCgaSavedOddOffset = 8000;
// Enough for all 350 rows (28000 bytes), yet short of page 1, so clearing leaves the saved map
// intact.
constexpr int kEgaClearBytes = 32000;

// Entries 0 and 7 are exchanged; every other index maps to itself.
constexpr std::array<int, 16> kEgaColours = {7, 1, 2, 3, 4, 5, 6, 0, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::array<int, 16> kCgaColours = {1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 1, 3, 3};

int screenHeight(const Screen& s) { return s.ega() ? 350 : 200; }
int logicalWidth(const Screen& s) { return s.ega() ? 640 : 320; }
// Even rows lie in the first bank and odd rows in the second: row 5 starts at 8192 + 2 * 80 =
// 8352.
int cgaRowOffset(int y) { return (y & 1) * kCgaOddBank + (y >> 1) * kRowBytes; }
bool isTextMode(int mode) { return mode <= 3 || mode == 7; }

bool pixelOnScreen(const Screen& s, int x, int y) {
    return x >= 0 && x < logicalWidth(s) && y >= 0 && y < screenHeight(s);
}

// EGA write mode 2 with a bit mask: the masked pixels of the byte at
// `offset` in all four planes take the colour.
void egaWriteMasked(Screen& s, int offset, uint8_t mask, int colour) {
    for (int p = 0; p < 4; ++p) {
        uint8_t& b = s.video.planes[p][offset];
        // Each plane holds one bit of the colour. Colour 5 sets the masked bits in planes 0 and 2
        // and clears them in 1 and 3; bits outside the mask keep their value.
        b = ((colour >> p) & 1) ? (b | mask) : (b & ~mask);
    }
}

// Inverting flips plane 3 only: colour c becomes c ^ 8.
void egaInvertMasked(Screen& s, int offset, uint8_t mask) { s.video.planes[3][offset] ^= mask; }

void refreshTextState(Screen& s) {
    s.videoMode = s.video.mode();
    s.textColumns = s.video.columns();
    s.textRows = s.video.rows();
    s.displayPage = s.video.activePage();
    // In a graphics mode the BIOS takes the fill attribute as a pixel value, so 0 gives black
    // there, while text modes need 7 for grey on black.
    s.fillAttribute = isTextMode(s.videoMode) ? 7 : 0;
}

// The BIOS part of write_text, without the trace line.
void biosWrite(Screen& s, std::string_view text, int attribute) {
    pc::Video& v = s.video;
    for (char ch : text) {
        if (ch == '\n') {
            v.teletype('\r');
            v.teletype('\n');
            continue;
        }
        v.writeCharAttr(static_cast<uint8_t>(ch), static_cast<uint8_t>(attribute), 1);
        int row = v.cursorRow();
        // Writing a character with its attribute leaves the BIOS cursor where it was, so the next
        // position is worked out here. After column 79 of 80 it wraps to column 0 of the next row.
        int col = v.cursorCol() + 1;
        if (col >= s.textColumns) {
            col = 0;
            ++row;
        }
        // Past the last row the cursor stays on that row and the line feed scrolls the screen up
        // by one.
        if (row >= s.textRows) {
            v.setCursor(s.textRows - 1, 0);
            v.teletype('\r');
            v.teletype('\n');
        } else {
            v.setCursor(row, col);
        }
    }
}

}  // namespace

// The EGA bottom, 335, is the last row that save_map_image copies. restore_map_rect clamps to this
// area, so a larger bottom would need a larger saved picture too.
MapArea initialMapArea(AdapterKind adapter) {
    return adapter == AdapterKind::Ega ? MapArea{0, 0, 638, 335} : MapArea{0, 0, 318, 190};
}

void set_graphics_mode(Screen& s) {
    if (s.ega()) {
        s.colourTable = kEgaColours;
        s.video.setMode(pc::kModeEga640);
        // The palette changes have to follow setMode, because a BIOS mode set loads the default
        // palette again.
        set_palette_register(s, 8, 0x1E);
        set_palette_register(s, 5, 0x08);
        set_palette_register(s, 13, 0x38);
    } else {
        s.video.setMode(pc::kModeCga640);
        s.colourTable = kCgaColours;
    }
    s.mapArea = initialMapArea(s.adapter);
    refreshTextState(s);
}

void set_text_mode(Screen& s, int mode) {
    s.video.setMode(mode);
    refreshTextState(s);
}

void set_palette_register(Screen& s, int reg, int value) {
    // Reading 3DAh resets the flip-flop of the attribute controller, so the next write to 3C0h is
    // taken as a register index and the one after it as the value. The second reset and the write
    // of 20h give the palette back to the display; without them the screen stays blank.
    s.video.in(0x3DA);
    s.video.out(0x3C0, static_cast<uint8_t>(reg));
    s.video.out(0x3C0, static_cast<uint8_t>(value));
    s.video.in(0x3DA);
    s.video.out(0x3C0, 0x20);
}

void select_display_page(Screen& s, int page) {
    s.video.selectPage(page);
    s.displayPage = s.video.activePage();
}

void set_cursor_visible(Screen& s, bool on) {
    // Relies on the mode recorded by refreshTextState.
    if (!isTextMode(s.videoMode)) return;
    s.video.setCursorShape(!on ? 0x0F00 : s.videoMode == 7 ? 0x0C0D : 0x0607);
}

void plot_pixel(Screen& s, int x, int y, int colour) {
    if (!pixelOnScreen(s, x, y)) return;
    if (s.ega()) {
        // Pixel (13, 2) is in byte 2 * 80 + 1 = 161 with mask 80h >> 5 = 04h.
        const int offset = y * kRowBytes + x / 8;
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
        if (colour == XOR_COLOUR)
            egaInvertMasked(s, offset, mask);
        else
            egaWriteMasked(s, offset, mask, colour);
        return;
    }
    uint8_t& b = s.video.b800[cgaRowOffset(y) + x / 4];
    // Four two-bit pixels share a byte, the leftmost in the top bits: x = 13 is pixel 1 of byte 3,
    // so its shift is 4.
    const int shift = 6 - 2 * (x % 4);
    if (colour == XOR_COLOUR)
        b ^= static_cast<uint8_t>(3 << shift);
    else
        b = static_cast<uint8_t>((b & ~(3 << shift)) | ((colour & 3) << shift));
}

void plot_fine_pixel(Screen& s, int x, int y, int colour) {
    // The BIOS service lights the pixel for an odd colour; bit 7 (its own
    // exclusive-or flag) is never passed on.
    s.video.writePixel(x, y, static_cast<uint8_t>(colour & 1));
}

// The low three bits of x are ignored: the whole cell x / 8 is addressed. Zero bits in the pattern
// leave their pixels as they are.
void write_byte_pattern(Screen& s, int pattern, int x, int y, int colour, int page) {
    if (x < 0 || x >= 640 || y < 0 || y >= screenHeight(s)) return;
    const uint8_t bits = static_cast<uint8_t>(pattern);
    if (s.ega()) {
        const int offset = (page == 1 ? kEgaPage1 : 0) + y * kRowBytes + x / 8;
        egaWriteMasked(s, offset, bits, colour);
        return;
    }
    uint8_t& b = s.video.b800[cgaRowOffset(y) + x / 8];
    b = colour != 0 ? (b | bits) : (b & ~bits);
}

int read_byte_mask(Screen& s, int x, int y, int colour, int page) {
    // Off the screen every pixel counts as a match, because 255 has all eight bits set.
    if (x < 0 || x >= 640 || y < 0 || y >= screenHeight(s)) return 255;
    if (!s.ega()) return s.video.b800[cgaRowOffset(y) + x / 8];
    const int offset = (page == 1 ? kEgaPage1 : 0) + y * kRowBytes + x / 8;
    // Read mode 1: a bit is set where all four planes match the compare colour.
    const int compare = colour == -1 ? 0 : colour & 15;
    // Each plane removes the pixels that disagree with its bit of the compare colour. For colour
    // 5, planes 0 and 2 are used as stored and planes 1 and 3 inverted.
    uint8_t match = 0xFF;
    for (int p = 0; p < 4; ++p) {
        const uint8_t plane = s.video.planes[p][offset];
        match &= ((compare >> p) & 1) ? plane : static_cast<uint8_t>(~plane);
    }
    return colour == -1 ? static_cast<uint8_t>(~match) : match;
}

void draw_pattern(Screen& s, int pattern, int x, int y, int colour) {
    // floorDiv keeps k in 0..7 for negative x as well: x = -3 gives k = 5, the left cell at -8 is
    // refused and the right cell at 0 still shows the last five pixels.
    const int k = x - 8 * floorDiv(x, 8);
    if (k == 0) {
        write_byte_pattern(s, pattern, x, y, colour, 0);
        return;
    }
    const int bits = pattern & 0xFF;
    // For x = 13 and pattern FFh, the cell at 8 gets 07h and the cell at 16 gets F8h.
    write_byte_pattern(s, bits >> k, x - k, y, colour, 0);
    write_byte_pattern(s, (bits << (8 - k)) & 0xFF, x - k + 8, y, colour, 0);
}

int read_pattern(Screen& s, int x, int y, int colour) {
    const int k = x - 8 * floorDiv(x, 8);
    if (k == 0) return read_byte_mask(s, x, y, colour, 0);
    // The two cells form one 16-bit row of pixels, and the shift by 8 - k brings pixel x to bit 7.
    // A cell off the screen adds ones.
    const int joined = (read_byte_mask(s, x - k, y, colour, 0) << 8) | read_byte_mask(s, x - k + 8, y, colour, 0);
    return (joined >> (8 - k)) & 0xFF;
}

void fill_span(Screen& s, int x1, int x2, int y, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    // Pixels off the screen are not plotted one by one either.
    if (y < 0 || y >= screenHeight(s)) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, logicalWidth(s) - 1);
    if (x1 > x2) return;
    const int cell = s.ega() ? 8 : 4;
    // A span inside one cell has to be handled apart, as the edge loops below would run on to the
    // cell's borders and plot pixels outside it.
    if (x1 / cell == x2 / cell) {
        for (int x = x1; x <= x2; ++x) plot_pixel(s, x, y, colour);
        return;
    }
    // On EGA, 5..20 plots 5..7 and 20..16 singly and leaves cell 1 for the byte loop. Each pixel
    // is touched once, which matters for XOR_COLOUR, since a second inversion would undo the
    // first.
    for (; x1 % cell != 0; ++x1) plot_pixel(s, x1, y, colour);
    for (; (x2 + 1) % cell != 0; --x2) plot_pixel(s, x2, y, colour);
    const int firstCell = x1 / cell, endCell = (x2 + 1) / cell;
    if (s.ega()) {
        for (int c = firstCell; c < endCell; ++c) {
            const int offset = y * kRowBytes + c;
            if (colour == XOR_COLOUR)
                egaInvertMasked(s, offset, 0xFF);
            else
                egaWriteMasked(s, offset, 0xFF, colour);
        }
        return;
    }
    uint8_t* row = s.video.b800.data() + cgaRowOffset(y);
    // Multiplying by 55h repeats the two-bit value in all four pixels: 2 becomes AAh.
    const uint8_t fill = static_cast<uint8_t>((colour & 3) * 0x55);
    for (int c = firstCell; c < endCell; ++c) row[c] = colour == XOR_COLOUR ? static_cast<uint8_t>(~row[c]) : fill;
}

void clear_screen(Screen& s) {
    if (s.ega()) {
        for (auto& plane : s.video.planes) std::memset(plane.data(), 0, kEgaClearBytes);
        return;
    }
    // A scroll by zero lines makes the BIOS blank the whole window.
    s.video.scrollUp(0, 0, 0, 0, s.textRows - 1, s.textColumns - 1);
}

void save_map_image(Screen& s) {
    if (s.ega()) {
        for (auto& plane : s.video.planes) std::memcpy(plane.data() + kEgaPage1, plane.data(), kEgaMapBytes);
        return;
    }
    std::memcpy(s.cgaSavedImage.data(), s.video.b800.data(), kCgaMapBytes);
    std::memcpy(s.cgaSavedImage.data() + kCgaSavedOddOffset, s.video.b800.data() + kCgaOddBank, kCgaMapBytes);
}

void restore_map_image(Screen& s) {
    if (s.ega()) {
        for (auto& plane : s.video.planes) std::memcpy(plane.data(), plane.data() + kEgaPage1, kEgaMapBytes);
        return;
    }
    std::memcpy(s.video.b800.data(), s.cgaSavedImage.data(), kCgaMapBytes);
    std::memcpy(s.video.b800.data() + kCgaOddBank, s.cgaSavedImage.data() + kCgaSavedOddOffset, kCgaMapBytes);
}

void restore_map_rect(Screen& s, int x1, int y1, int x2, int y2) {
    if (!s.ega()) {
        restore_map_image(s);
        return;
    }
    const MapArea& a = s.mapArea;
    // The right end is exclusive and rounded out to whole cells: x1 = 10 and x2 = 20 give e = 28,
    // so cells 1 and 2, pixels 8..23, are copied.
    int e = x2 + 8;
    x1 = std::clamp(x1, 0, a.right + 8);
    e = std::clamp(e, 0, a.right + 8);
    y1 = std::clamp(y1, 0, a.bottom);
    y2 = std::clamp(y2, 0, a.bottom);
    const int firstCell = x1 / 8, endCell = std::min(e / 8, kRowBytes);
    if (firstCell >= endCell) return;
    for (int y = y1; y <= y2; ++y) {
        const int offset = y * kRowBytes + firstCell;
        for (auto& plane : s.video.planes)
            std::memcpy(plane.data() + offset, plane.data() + kEgaPage1 + offset, endCell - firstCell);
    }
}

PixelPos text_cell_to_pixel(const Screen& s, int row, int column) {
    // A CGA character is eight fine pixels wide, which is four on the logical grid. Row 2, column
    // 10 is (80, 28) on EGA and (40, 16) on CGA.
    return s.ega() ? PixelPos{8 * column, 14 * row} : PixelPos{4 * column, 8 * row};
}

void set_text_cursor(Screen& s, int row, int column) { s.video.setCursor(row, column); }

TextCursor get_text_cursor(const Screen& s) { return {s.video.cursorRow(), s.video.cursorCol()}; }

void clear_text_window(Screen& s, int top, int left, int bottom, int right) {
    s.video.scrollUp(0, static_cast<uint8_t>(s.fillAttribute), top, left, bottom, right);
}

void scrollTextWindow(Screen& s, int lines, int top, int left, int bottom, int right) {
    // Zero has to return here, because the BIOS would take it as an order to blank the window.
    if (lines == 0) return;
    const auto fill = static_cast<uint8_t>(s.fillAttribute);
    if (lines > 0)
        s.video.scrollUp(lines, fill, top, left, bottom, right);
    else
        s.video.scrollDown(-lines, fill, top, left, bottom, right);
}

void write_text(Screen& s, std::string_view text, int attribute) {
    // The trace needs the starting position, so it comes before biosWrite moves the cursor.
    s.machine.traceText(s.video.cursorRow(), s.video.cursorCol(), text);
    biosWrite(s, text, attribute);
}

void write_text_attr(Screen& s, std::string_view text, int attribute) {
    const int row = s.video.cursorRow(), col = s.video.cursorCol();
    s.machine.traceText(row, col, text);
    const int length = static_cast<int>(text.size());
    if (s.ega()) {
        if (attribute == 1) attribute = s.colourTable[14];
        // With the EGA table this is 8 * 16 + 4 = 132, which falls through to the coloured
        // background below.
        if (attribute == -1) attribute = s.colourTable[8] * 16 + s.colourTable[4];
        if (attribute >= 0 && attribute <= 15) {
            biosWrite(s, text, attribute);
            return;
        }
        const int a = attribute & 0xFF;
        const PixelPos p = text_cell_to_pixel(s, row, col);
        if (length > 0)
            for (int r = 0; r < 14; ++r) fill_span(s, p.x, p.x + 8 * length - 1, p.y + r, a / 16);
        // Bit 7 combines the glyph with the background just filled, so the strokes show the
        // exclusive-or of both colours: 8 and 4 give 12.
        biosWrite(s, text, (a % 16) + 0x80);
        return;
    }
    if (attribute >= 0 && attribute <= 15) {
        biosWrite(s, text, 15);
        return;
    }
    // Reverse video: dark cells, then the program's own glyphs with their
    // background lit and their strokes dark.
    const int y = 8 * row;
    if (length > 0)
        for (int r = 0; r < 8; ++r) fill_span(s, 4 * col, 4 * (col + length) - 1, y + r, 0);
    // textColour is shared state, borrowed for these glyphs and put back so that later text keeps
    // its colour.
    const int savedColour = s.textColour;
    s.textColour = -1;
    for (int i = 0; i < length; ++i)
        draw_glyph(s, static_cast<uint8_t>(text[i]), 8 * (col + i), y, s.textColour, false);
    s.textColour = savedColour;
    s.video.setCursor(row, col + length);
}

}  // namespace tolvane
