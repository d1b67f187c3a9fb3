#pragma once
#include <glm/glm.hpp>
#include <string>

#include "frontend/ScreenDamage.h"

struct SDL_Window;

namespace rp {

// An SDL window with an OpenGL 3.3 core context. A hidden one serves offscreen
// rendering (screenshots, measurements). SDL's video subsystem lives as long as it does.
class Window {
public:
    struct Options {
        std::string title;  // the window bar's text, given by the app
        int width = 540;
        int height = 960;
        bool hidden = false;
        bool vsync = true;
        bool fullscreen = false;  // the desktop's size, no mode change
    };

    // Throws std::runtime_error with SDL's reason when no window or context can be made.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void swap();
    // Whether a part of the back buffer can be put on screen alone, the rest of the window
    // staying as it is; showPart() does that with the part given (drawable pixels, y up).
    // It waits for no display.
    bool showsPart() const { return showsPart_; }
    void showPart(const ScreenRect& part);
    // Whether swaps wait for the display (the driver may refuse the asked vsync).
    bool vsync() const { return vsync_; }
    // The refresh rate of the display the window is on, 60 when SDL does not know it.
    double displayHz() const;

    bool fullscreen() const;
    // Desktop fullscreen, and back to the size the window had before.
    void setFullscreen(bool on);
    // The size outside fullscreen: the window's own, or the one it goes back to.
    glm::ivec2 windowedSize() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool showsPart_ = false;
    glm::ivec2 windowed_{0};
};

}  // namespace rp
