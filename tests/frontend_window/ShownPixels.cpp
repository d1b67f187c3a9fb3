/*
 * Reads a window's pixels back from the X server through Xlib, using the display and window
 * handles SDL reports. Both entry points ask x11() first, so under another video driver one does
 * nothing and the other returns an empty vector.
 */
#include "ShownPixels.h"

// X's headers define names (None, Status ...) that other headers use: they stay here.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace windowloop {

namespace {

bool x11(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL_GetWindowWMInfo() reads the version from the struct, so it has to be filled in before
    // the call.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void keepShownWhenCovered(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11(window, info)) return;
    XSetWindowAttributes keep;
    keep.backing_store = Always;
    XChangeWindowAttributes(info.info.x11.display, info.info.x11.window, CWBackingStore, &keep);
    // Xlib queues requests; this waits until the server has processed the change before returning.
    XSync(info.info.x11.display, False);
}

std::vector<uint8_t> shownOnScreen(SDL_Window* window, glm::ivec2 size) {
    SDL_SysWMinfo info;
    if (!x11(window, info)) return {};
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(size.x),
                              unsigned(size.y), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(size.x) * size_t(size.y) * 4);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // The shifts take red from the high byte: 0x336699 becomes 0x33, 0x66, 0x99.
            const unsigned long p = XGetPixel(image, x, y);
            rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255});
        }
    XDestroyImage(image);
    return rgba;
}

}  // namespace windowloop
