/*
 * Reads the screen band by band, turns each band into printer bytes and sends them through the
 * port. dumpScreen collects the cells and polls for ESC, bandLines builds the complete lines, and
 * sendLine passes them on. Screen reading and printer output meet only in dumpScreen, so bandLines
 * can be run on plain cell data.
 */
#include "ui/screen_dump.h"

#include "display/video_layer.h"

namespace tolvane {

namespace {

constexpr uint8_t kEsc = 0x1B;

// Mirrors the bit order: 0xC0 becomes 0x03.
uint8_t reversed(uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i)) r |= uint8_t(0x80 >> i);
    return r;
}

// Four pixels to eight pins: every bit doubled (bit 0 to bits 0 and 1 ...).
uint8_t doubled(uint8_t half) {
    // For example 0101 becomes 00110011, that is 0x05 to 0x33.
    uint8_t pins = 0;
    for (int i = 0; i < 4; ++i)
        if (half & (1 << i)) pins |= uint8_t(3 << (2 * i));
    return pins;
}

// Sends the bytes until the printer reports an error.
void sendLine(const PrinterPort& port, const std::vector<uint8_t>& bytes) {
    for (const uint8_t b : bytes)
        if (port(b) & kPrinterErrorBits) return;
}

}  // namespace

std::vector<std::vector<uint8_t>> bandLines(const std::vector<uint8_t>& cells, bool ega, bool large) {
    // The count sent in the header must equal the number of data bytes that follow: 350 rows times
    // 2 is 700 on EGA, 200 times 4 is 800 otherwise. It goes low byte first, so 800 is sent as
    // 0x20, 0x03.
    const int columns = ega ? 700 : 800;
    const int repeat = ega ? 2 : 4;
    const std::vector<uint8_t> start = {
        '\r', '\n', kEsc, uint8_t(large ? 'K' : 'L'), uint8_t(columns & 0xFF), uint8_t(columns >> 8)};
    std::vector<std::vector<uint8_t>> lines(large ? 2 : 1, start);
    for (const uint8_t cell : cells) {
        const uint8_t pins = reversed(cell);  // pixel x + 7 on the top pin
        for (int k = 0; k < repeat; ++k) {
            // The upper four pins fill the first line and the lower four the second, each
            // stretched to eight pins, so two printed lines make up one band.
            if (large) {
                lines[0].push_back(doubled(uint8_t(pins >> 4)));
                lines[1].push_back(doubled(uint8_t(pins & 0x0F)));
            } else {
                lines[0].push_back(pins);
            }
        }
    }
    return lines;
}

bool dumpScreen(Screen& screen, bool large, const PrinterPort& port, const EscapePoll& escape) {
    const int rows = screen.ega() ? 350 : 200;
    sendLine(port, {kEsc, '@', kEsc, 'A', 8});
    bool completed = true;
    for (int x = 632; x >= 0 && completed; x -= 8) {
        std::vector<uint8_t> cells;
        cells.reserve(size_t(rows));
        for (int y = 0; y < rows; ++y) {
            // ESC drops the band being read: its cells are not sent, though earlier bands have
            // already gone to the printer.
            if (escape()) {
                completed = false;
                break;
            }
            cells.push_back(uint8_t(read_byte_mask(screen, x, y, -1, 0)));
        }
        if (!completed) break;
        for (const auto& line : bandLines(cells, screen.ega(), large)) sendLine(port, line);
    }
    if (screen.ega()) restore_map_image(screen);
    return completed;
}

}  // namespace tolvane
