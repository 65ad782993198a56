// The display adapter: BIOS video services over video memory laid out as
// the EGA lays it, and the picture made from that memory.
#include "pc/video.h"

#include <algorithm>
#include <cstring>

#include "pc/bios_fonts.h"

namespace pc {

namespace {

// Palette registers after a mode set: the EGA's standard 16 colours.
constexpr std::array<uint8_t, 16> kStandardPalette = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
};

// 640 pixels at eight to a byte. Text cells and graphics bytes both number 80 to a row, so a
// character column is also a byte column.
constexpr int kRowBytes = 80;
// A page of 350 lines takes 350 * 80 = 28000 bytes of each plane, so the second page can start at
// 32768 without touching the first.
constexpr uint32_t kEgaPageBytes = 0x8000;
constexpr uint32_t kTextPageBytes = 0x1000;  // 80x25x2 rounded up, as the BIOS pages it
constexpr uint32_t kCgaOddBank = 0x2000;

}  // namespace

// A refused mode returns before anything changes, so the previous mode, its picture and the cursor
// stay. An accepted one clears only the memory that mode displays; text and CGA graphics share
// b800, the EGA mode has its planes.
bool Video::setMode(int mode) {
    if (mode != kModeText80 && mode != kModeCga640 && mode != kModeEga640) return false;
    if (mode == kModeEga640 && !egaPresent) return false;
    mode_ = mode;
    if (mode == kModeText80) {
        // The whole array is blanked, so every text page starts empty and not just page 0.
        for (size_t i = 0; i < b800.size(); i += 2) {
            b800[i] = ' ';
            b800[i + 1] = 0x07;
        }
    } else if (mode == kModeCga640) {
        b800.fill(0);
    } else {
        for (auto& plane : planes) plane.fill(0);
    }
    palette = kStandardPalette;
    page_ = 0;
    curRow_ = curCol_ = 0;
    cursorShape_ = 0x0607;
    // The next write to port 3C0h must be taken as a register index, whatever half-finished pair
    // came before the mode set.
    acFlipFlopData_ = false;
    acIndex_ = 0;
    displayEnabled_ = true;
    return true;
}

// A page the current mode does not have is ignored and the old one stays. The address calculations
// rely on this, as they do not check page_ again.
void Video::selectPage(int page) {
    int pages = mode_ == kModeText80 ? 8 : mode_ == kModeEga640 ? 2 : 1;
    if (page >= 0 && page < pages) page_ = page;
}

// The limit is what a byte holds, not the screen, so the cursor can stand outside 25 x 80. Code
// that writes at the cursor has to check or clamp it first.
void Video::setCursor(int row, int col) {
    curRow_ = std::clamp(row, 0, 255);
    curCol_ = std::clamp(col, 0, 255);
}

void Video::setCursorShape(uint16_t shape) { cursorShape_ = shape; }

int Video::width() const { return 640; }

// Text mode is drawn with the 14-line font, so its 25 rows also make 350 lines.
int Video::height() const { return mode_ == kModeCga640 ? 200 : 350; }

int Video::cellHeight() const { return mode_ == kModeCga640 ? 8 : 14; }

uint32_t Video::egaPageOffset() const { return page_ == 1 ? kEgaPageBytes : 0; }

// `mask` picks pixels within one byte and bit p of the colour belongs to plane p. Colour 5 sets
// planes 0 and 2 and clears 1 and 3; with exclusive-or it flips 0 and 2 and leaves the others
// alone. The offset is not checked here.
void Video::setEgaPixel(uint32_t offset, uint8_t mask, uint8_t colour, bool exclusiveOr) {
    for (int p = 0; p < 4; ++p) {
        uint8_t& byte = planes[p][offset];
        bool bit = (colour >> p) & 1;
        if (exclusiveOr) {
            if (bit) byte ^= mask;
        } else if (bit) {
            byte |= mask;
        } else {
            byte &= static_cast<uint8_t>(~mask);
        }
    }
}

// Meant for a mask of one bit: with several, a plane counts as set when any of those pixels has
// its bit.
uint8_t Video::egaPixel(uint32_t offset, uint8_t mask) const {
    uint8_t colour = 0;
    for (int p = 0; p < 4; ++p)
        if (planes[p][offset] & mask) colour |= static_cast<uint8_t>(1 << p);
    return colour;
}

// Bit 7 of the colour asks for exclusive-or, so drawing the same pixel twice restores it. For x =
// 10, y = 3 in CGA mode the byte is 0x2000 + 80 + 1 and the mask 0x20. In text mode nothing is
// written.
void Video::writePixel(int x, int y, uint8_t colour) {
    if (x < 0 || x >= width() || y < 0 || y >= height()) return;
    bool exclusiveOr = colour & 0x80;
    uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
    if (mode_ == kModeCga640) {
        uint8_t& byte = b800[(y % 2) * kCgaOddBank + (y / 2) * kRowBytes + x / 8];
        if (exclusiveOr) {
            if (colour & 1) byte ^= mask;
        } else if (colour & 1) {
            byte |= mask;
        } else {
            byte &= static_cast<uint8_t>(~mask);
        }
    } else if (mode_ == kModeEga640) {
        setEgaPixel(egaPageOffset() + y * kRowBytes + x / 8, mask, colour & 15, exclusiveOr);
    }
}

uint8_t Video::readPixel(int x, int y) const {
    if (x < 0 || x >= width() || y < 0 || y >= height()) return 0;
    uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
    if (mode_ == kModeCga640) return (b800[(y % 2) * kCgaOddBank + (y / 2) * kRowBytes + x / 8] & mask) ? 1 : 0;
    if (mode_ == kModeEga640) return egaPixel(egaPageOffset() + y * kRowBytes + x / 8, mask);
    return 0;
}

// One character cell of a graphics mode: glyph rows drawn over the cell.
void Video::drawGlyph(int row, int col, uint8_t ch, uint8_t attr) {
    int h = cellHeight();
    // The cell height chooses the font, and a glyph is as many consecutive bytes as the cell has
    // lines, the top line first.
    const uint8_t* glyph = h == 8 ? &kBiosFont8x8[ch * 8] : &kBiosFont8x14[ch * 14];
    bool exclusiveOr = attr & 0x80;
    for (int r = 0; r < h; ++r) {
        int y = row * h + r;
        uint8_t bits = glyph[r];
        if (mode_ == kModeCga640) {
            uint8_t& byte = b800[(y % 2) * kCgaOddBank + (y / 2) * kRowBytes + col];
            // Only bit 0 of the attribute counts with two colours. An even attribute therefore
            // blanks the cell, or leaves it unchanged under exclusive-or.
            uint8_t lit = (attr & 1) ? bits : 0;
            byte = exclusiveOr ? static_cast<uint8_t>(byte ^ lit) : lit;
        } else {
            uint32_t offset = egaPageOffset() + y * kRowBytes + col;
            if (exclusiveOr) {
                // The glyph row itself is the mask, so only its lit pixels are flipped and the
                // background stays.
                setEgaPixel(offset, bits, attr & 15, true);
            } else {
                // The cell's byte of each plane is the glyph row or nothing.
                for (int p = 0; p < 4; ++p) planes[p][offset] = ((attr >> p) & 1) ? bits : 0;
            }
        }
    }
}

// No range check: callers keep row below 25 and col below 80. The last cell is at byte 3998 of its
// page.
uint8_t* Video::textCell(int row, int col) { return &b800[page_ * kTextPageBytes + (row * 80 + col) * 2]; }

void Video::writeCharAttr(uint8_t ch, uint8_t attr, int count) {
    // The characters follow one another along the rows and stop at the end
    // of the screen; the cursor stays where it is.
    if (curRow_ >= 25 || curCol_ >= 80) return;
    // Counting cells in one run makes the wrap to the next row fall out of the division. From row
    // 24, column 78 a count of 5 starts at cell 1998 and writes two characters.
    int cell = curRow_ * 80 + curCol_;
    for (int i = 0; i < count && cell < 80 * 25; ++i, ++cell) {
        int row = cell / 80, col = cell % 80;
        if (mode_ == kModeText80) {
            uint8_t* p = textCell(row, col);
            p[0] = ch;
            p[1] = attr;
        } else {
            drawGlyph(row, col, ch, attr);
        }
    }
}

void Video::writeChar(uint8_t ch) {
    if (curRow_ >= 25 || curCol_ >= 80) return;
    textCell(curRow_, curCol_)[0] = ch;
}

void Video::scrollUp(int lines, uint8_t attr, int top, int left, int bottom, int right) {
    scrollWindow(lines, false, attr, top, left, bottom, right);
}

void Video::scrollDown(int lines, uint8_t attr, int top, int left, int bottom, int right) {
    scrollWindow(lines, true, attr, top, left, bottom, right);
}

// Scrolling up moves each row's contents `lines` rows up and blanks the
// bottom rows; scrolling down moves them down and blanks the top rows.
void Video::scrollWindow(int lines, bool down, uint8_t attr, int top, int left, int bottom, int right) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, 24);
    right = std::min(right, 79);
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    // Zero lines, or more than the window holds, clears the window: every source row then falls
    // outside it.
    if (lines <= 0 || lines > height) lines = height;
    int width = right - left + 1;
    if (mode_ == kModeText80) {
        // Rows are taken from the edge the contents move towards, so each is read before it is
        // overwritten. Going the other way would repeat one row through the window.
        for (int i = 0; i <= bottom - top; ++i) {
            const int row = down ? bottom - i : top + i;
            const int from = down ? row - lines : row + lines;
            uint8_t* dst = textCell(row, left);
            if (from >= top && from <= bottom) {
                std::memmove(dst, textCell(from, left), static_cast<size_t>(width) * 2);
            } else {
                for (int c = 0; c < width; ++c) {
                    dst[c * 2] = ' ';
                    dst[c * 2 + 1] = attr;
                }
            }
        }
        return;
    }
    int h = cellHeight();
    const int firstY = top * h, lastY = (bottom + 1) * h - 1;
    // A width of 80 after clamping means left is 0, so the lines have no gaps between them. CGA
    // lines are interleaved and cannot take this path.
    if (mode_ != kModeCga640 && width == kRowBytes) {
        // Whole lines of the EGA page lie one after the other: each plane
        // moves in a few large pieces and blanks in one.
        const int shift = lines * h, kept = lastY - firstY + 1 - shift;
        const uint32_t base = egaPageOffset();
        const uint32_t first = base + firstY * kRowBytes, shifted = base + (firstY + shift) * kRowBytes;
        const uint32_t blank = down ? first : base + (firstY + kept) * kRowBytes;
        for (int p = 0; p < 4; ++p) {
            // Pieces of `shift` lines never overlap their copies; they are
            // taken in the order that reads every line before it is written.
            for (int done = 0; done < kept; done += shift) {
                const int n = std::min(shift, kept - done);
                const uint32_t at = static_cast<uint32_t>(down ? kept - done - n : done) * kRowBytes;
                std::memcpy(&planes[p][(down ? shifted : first) + at], &planes[p][(down ? first : shifted) + at],
                            static_cast<size_t>(n) * kRowBytes);
            }
            // In graphics modes the attribute is the fill colour of the blanked lines, one bit to
            // a plane.
            std::memset(&planes[p][blank], ((attr >> p) & 1) ? 0xFF : 0x00, static_cast<size_t>(shift) * kRowBytes);
        }
        return;
    }
    for (int i = 0; i <= lastY - firstY; ++i) {
        const int y = down ? lastY - i : firstY + i;
        const int from = down ? y - lines * h : y + lines * h;
        const bool keep = from >= firstY && from <= lastY;
        if (mode_ == kModeCga640) {
            // Each line's address is worked out on its own because neighbouring lines lie in
            // different banks.
            auto rowAt = [&](int yy) { return &b800[(yy % 2) * kCgaOddBank + (yy / 2) * kRowBytes + left]; };
            if (keep)
                std::memcpy(rowAt(y), rowAt(from), width);
            else
                std::memset(rowAt(y), (attr & 1) ? 0xFF : 0x00, width);
        } else {
            uint32_t dst = egaPageOffset() + y * kRowBytes + left;
            // Has a meaning only when `keep` holds; otherwise `from` lies outside the window and
            // this is not used.
            uint32_t src = egaPageOffset() + from * kRowBytes + left;
            for (int p = 0; p < 4; ++p) {
                if (keep)
                    std::memcpy(&planes[p][dst], &planes[p][src], width);
                else
                    std::memset(&planes[p][dst], ((attr >> p) & 1) ? 0xFF : 0x00, width);
            }
        }
    }
}

void Video::teletype(uint8_t ch, uint8_t colour) {
    switch (ch) {
        case 7:  // bell: no sound on this machine
            return;
        case 8:
            // Backspace only moves the cursor; it erases nothing and does not go back to the
            // previous row.
            if (curCol_ > 0) --curCol_;
            return;
        case '\r': curCol_ = 0; return;
        case '\n': lineFeed(); return;
        default: break;
    }
    // setCursor allows positions off the screen, which the write below would silently drop.
    if (curRow_ > 24) curRow_ = 24;
    if (curCol_ > 79) curCol_ = 79;
    if (mode_ == kModeText80)
        writeChar(ch);  // text mode keeps the cell's attribute
    else
        writeCharAttr(ch, colour, 1);
    // The wrap comes right after column 79 is written, so a character in the bottom right cell
    // scrolls the screen at once.
    if (++curCol_ >= 80) {
        curCol_ = 0;
        lineFeed();
    }
}

// The column is kept; a new line at the left edge also needs a carriage return.
void Video::lineFeed() {
    if (curRow_ < 24) {
        ++curRow_;
        return;
    }
    curRow_ = 24;
    // The new bottom line takes the attribute under the cursor in text mode,
    // colour 0 in graphics modes.
    uint8_t attr = mode_ == kModeText80 ? textCell(24, std::min(curCol_, 79))[1] : 0;
    scrollUp(1, attr, 0, 0, 24, 79);
}

uint8_t Video::in(uint16_t port) {
    if (port == 0x3DA) {
        // Input status 1: the attribute controller's flip-flop goes back to
        // "index"; the retrace bits toggle so that waits for them end.
        acFlipFlopData_ = false;
        retraceToggle_ = !retraceToggle_;
        // Bits 0 and 3 change together on each read, so a loop waiting for either state ends
        // within two reads.
        return retraceToggle_ ? 0x09 : 0x00;
    }
    if (port == 0x3C0) return static_cast<uint8_t>(acIndex_ | (displayEnabled_ ? 0x20 : 0));
    return 0xFF;
}

// One port takes index and data in turn, and reading 3DAh starts the pair afresh. Bit 5 of the
// index byte turns the display on: writing 0x01 then 0x3F sets register 1 but leaves the screen
// dark until an index with 0x20 follows.
void Video::out(uint16_t port, uint8_t value) {
    if (port != 0x3C0) return;
    if (!acFlipFlopData_) {
        acIndex_ = value & 0x1F;
        displayEnabled_ = value & 0x20;
    } else if (acIndex_ < 16) {
        palette[acIndex_] = value & 0x3F;
    }
    acFlipFlopData_ = !acFlipFlopData_;
}

uint32_t Video::rgbOfPaletteValue(uint8_t value) {
    // rgbRGB: the upper-case bits are the full-strength primaries (2/3 of
    // the level), the lower-case ones the secondary third.
    auto level = [value](int primary, int secondary) {
        return ((value >> primary) & 1) * 0xAAu + ((value >> secondary) & 1) * 0x55u;
    };
    // Value 0x14 has bits 2 and 4 set: red 0xAA, green 0x55, blue 0, which is the EGA's brown,
    // 0xAA5500.
    return (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
}

// Gives one byte per pixel holding the colour number before the palette, 0 to 15, or 0 and 1 in
// CGA mode. With the display off all are 0.
void Video::indexedFrame(std::vector<uint8_t>& out) const {
    const int w = width(), h = height();
    out.assign(static_cast<size_t>(w) * h, 0);
    if (!displayEnabled_) return;
    uint8_t* dst = out.data();
    if (mode_ == kModeCga640) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = &b800[(y % 2) * kCgaOddBank + (y / 2) * kRowBytes];
            for (int b = 0; b < kRowBytes; ++b) {
                uint8_t bits = row[b];
                for (int i = 0; i < 8; ++i) *dst++ = (bits >> (7 - i)) & 1;
            }
        }
    } else if (mode_ == kModeEga640) {
        const uint32_t base = egaPageOffset();
        for (int y = 0; y < h; ++y) {
            const uint32_t offset = base + y * kRowBytes;
            for (int b = 0; b < kRowBytes; ++b) {
                // The four plane bytes hold the same eight pixels; each pixel gathers one bit from
                // every plane, the leftmost from bit 7.
                const uint32_t p0 = planes[0][offset + b], p1 = planes[1][offset + b];
                const uint32_t p2 = planes[2][offset + b], p3 = planes[3][offset + b];
                for (int i = 7; i >= 0; --i)
                    *dst++ = static_cast<uint8_t>(((p0 >> i) & 1) | (((p1 >> i) & 1) << 1) | (((p2 >> i) & 1) << 2) |
                                                  (((p3 >> i) & 1) << 3));
            }
        }
    } else {
        const uint8_t* text = &b800[page_ * kTextPageBytes];
        for (int y = 0; y < h; ++y) {
            int row = y / 14, line = y % 14;
            for (int col = 0; col < 80; ++col) {
                uint8_t ch = text[(row * 80 + col) * 2], attr = text[(row * 80 + col) * 2 + 1];
                uint8_t bits = kBiosFont8x14[ch * 14 + line];
                uint8_t fg = attr & 15, bg = (attr >> 4) & 7;  // bit 7 blinks: shown steady
                for (int i = 7; i >= 0; --i) *dst++ = ((bits >> i) & 1) ? fg : bg;
            }
        }
    }
}

void Video::rgbFrame(std::vector<uint32_t>& out) const {
    // The buffer is kept between frames to save an allocation, so two calls on the same object
    // must not run at once.
    std::vector<uint8_t>& indexed = scratch_;
    indexedFrame(indexed);
    out.resize(indexed.size());
    std::array<uint32_t, 16> colours{};
    if (mode_ == kModeCga640) {
        // The palette registers play no part in CGA mode: it is white on black.
        colours[1] = 0xFFFFFF;
    } else {
        for (int i = 0; i < 16; ++i) colours[i] = rgbOfPaletteValue(palette[i]);
    }
    // Colour 0 may have been given another palette value, so a dark screen needs the whole table
    // black.
    if (!displayEnabled_) colours.fill(0);
    for (size_t i = 0; i < indexed.size(); ++i) out[i] = colours[indexed[i] & 15];
}

}  // namespace pc
