// Writing one EGA palette register through the attribute controller.
#pragma once
#include <cstdint>

namespace pc {
class Video;
}

namespace slides {

// Reads the input status port to reset the address flip-flop, writes the
// register number and the value to the attribute controller, then reads the
// status port again and writes 20h to turn the display back on.
void setPaletteRegister(pc::Video& video, uint8_t reg, uint8_t value);

}  // namespace slides
