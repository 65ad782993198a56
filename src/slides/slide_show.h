// The slide show: ten pictures of the map program, each after a page of
// text, on the EGA 640x350 16-colour screen; or, in loop mode, the pictures
// alone, five seconds each, over and over until ESC.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "slides/picture_display.h"

namespace pc {
class Machine;
}

namespace slides {

inline constexpr char kTextFileName[] = "tv-demo4.d1";
inline constexpr char kLibraryName[] = "tv-demo4.d2";
inline constexpr char kBackgroundImage[] = "demo00.pcx";

struct Slide {
    int16_t background;  // 1: draw the background picture at (0, 0) first
    int16_t x;
    int16_t y;
    char image[14];
};

inline constexpr std::array<Slide, 10> kSlideTable = {{
    {0, 0, 0, "demo01.pcx"},
    {0, 0, 0, "demo02.pcx"},
    {0, 0, 0, "demo03.pcx"},
    {0, 0, 0, "demo04.pcx"},
    {0, 0, 0, "demo05.pcx"},
    {1, 200, 100, "demo06.pcx"},
    {0, 0, 0, "demo07.pcx"},
    {1, 200, 100, "demo08.pcx"},
    {1, 100, 100, "demo09.pcx"},
    {1, 200, 100, "demo10.pcx"},
}};

inline constexpr int kLastPage = 10;
// Five seconds of 18.2 ticks, the fraction cut off.
inline constexpr int kLoopPauseTicks = 91;

inline constexpr char kNoEgaMessage[] = "This demo will only operate on a VGA or EGA graphics compatible system.";
inline constexpr char kNoTextFileMessage[] = "Text file: TV-DEMO4.D1 cannot be found.";
inline constexpr char kTextReadMessage[] = "*** Error reading text file. ***";
inline constexpr char kNoPictureMessage[] = "File not found.";

// True when the first argument is "loop" in any letter case.
bool loopModeFromArguments(const std::vector<std::string>& args);

class SlideShow {
public:
    SlideShow(pc::Machine& machine, bool loopMode);
    // Runs the whole show; the result is the program's exit code (0 after
    // the last text page, 1 after ESC or an error).
    int run();

private:
    struct Stop {
        int exitCode;
    };
    void setUpScreen();
    void indexTextFile();
    void showTextPage(int page);
    void showSlide(const Slide& slide);
    void wait();
    void waitForKey();
    void pause();
    void clearScreen();
    void writeStandardOutput(std::string_view text);
    void writeText(std::string_view text);
    [[noreturn]] void end(int exitCode);
    [[noreturn]] void fail(std::string_view message);

    pc::Machine& machine_;
    const bool loopMode_;
    int startMode_;
    PictureDisplay display_;
    // Start of each text page in the text file; pages the file does not
    // have start at its end and so show nothing.
    std::array<int32_t, kLastPage + 1> pageStart_{};
    int textRow_ = 0, textCol_ = 0;
    uint8_t textColour_ = 15;
};

}  // namespace slides
