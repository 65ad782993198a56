/*
 * Draws the machine's frames in an SDL window and turns its events into PC keys, mouse reports and
 * screenshot requests. Window::open chooses size and scaling; after that pollEvents drains SDL's
 * queue and present draws. The two share shown_, a copy of the last frame: present skips a frame
 * equal to it, and window events and full-screen switches empty it to force a redraw. Drawing,
 * mouse positions and the screenshot step all take the frame's place from picture(), so they
 * agree. When no window can be had, openHost falls back on Headless.
 */
#include "pc/host/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "pc/host/headless.h"
#include "pc/video.h"

namespace pc {

namespace {

constexpr int kPictureWidth = 640;  // the 4:3 picture at scale 1
constexpr int kPictureHeight = 480;

// Gives the character Shift makes on a US keyboard, by position in two parallel strings: '2' is at
// index 1, where the other holds '@'. The strings must keep the same length and order. strchr also
// finds the terminating zero, hence the test of c.
char shifted(char c) {
    static const char plain[] = "1234567890-=[];'`\\,./";
    static const char shift[] = "!@#$%^&*()_+{}:\"~|<>?";
    if (const char* p = std::strchr(plain, c); p && c) return shift[p - plain];
    return c;
}

}  // namespace

std::optional<std::pair<uint8_t, uint8_t>> pcKeyOfSdlKey(int32_t sym, uint16_t mod) {
    using Key = std::pair<uint8_t, uint8_t>;
    const bool ctrl = mod & KMOD_CTRL, shift = mod & KMOD_SHIFT;
    const bool numLock = mod & KMOD_NUM, capsLock = mod & KMOD_CAPS;
    switch (sym) {
        case SDLK_ESCAPE: return Key{0x01, 0x1B};
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key{0x1C, 0x0D};
        case SDLK_BACKSPACE: return Key{0x0E, 0x08};
        case SDLK_TAB: return Key{0x0F, 0x09};
        case SDLK_UP: return Key{0x48, 0};
        case SDLK_DOWN: return Key{0x50, 0};
        case SDLK_LEFT: return Key{static_cast<uint8_t>(ctrl ? 0x73 : 0x4B), 0};
        case SDLK_RIGHT: return Key{static_cast<uint8_t>(ctrl ? 0x74 : 0x4D), 0};
        case SDLK_HOME: return Key{static_cast<uint8_t>(ctrl ? 0x77 : 0x47), 0};
        case SDLK_END: return Key{static_cast<uint8_t>(ctrl ? 0x75 : 0x4F), 0};
        case SDLK_PAGEUP: return Key{0x49, 0};
        case SDLK_PAGEDOWN: return Key{0x51, 0};
        case SDLK_INSERT: return Key{0x52, 0};
        case SDLK_DELETE: return Key{0x53, 0};
        default: break;
    }
    // F5 gives 0x3B + 4 = 0x3F. F11 and F12 miss this range and end as nothing at the printable
    // test below.
    if (sym >= SDLK_F1 && sym <= SDLK_F10) return Key{static_cast<uint8_t>(0x3B + (sym - SDLK_F1)), 0};
    // The numeric pad: digits with Num Lock, the cursor keys without.
    static const struct {
        int32_t sym;
        uint8_t scan;
        char digit;
    } pad[] = {
        {SDLK_KP_7, 0x47, '7'}, {SDLK_KP_8, 0x48, '8'}, {SDLK_KP_9, 0x49, '9'},      {SDLK_KP_4, 0x4B, '4'},
        {SDLK_KP_5, 0x4C, '5'}, {SDLK_KP_6, 0x4D, '6'}, {SDLK_KP_1, 0x4F, '1'},      {SDLK_KP_2, 0x50, '2'},
        {SDLK_KP_3, 0x51, '3'}, {SDLK_KP_0, 0x52, '0'}, {SDLK_KP_PERIOD, 0x53, '.'},
    };
    for (const auto& k : pad) {
        if (k.sym != sym) continue;
        // Shift reverses Num Lock: either alone gives the digit, both or neither the cursor key.
        if (numLock != shift) return Key{k.scan, static_cast<uint8_t>(k.digit)};
        if (k.scan == 0x4C) return std::nullopt;
        // Ctrl with 4, 6, 7 or 1 as a cursor key takes the code of the separate key: Ctrl+4
        // becomes Ctrl+Left, 0x73. The inner call ends in the switch above, so it goes no deeper.
        if (ctrl && (k.scan == 0x4B || k.scan == 0x4D || k.scan == 0x47 || k.scan == 0x4F))
            return pcKeyOfSdlKey(k.scan == 0x4B   ? SDLK_LEFT
                                 : k.scan == 0x4D ? SDLK_RIGHT
                                 : k.scan == 0x47 ? SDLK_HOME
                                                  : SDLK_END,
                                 KMOD_CTRL);
        return Key{k.scan, 0};
    }
    if (sym == SDLK_KP_PLUS) return Key{0x4E, '+'};
    if (sym == SDLK_KP_MINUS) return Key{0x4A, '-'};
    if (sym == SDLK_KP_MULTIPLY) return Key{0x37, '*'};
    if (sym == SDLK_KP_DIVIDE) return Key{0x35, '/'};
    // SDL names printable keys by their unshifted ASCII character, so the cast to char below loses
    // nothing.
    if (sym < 0x20 || sym > 0x7E) return std::nullopt;
    char c = static_cast<char>(sym);
    bool letter = c >= 'a' && c <= 'z';
    // Caps Lock reverses Shift for letters only: with both on, 'a' stays 'a', while '1' still
    // becomes '!'.
    if (letter && shift != capsLock)
        c = static_cast<char>(c - 'a' + 'A');
    else if (!letter && shift)
        c = shifted(c);
    auto key = keyFromName(std::string(1, c));
    if (!key) return std::nullopt;
    // Taken from sym, so Shift and Caps Lock make no difference: Ctrl+C gives 0x63 & 0x1F = 0x03
    // with the scan code of C.
    if (ctrl && letter) key->second = static_cast<uint8_t>(sym & 0x1F);
    return key;
}

// 1920 x 1080 gives min(3, 2) = 2. An area smaller than the picture would divide to 0, which the
// lower limit of 1 prevents.
int wholeStepFitting(int width, int height) {
    return std::max(1, std::min(width / kPictureWidth, height / kPictureHeight));
}

// Checks the environment before touching SDL, then starts the video subsystem, works out the size
// and creates window and renderer. Once host exists, an early return destroys it and ~Window
// releases what was made so far.
std::unique_ptr<Window> Window::open(const Options& options, std::string& error) {
    // SDL falls back on drivers that show nothing (offscreen, dummy) when it
    // finds no display: a window nobody sees would wait for keys for ever.
    auto showsNothing = [](const char* driver) {
        return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
    };
    auto set = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value;
    };
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); showsNothing(driver)) {
        error = std::string("the video driver '") + driver + "' shows no window";
        return nullptr;
    }
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SIGINT and SIGTERM end the program (pc/signals.h), not the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL may have picked a driver by itself, so the result is checked again. No Window exists yet
    // to shut SDL down, hence the explicit quit.
    if (const char* driver = SDL_GetCurrentVideoDriver(); showsNothing(driver)) {
        error = std::string("the video driver '") + driver + "' shows no window";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> host(new Window);
    int scale = options.scale;
    int windowWidth = 0, windowHeight = 0;  // none: the whole step's size
    if (scale <= 0) {
        // The largest step the desktop's usable area holds (the window's
        // frame may overlap its edge a little; the window can be resized).
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0)
            bounds = {0, 0, kPictureWidth, kPictureHeight};
        scale = wholeStepFitting(bounds.w, bounds.h);
        // Where only the first whole step fits, the largest 4:3 window the
        // desktop holds, the picture scaled sharply into it.
        if (scale == 1 && !options.smooth) {
            // On a 1366 x 728 area the step is 1 and width is min(1366, 728 * 640 / 480 = 970), so
            // the window opens at 970 x 727. A width of 640 or less leaves both sizes at 0, and
            // the whole step decides.
            const int width = std::min(bounds.w, bounds.h * kPictureWidth / kPictureHeight);
            if (width > kPictureWidth) {
                windowWidth = width;
                windowHeight = width * kPictureHeight / kPictureWidth;
            }
        }
    }
    host->smooth_ = options.smooth;
    // SDL reads this hint when a texture is created, so it must be set before present makes
    // texture_. sharpTexture_ sets its own mode.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, options.smooth ? "1" : "0");
    // Draw into the window's own framebuffer, without a GPU driver behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::string title = options.program == "slides" ? "TOLVANE slide show" : "TOLVANE";
    if (windowWidth == 0) {
        windowWidth = kPictureWidth * scale;
        windowHeight = kPictureHeight * scale;
    }
    host->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                     windowHeight, SDL_WINDOW_RESIZABLE);
    if (host->window_) {
        SDL_SetWindowMinimumSize(host->window_, kPictureWidth / 2, kPictureHeight / 2);
        host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    // Also catches a failed window, since renderer_ then stays null. The error text is copied
    // before host's destructor calls SDL again.
    if (!host->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    // This colour stays set: present clears with it, which makes the border black.
    SDL_SetRenderDrawColor(host->renderer_, 0, 0, 0, 255);
    SDL_RenderClear(host->renderer_);
    SDL_RenderPresent(host->renderer_);
    return host;
}

// Also runs for a window that open gave up halfway, so each handle may be null. Textures go before
// the renderer that owns them, and the renderer before its window.
Window::~Window() {
    if (sharpTexture_) SDL_DestroyTexture(sharpTexture_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();  // the window is the machine's only use of SDL
}

uint32_t Window::windowId() const { return SDL_GetWindowID(window_); }

// Goes from window coordinates to renderer pixels, then to a place in the picture, then to frame
// pixels. With window and renderer at 1280 x 960 and a frame of 400 lines, the point (640, 480)
// gives (320, 200).
std::pair<int, int> Window::framePixelAt(int windowX, int windowY) const {
    // The renderer's pixels may be finer than the window's coordinates.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ww <= 0 || wh <= 0) ow = ww, oh = wh;
    const long x = ww > 0 ? static_cast<long>(windowX) * ow / ww : windowX;
    const long y = wh > 0 ? static_cast<long>(windowY) * oh / wh : windowY;
    const Area a = picture();
    // Before the first present no frame height is known, so 480 is used.
    const int height = textureHeight_ > 0 ? textureHeight_ : kPictureHeight;
    auto within = [](long v, int size) { return static_cast<int>(std::clamp<long>(v, 0, size - 1)); };
    if (a.width <= 0 || a.height <= 0) return {0, 0};
    return {within((x - a.x) * kPictureWidth / a.width, kPictureWidth), within((y - a.y) * height / a.height, height)};
}

// Empties the whole queue even after a close request, so keys and clicks queued behind it are
// still delivered. Key releases are ignored, while repeats of a held key count as new strokes.
bool Window::pollEvents(const std::function<void(uint8_t, uint8_t)>& key) {
    bool open = true;
    SDL_Event event;
    // The buttons as the events tell them, so that a click quicker than
    // one poll still goes down and up.
    auto report = [&](int x, int y) {
        if (!pointer) return;
        const auto [fx, fy] = framePixelAt(x, y);
        pointer(fx, fy, buttons_);
    };
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_MOUSEMOTION) {
            report(event.motion.x, event.motion.y);
        } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
            // Other buttons give 0, which leaves buttons_ unchanged but still reports the
            // position. Left and right together make 3.
            const int bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                            : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                      : 0;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                buttons_ |= bit;
            else
                buttons_ &= ~bit;
            report(event.button.x, event.button.y);
        } else if (event.type == SDL_QUIT ||
                   (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            // Tested before the general window event below, which would take a close for a mere
            // redraw.
            open = false;
        } else if (event.type == SDL_WINDOWEVENT) {
            shown_.clear();  // exposed, moved, resized ...: draw it again
        } else if (event.type == SDL_KEYDOWN) {
            const SDL_Keysym& sym = event.key.keysym;
            // The window's own keys: the PC never sees them.
            if ((sym.sym == SDLK_RETURN || sym.sym == SDLK_KP_ENTER) && (sym.mod & KMOD_ALT)) {
                // Holding the keys must not flip the mode again and again; repeats are swallowed,
                // not passed to the PC.
                if (!event.key.repeat) toggleFullScreen();
            } else if (sym.sym == SDLK_F5 && (sym.mod & KMOD_CTRL)) {
                if (!event.key.repeat) screenshotAsked_ = true;
            } else if (auto k = pcKeyOfSdlKey(sym.sym, sym.mod)) {
                key(k->first, k->second);
            }
        }
    }
    return open;
}

// Without smoothing, 1920 x 1080 gives step 2: a 1280 x 960 picture at (320, 60). Below step 2, or
// when smooth, the tighter side decides: 1000 x 700 gives 933 x 700 at (33, 0), as 1000 * 3 >= 700
// * 4.
Window::Area Window::picture() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return {0, 0, kPictureWidth, kPictureHeight};
    Area a;
    const int step = std::min(w / kPictureWidth, h / kPictureHeight);
    if (!smooth_ && step >= 2) {
        a.width = kPictureWidth * step;
        a.height = kPictureHeight * step;
    } else if (static_cast<long>(w) * 3 >= static_cast<long>(h) * 4) {
        a.height = h;
        a.width = h * 4 / 3;
    } else {
        a.width = w;
        a.height = w * 3 / 4;
    }
    a.x = (w - a.width) / 2;
    a.y = (h - a.height) / 2;
    return a;
}

int Window::wholeStepScale() const {
    const Area a = picture();
    return wholeStepFitting(a.width, a.height);
}

// Reading the request clears it, so several presses between two calls give one screenshot. The
// step is at least 1, so 0 can only mean not asked.
int Window::takeScreenshotRequest() {
    const bool asked = screenshotAsked_;
    screenshotAsked_ = false;
    return asked ? wholeStepScale() : 0;
}

void Window::pause(std::chrono::microseconds duration) { std::this_thread::sleep_for(duration); }

bool Window::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Place and size must be read before the switch, while they are still those of the window.
// Emptying shown_ makes the next present draw even an unchanged frame.
void Window::toggleFullScreen() {
    if (!fullScreen()) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Without a window manager nobody puts the window back: its size
        // and place before full screen are given again.
        SDL_SetWindowFullscreen(window_, 0);
        if (windowed_.width > 0) {
            SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }
    shown_.clear();
}

void Window::present(const Video& video) {
    int h = video.height();
    // A new frame height needs a new texture, which starts without the picture, so shown_ is
    // emptied to have it filled. After a failed creation the next call tries again.
    if (!texture_ || textureHeight_ != h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, video.width(), h);
        textureHeight_ = h;
        shown_.clear();
        if (!texture_) return;
    }
    video.rgbFrame(frame_);
    if (frame_ == shown_) return;  // the window already shows it
    shown_ = frame_;
    SDL_RenderClear(renderer_);  // black around the picture
    const Area a = picture();
    SDL_Rect where{a.x, a.y, a.width, a.height};
    const int width = video.width();
    if (smooth_ || a.width % width == 0) {  // whole steps across (the lines are stretched as they are)
        SDL_UpdateTexture(texture_, nullptr, frame_.data(), width * 4);
        SDL_RenderCopy(renderer_, texture_, nullptr, &where);
    } else {
        // Sharp: each pixel repeated by the whole steps just above the
        // picture's size, then the linear filter down to it, so that edges
        // blur by at most one window pixel.
        const int stepX = (a.width + width - 1) / width, stepY = (a.height + h - 1) / h;
        if (!sharpTexture_ || sharpWidth_ != width * stepX || sharpHeight_ != h * stepY) {
            if (sharpTexture_) SDL_DestroyTexture(sharpTexture_);
            sharpWidth_ = width * stepX;
            sharpHeight_ = h * stepY;
            sharpTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                              sharpWidth_, sharpHeight_);
            if (!sharpTexture_) return;
            SDL_SetTextureScaleMode(sharpTexture_, SDL_ScaleModeLinear);
        }
        prescaled_.resize(static_cast<size_t>(sharpWidth_) * sharpHeight_);
        for (int y = 0; y < sharpHeight_; ++y) {
            // Integer division repeats the source: with stepY 2, rows 0 and 1 both copy frame row
            // 0, and columns work likewise.
            const uint32_t* from = frame_.data() + static_cast<size_t>(y / stepY) * width;
            uint32_t* to = prescaled_.data() + static_cast<size_t>(y) * sharpWidth_;
            for (int x = 0; x < sharpWidth_; ++x) to[x] = from[x / stepX];
        }
        SDL_UpdateTexture(sharpTexture_, nullptr, prescaled_.data(), sharpWidth_ * 4);
        SDL_RenderCopy(renderer_, sharpTexture_, nullptr, &where);
    }
    SDL_RenderPresent(renderer_);
}

// The flag is set on fallback so that code reading options later sees the host actually in use.
std::unique_ptr<Host> openHost(Options& options) {
    if (!options.headless) {
        std::string error;
        if (auto window = Window::open(options, error)) return window;
        std::fprintf(stderr, "%s: no display could be opened (%s); running headless\n", options.program.c_str(),
                     error.c_str());
        options.headless = true;
    }
    return std::make_unique<Headless>();
}

}  // namespace pc

#if defined(__SANITIZE_ADDRESS__)
// Leak checking in the sanitizer build: libdbus, which SDL's video
// subsystem opens, keeps a connection buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// NOLINTNEXTLINE(readability-identifier-naming): the sanitizer runtime's hook
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// NOLINTNEXTLINE(readability-identifier-naming): the sanitizer runtime's hook
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
#endif
