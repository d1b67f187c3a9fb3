#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "frontend/ScreenDamage.h"

namespace rp {

class InputBackend;
class World;

struct WindowOptions {
    std::string title;  // the window bar's text, given by the app
    int width = 540;    // portrait, as the phone holds it
    int height = 960;
    bool fullscreen = false;
    // The window opens as the player left it last time (RememberedWindow: its size and
    // fullscreen, from the preferences), and the run writes how it ends. False: this
    // width and height win over the remembered size (a size asked on the command line).
    bool useRememberedSize = true;
    // Frames a second: < 0 the display's rate (vsync where the driver honours it, else
    // the loop sleeps out each frame, see FramePacer), > 0 at most that many without
    // vsync, 0 as fast as the machine draws (for measuring).
    int fps = -1;
    bool vsync = true;  // false: never wait on the display, pace by the clock alone
    bool audio = true;  // false: no mixer, the game runs silent
    // Fixed steps one frame may run to catch up after a stall; the rest is dropped.
    int maxCatchUpSteps = 5;
    // The run ends once the world has taken this many steps (< 0: no end); a frame's
    // catch-up never steps past it, so a run of N steps covers the same play as N steps
    // headless, however the frames fell.
    int maxSteps = -1;

    // Called once the window is open, before anything else touches the world: what
    // needs no window (the first scene's build) overlaps nothing it waits on.
    std::function<void(World&)> onOpen;
    // Called once at the start with the SDL input; what it returns is the world's input
    // for the run (a bot that hands over to the player, a recording tee, a replay).
    std::function<std::shared_ptr<InputBackend>(std::shared_ptr<InputBackend> sdl)> wrapInput;
    // Called before every fixed step (a bot thinks here).
    std::function<void(World&)> beforeStep;
    // Called after each drawn frame with the count of frames drawn so far (1 after the
    // first); false ends the loop.
    std::function<bool(World&, int frame)> onFrame;
    // Called after each frame put on screen with the part of the window it drew and
    // showed, in drawable pixels (all of it, or only the part that changed).
    std::function<void(const ScreenRect& shown)> onPresent;
    // The clock in seconds (any origin). Empty: the steady clock. A clock given here sets
    // the pace itself: the loop then waits for no frame cap.
    std::function<double()> now;
};

// Plays `world` in a window until the window is closed, the game quits or onFrame says
// so. The world steps at a fixed 60 Hz against the clock (FixedStep: a stall catches up
// at most maxCatchUpSteps steps), and the latest state is drawn once a loop, letterboxed
// to the game's portrait aspect. While the window is minimised it sleeps on the event
// queue and steps nothing; the time away is not caught up. F11 and Alt+Enter switch
// fullscreen. Installs the SDL input and SDL_mixer audio backends for the run. Closing
// the window is the application quit. Returns 0, or 1 when no window can be opened
// (logged).
int runWindowed(World& world, const WindowOptions& options = {});

// Steps `world` `frames` frames at a fixed 60 Hz (beforeStep, when given, before each),
// renders one frame of width x height offscreen and writes it as a PNG. Returns 0, or 1
// on failure (logged).
int renderScreenshot(World& world, const std::string& file, int frames, int width, int height,
                     const std::function<void(World&)>& beforeStep = {});

// The GL renderer string of the current context (llvmpipe, a GPU ...), "" without one.
std::string currentRenderer();
// The pixels of the window whose GL context is current (it may have opened smaller than
// asked, to fit the screen), zero without one.
glm::ivec2 currentDrawableSize();

}  // namespace rp
