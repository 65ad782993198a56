// The map picture to a dot-matrix printer: the graphics screen sent in
// bands of 8 screen columns, from the right edge to the left, each band a
// printed line (two in the large size) of one dot column per screen row, so
// that the picture comes out turned a quarter turn.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "display/screen.h"

namespace tolvane {

// Status bits of the printer that stop the current line: 08 I/O error,
// 20 out of paper, 40 acknowledge.
inline constexpr uint8_t kPrinterErrorBits = 0x68;

// Sends a byte to printer port 0 and returns its status byte.
using PrinterPort = std::function<uint8_t(uint8_t)>;
// Looks at the real keyboard without waiting: true when ESC was pressed.
using EscapePoll = std::function<bool()>;

// The printed lines of one band of 8 screen columns starting at fine x:
// carriage return, line feed, the graphics command (ESC "L" small, ESC "K"
// large) with the column count, then the columns. One line in the small
// size, two in the large; `cells` holds the band's cells from row 0 down,
// each as read from the screen (the left pixel in bit 7).
std::vector<std::vector<uint8_t>> bandLines(const std::vector<uint8_t>& cells, bool ega, bool large);

// The whole dump: reset, line spacing 8/72 inch, then every band from
// x = 632 down to 0. After every byte a status with an error bit ends the
// current line; ESC polled before each screen row ends the dump. On EGA
// the saved map picture is put back at the end. false when ESC ended it.
bool dumpScreen(Screen& screen, bool large, const PrinterPort& port, const EscapePoll& escape);

}  // namespace tolvane
