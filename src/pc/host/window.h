// The machine's window: an SDL2 window with software rendering that shows
// the frame at the 4:3 shape of a monitor of the time, scaled by whole
// steps, and turns the window's keys into PC key strokes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/options.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

class Video;

class Host {
public:
    // The window, or null with the reason in `error` when no display can
    // be opened.
    static std::unique_ptr<Host> open(const Options& options, std::string& error);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Reads the window's events: each key stroke goes to `key` as (scan
    // code, character); returns false once the window has been closed.
    bool pollEvents(const std::function<void(uint8_t scan, uint8_t ch)>& key);
    // Shows the frame made from video memory.
    void present(const Video& video);
    // The picture area inside the window, in window pixels.
    int pictureWidth() const { return 640 * scale_; }
    int pictureHeight() const { return 480 * scale_; }
    uint32_t windowId() const;
    SDL_Window* window() const { return window_; }

private:
    Host() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureHeight_ = 0;
    int scale_ = 1;
    std::vector<uint32_t> frame_;
    std::vector<uint32_t> shown_;  // the frame the window shows
};

// PC scan code and character of one key of the window (SDL key symbol and
// modifier state); nothing for keys the PC keyboard has no stroke for.
std::optional<std::pair<uint8_t, uint8_t>> pcKeyOfSdlKey(int32_t sym, uint16_t mod);

}  // namespace pc
