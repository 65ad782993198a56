// The picture display: a display type and one call that draws a member of
// a picture library on the screen.
#pragma once
#include <cstdint>
#include <string>

namespace pc {
class Dos;
class Video;
}  // namespace pc

namespace slides {

inline constexpr int kDisplayEga640x350x16 = 5;

enum PictureResult : int {
    kPictureShown = 0,
    kPictureNoDisplay = 1,     // the display type is not one this display draws on
    kPictureNotInLibrary = 2,  // library missing, unreadable, not a library, member missing or cut short
    kPictureNotPcx = 3,        // the member is not a PCX picture of a 16-colour form
};

struct PictureDisplay {
    int displayType = 0;
    void setDisplayType(int type) { displayType = type; }
    // Draws the PCX member `fileName` of `library` with its top-left corner
    // at (x, y) on video page `page` (only page 0 is drawn on).
    PictureResult show(pc::Dos& dos, pc::Video& video, const std::string& library, const std::string& fileName,
                       int16_t x, int16_t y, int page) const;
};

}  // namespace slides
