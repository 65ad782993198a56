/*
 * Checks display type, video mode and page first, then reads the member, decodes it and draws it,
 * so every failure returns its own result before a pixel or palette register has been changed.
 */
#include "slides/picture_display.h"

#include "pc/video.h"
#include "slides/pcx.h"
#include "slides/picture_library.h"

namespace slides {

PictureResult PictureDisplay::show(pc::Dos& dos, pc::Video& video, const std::string& library,
                                   const std::string& fileName, int16_t x, int16_t y, int page) const {
    if (displayType != kDisplayEga640x350x16 || video.mode() != pc::kModeEga640 || page != 0) return kPictureNoDisplay;
    const auto data = readLibraryMember(dos, library, fileName);
    if (!data) return kPictureNotInLibrary;
    const auto image = decodePcx(*data);
    if (!image) return kPictureNotPcx;
    drawPcx(video, *image, x, y);
    return kPictureShown;
}

}  // namespace slides
