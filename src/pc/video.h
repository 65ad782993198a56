// The emulated PC's display adapter: an EGA card (which also runs the CGA
// graphics mode 6) with its video memory laid out exactly as the hardware
// lays it, plus the BIOS video services that programs of the time called.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// BIOS video modes the machine supports.
inline constexpr int kModeText80 = 2;     // 80x25 colour text
inline constexpr int kModeCga640 = 6;     // 640x200, 2 colours
inline constexpr int kModeEga640 = 0x10;  // 640x350, 16 colours, two pages

class Video {
public:
    // --- Video memory, as the hardware lays it out -------------------------
    // Segment B800 (32 KB): text mode character/attribute pairs at offset 0
    // (80x25x2 bytes); in mode 6 the even-row bank at offset 0 and the odd-row
    // bank at offset 2000h (segment BA00), 80 bytes a row.
    std::array<uint8_t, 0x8000> b800{};
    // Segment A000, the four EGA bit planes of 64 KB: plane p holds bit p of
    // the colour number; pixel (x, y) of page 0 is bit 7 - x%8 of byte
    // y*80 + x/8; page 1 starts at offset 8000h.
    std::array<std::array<uint8_t, 0x10000>, 4> planes{};
    // Attribute controller palette registers 0..15 (6-bit rgbRGB values).
    std::array<uint8_t, 16> palette{};

    // --- BIOS services (INT 10h) -------------------------------------------
    // Set mode: clears the video memory of the mode (on EGA both pages, so
    // page 1 is destroyed), resets the palette to the standard EGA palette,
    // cursor to (0,0), active page 0. Returns false for an unsupported mode
    // (mode 10h too on a CGA card).
    bool setMode(int mode);
    // False for a CGA card: modes 2 and 6 only.
    bool egaPresent = true;
    int mode() const { return mode_; }
    int columns() const { return 80; }
    int rows() const { return 25; }
    int activePage() const { return page_; }
    void selectPage(int page);
    void setCursor(int row, int col);
    int cursorRow() const { return curRow_; }
    int cursorCol() const { return curCol_; }
    void setCursorShape(uint16_t shape);
    uint16_t cursorShape() const { return cursorShape_; }
    // Scroll a window of text cells up by `lines` (0 = clear it), filling
    // with `attr` (in graphics modes the fill colour of the cleared pixels).
    void scrollUp(int lines, uint8_t attr, int top, int left, int bottom, int right);
    // The same downwards (BIOS service 07h): the top rows are blanked.
    void scrollDown(int lines, uint8_t attr, int top, int left, int bottom, int right);
    // Write character and attribute at the cursor, `count` times along the
    // row (continuing on the next rows, stopping at the end of the screen);
    // the cursor does not move. Graphics modes: glyph pixels in colour
    // attr&15 (mode 6: lit when attr&1), the rest of the cell colour 0; attr
    // bit 7 set = glyph pixels exclusive-or'ed into the screen, rest of the
    // cell kept. Text, glyphs and pixels go to the active display page.
    void writeCharAttr(uint8_t ch, uint8_t attr, int count = 1);
    // Teletype output: CR, LF (scrolling at the bottom), BEL ignored,
    // backspace; other characters drawn and the cursor advanced, wrapping
    // at column 80. Text mode keeps the cell's attribute (`colour` is for
    // the graphics modes).
    void teletype(uint8_t ch, uint8_t colour = 7);
    // Write/read one pixel of the mode's full-resolution grid. Mode 6: colour
    // bit 0 lights the pixel; bit 7 set = exclusive-or. Outside the screen:
    // nothing written, read returns 0.
    void writePixel(int x, int y, uint8_t colour);
    uint8_t readPixel(int x, int y) const;

    // --- I/O ports ----------------------------------------------------------
    // 3DAh (input status: reading resets the attribute controller flip-flop)
    // and 3C0h (attribute controller index/data) behave as on the EGA: an
    // index written without bit 5 (20h) blanks the picture until an index
    // with it is written, as the palette-register sequence does at its end.
    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);

    // --- The picture ---------------------------------------------------------
    int width() const;   // 640 in every supported mode
    int height() const;  // 200 (mode 6), 350 (mode 10h, and text mode drawn with the 8x14 font)
    // Colour number 0..15 (text and EGA) or 0/1 (mode 6) of every displayed
    // pixel, row by row, made from video memory alone.
    void indexedFrame(std::vector<uint8_t>& out) const;
    // 0x00RRGGBB for every displayed pixel, made from video memory alone.
    void rgbFrame(std::vector<uint32_t>& out) const;
    // RGB of a 6-bit rgbRGB palette value.
    static uint32_t rgbOfPaletteValue(uint8_t value);

private:
    int cellHeight() const;
    uint32_t egaPageOffset() const;
    void setEgaPixel(uint32_t offset, uint8_t mask, uint8_t colour, bool exclusiveOr);
    uint8_t egaPixel(uint32_t offset, uint8_t mask) const;
    void drawGlyph(int row, int col, uint8_t ch, uint8_t attr);
    uint8_t* textCell(int row, int col);
    void scrollWindow(int lines, bool down, uint8_t attr, int top, int left, int bottom, int right);
    void writeChar(uint8_t ch);
    void lineFeed();

    int mode_ = kModeText80;
    int page_ = 0;
    int curRow_ = 0, curCol_ = 0;
    uint16_t cursorShape_ = 0x0607;
    bool acFlipFlopData_ = false;
    uint8_t acIndex_ = 0;
    bool displayEnabled_ = true;
    bool retraceToggle_ = false;
    mutable std::vector<uint8_t> scratch_;  // rgbFrame's indexed picture
};

}  // namespace pc
