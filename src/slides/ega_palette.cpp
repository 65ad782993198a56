/*
 * Changes one palette register by port writes alone; the order matters, because the attribute port
 * takes index and data in turn and blanks meanwhile.
 */
#include "slides/ega_palette.h"

#include "pc/video.h"

namespace slides {

namespace {
constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr uint16_t kAttributePort = 0x3C0;
constexpr uint8_t kDisplayOn = 0x20;
}  // namespace

void setPaletteRegister(pc::Video& video, uint8_t reg, uint8_t value) {
    video.in(kInputStatusPort);
    video.out(kAttributePort, reg);
    video.out(kAttributePort, value);
    video.in(kInputStatusPort);
    video.out(kAttributePort, kDisplayOn);
}

}  // namespace slides
