#pragma once
#include <string>

namespace rp {

class World;

struct WindowOptions {
    std::string title = "Rolling Pin Run";
    int width = 540;   // portrait, as the phone holds it
    int height = 960;
    bool vsync = true;
    bool audio = true;          // false: no mixer, the game runs silent
    float maxFrameDelta = 0.1f; // a stalled frame (window drag, breakpoint) steps at most this
};

// Plays `world` in a window until the window is closed or the game quits: each frame
// polls SDL, steps the world by the real time elapsed (clamped), draws and swaps.
// Installs the SDL input and SDL_mixer audio backends for the run. Closing the window
// is the application quit. Returns 0, or 1 when no window can be opened (logged).
int runWindowed(World& world, const WindowOptions& options = {});

// Steps `world` `frames` frames at a fixed 60 Hz, renders one frame of width x height
// offscreen and writes it as a PNG. Returns 0, or 1 on failure (logged).
int renderScreenshot(World& world, const std::string& file, int frames, int width, int height);

struct RenderStats {
    bool ok = false;
    double msToFirstFrame = 0;   // from program start to the first frame finished on the GPU
    double medianFrameMs = 0;    // drawing one frame, scene and UI, until the GPU is done
    double medianStepMs = 0;     // one world step at 60 Hz, for comparison
    int frames = 0;
    std::string renderer;        // the GL renderer string (llvmpipe, a GPU ...)
};

// Steps and renders `frames` frames offscreen at width x height, timing each.
RenderStats measureRendering(World& world, int frames, int width, int height);

}  // namespace rp
