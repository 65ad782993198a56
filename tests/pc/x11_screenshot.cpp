/*
 * Reads a window's pixels back over a second connection to the X server, opened and closed within
 * the call. SDL supplies the window id, the server the size and the image. Width and height stay
 * untouched on the two early returns; a failed image leaves them set with no pixels.
 */
#include "x11_screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pc_test {

std::vector<uint32_t> x11Screenshot(SDL_Window* window, int& width, int& height) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the rest, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    XWindowAttributes attributes;
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    width = attributes.width;
    height = attributes.height;
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, width, height, AllPlanes, ZPixmap);
    std::vector<uint32_t> pixels;
    if (image) {
        pixels.reserve(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

}  // namespace pc_test
