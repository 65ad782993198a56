// The desktop host: an SDL2 window with software rendering that shows the
// frame at the 4:3 shape of a monitor of the time, and turns the window's
// keys into PC key strokes. The window can be resized: the picture
// keeps 4:3, scaled by the largest whole step that fits and centred on
// black; a window smaller than two whole steps is filled at 4:3, each pixel
// repeated by whole steps and then filtered linearly to the size (sharp);
// with --smooth the picture fills the window at 4:3 with smooth scaling.
// Where only the first whole step fits on the desktop, the window opens at
// the largest 4:3 size that does.
// Alt+Enter switches full screen on and off; Ctrl+F5, a key the PC program
// never reads, asks for a screenshot.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/host/host.h"
#include "pc/options.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

class Video;

class Window final : public Host {
public:
    // The window, or null with the reason in `error` when no display can
    // be opened.
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool shows() const override { return true; }
    // The window's events: key strokes; false once the window has been closed.
    bool pollEvents(const std::function<void(uint8_t scan, uint8_t ch)>& key) override;
    void present(const Video& video) override;
    void pause(std::chrono::microseconds duration) override;
    int takeScreenshotRequest() override;
    // The pixel of the shown frame under a point of the window (window
    // coordinates), taken to the frame's edge when outside the picture.
    std::pair<int, int> framePixelAt(int windowX, int windowY) const;
    // The picture area inside the window, in window pixels.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Area picture() const;
    // The whole step the picture is shown at (at least 1).
    int wholeStepScale() const;
    bool fullScreen() const;
    uint32_t windowId() const;
    SDL_Window* window() const { return window_; }

private:
    Window() = default;
    void toggleFullScreen();
    bool smooth_ = false;
    bool screenshotAsked_ = false;
    int buttons_ = 0;  // the mouse buttons down
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureHeight_ = 0;
    SDL_Texture* sharpTexture_ = nullptr;  // the frame at whole steps, filtered into the picture
    int sharpWidth_ = 0, sharpHeight_ = 0;
    std::vector<uint32_t> prescaled_;
    Area windowed_;  // the window's place and size before full screen
    std::vector<uint32_t> frame_;
    std::vector<uint32_t> shown_;  // the frame the window shows
};

// The largest whole step of the 640 x 480 picture for a screen area of
// `width` x `height` (at least 1).
int wholeStepFitting(int width, int height);

// PC scan code and character of one key of the window (SDL key symbol and
// modifier state); nothing for keys the PC keyboard has no stroke for.
std::optional<std::pair<uint8_t, uint8_t>> pcKeyOfSdlKey(int32_t sym, uint16_t mod);

}  // namespace pc
