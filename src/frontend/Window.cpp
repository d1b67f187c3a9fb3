#include "frontend/Window.h"

#include <SDL.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace rp {

namespace {

// Without an X or Wayland display SDL can still make a GL context through EGL with its
// offscreen driver, which is all a hidden window needs.
void chooseVideoDriver(bool hidden) {
    if (!hidden || std::getenv("SDL_VIDEODRIVER")) return;
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

// Mesa's software renderer (llvmpipe) rasterises on a thread per core, and every frame
// wakes them all: at the game's sizes most of them find nothing to do, and waking them
// costs more than what they draw. Four keep a full-screen frame well over the display's
// rate. A count the player set wins; other drivers do not read it.
void limitSoftwareRasterThreads() {
    constexpr unsigned kRasterThreads = 4;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    setenv("LP_NUM_THREADS", std::to_string(std::min(cores, kRasterThreads)).c_str(), 0);
}

// Mesa can run the GL calls on a thread of its own (glthread): the game's thread queues
// them and goes on, and a software renderer's vertex work, its binning and the swap's
// copy leave the thread that steps the world and reads the input. Drivers other than
// Mesa's do not read it; a choice the player made wins.
void runTheGlOnItsOwnThread() {
    setenv("mesa_glthread", "true", 0);
}

// The game reads keys, never text: the X input method (or xkbcommon's, on Wayland) need
// not parse the locale's table of compose sequences, thousands of lines that cost the
// start more than opening the window does. Keys reach the game the same without it. A
// table the player names wins.
void skipTheComposeTable() {
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

// Mesa's GLX puts a part of the back buffer on screen and leaves the rest of the window as
// it was (GLX_MESA_copy_sub_buffer): all a frame that changed in one place needs shown.
bool glxShowsAPart() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return false;
    if (!glXGetCurrentContext()) return false;  // SDL drives this X display through EGL
    Display* display = glXGetCurrentDisplay();
    return display && epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
}

// The portrait window (960 tall by default) is taller than many laptop screens: shrink
// it, shape kept, to the room the desktop leaves, so no part of the game is off screen.
glm::ivec2 fitToDisplay(glm::ivec2 size) {
    SDL_Rect room;
    if (SDL_GetDisplayUsableBounds(0, &room) != 0 || room.w <= 0 || room.h <= 0) return size;
    const float scale = std::min({1.0f, float(room.w) / float(size.x), float(room.h) / float(size.y)});
    return {std::max(1, int(float(size.x) * scale)), std::max(1, int(float(size.y) * scale))};
}

// Why SDL found no display to show a window on: the variables that name one are unset,
// or SDL's own reason each named display could not be reached.
std::string whyNoDisplay() {
    struct Display {
        const char* variable;
        const char* driver;
    };
    std::string why;
    for (const Display& d : {Display{"DISPLAY", "x11"}, Display{"WAYLAND_DISPLAY", "wayland"}}) {
        const char* name = std::getenv(d.variable);
        if (!name || !*name) continue;
        std::string reason = "no reason given";
        if (SDL_VideoInit(d.driver) == 0)
            SDL_VideoQuit();  // reachable now: it came up after SDL looked
        else if (*SDL_GetError())
            reason = SDL_GetError();
        why += (why.empty() ? "" : "; ") + std::string(d.variable) + "=" + name + " cannot be reached (" +
               reason + ")";
    }
    return why.empty() ? "DISPLAY and WAYLAND_DISPLAY are unset" : why;
}

}  // namespace

Window::Window(const Options& options) : windowed_(options.width, options.height) {
    chooseVideoDriver(options.hidden);
    skipTheComposeTable();
    limitSoftwareRasterThreads();
    runTheGlOnItsOwnThread();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    // A hidden window draws screenshots of the size asked for, whatever the screen.
    if (!options.hidden) windowed_ = fitToDisplay(windowed_);
    // With no display SDL falls back to drivers that show nothing; a window nobody can
    // see would run the game unseen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display to open a window on: " + whyNoDisplay() +
                                 "; --headless and --screenshot need none");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowed_.x, windowed_.y, flags);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot make an OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    const bool vsync = options.vsync && !options.hidden;
    vsync_ = SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0 && vsync;
    showsPart_ = !options.hidden && glxShowsAPart();
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::showPart(const ScreenRect& part) {
    glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), part.min.x, part.min.y,
                         part.size().x, part.size().y);
}

double Window::displayHz() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60.0;
    return mode.refresh_rate;
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on) windowed_ = windowSize();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager nobody else puts the old size back.
    if (!on) SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
}

glm::ivec2 Window::windowedSize() const {
    return fullscreen() ? windowed_ : windowSize();
}

}  // namespace rp
