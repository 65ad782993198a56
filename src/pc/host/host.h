// Where the emulated PC meets the world around it: the picture it shows, the
// user's input events, and real time passing. The machine (pc::Machine)
// talks to nothing else; each kind of host is one implementation:
//   - the window (window.h): SDL2, the programs on a desktop;
//   - headless (headless.h): nobody looks, nobody types (tests, scripts);
//   - the page (web_page.h): the web edition's canvas and keys.
// The clock is std::chrono::steady_clock on every host (the page's own
// clock in the web edition); how the frame becomes a PNG file (writePng) is
// chosen with the build, not with the host.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "pc/options.h"

namespace pc {

class Video;

class Host {
public:
    virtual ~Host() = default;
    // Someone sees the machine and can type. Headless, a wait for a key
    // with no injected key left to come would never end.
    virtual bool shows() const = 0;
    // Hands over the input events since the last call: each key stroke to
    // `key` as (scan code, character). Returns false once the user has
    // closed the machine (the window's close button).
    virtual bool pollEvents(const std::function<void(uint8_t scan, uint8_t ch)>& key) = 0;
    // Shows the frame made from video memory.
    virtual void present(const Video& video) = 0;
    // Lets `duration` of real time pass before coming back.
    virtual void pause(std::chrono::microseconds duration) = 0;
    // The user asked for a screenshot (the window's Ctrl+F5) since the last
    // call: the whole step to take it at; 0 when not asked.
    virtual int takeScreenshotRequest() { return 0; }
    // Where the host hands the mouse: each movement or button change of the
    // pointer over the picture as the pixel of the frame under it and the
    // buttons down (1 left, 2 right). The machine sets it; a host without a
    // pointer never calls it.
    std::function<void(int x, int y, int buttons)> pointer;
};

// The host the options ask for: headless with --headless; otherwise the
// window (the page in the web edition), or headless when none can be
// opened, told on stderr and marked in `options`.
std::unique_ptr<Host> openHost(Options& options);

}  // namespace pc
