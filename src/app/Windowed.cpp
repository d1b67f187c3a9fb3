#include "app/Windowed.h"

#include <cstdio>

#include "app/Game.h"
#include "platform/core/World.h"

#ifdef RP_WITH_FRONTEND
#include "frontend/Frontend.h"
#endif

namespace app {

#ifdef RP_WITH_FRONTEND

int runWindowed(const AppOptions& options) {
    rp::World world(options.seed);
    if (!setUpGame(world, options)) return 1;
    rp::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    int code = rp::runWindowed(world, window);
    world.quit();
    return code;
}

int runScreenshot(const AppOptions& options) {
    rp::World world(options.seed);
    if (!setUpGame(world, options)) return 1;
    int code = rp::renderScreenshot(world, options.screenshot, options.frames, options.width, options.height);
    world.quit();
    return code;
}

int runMeasure(const AppOptions& options) {
    rp::World world(options.seed);
    if (!setUpGame(world, options)) return 1;
    rp::RenderStats stats = rp::measureRendering(world, options.frames, options.width, options.height);
    world.quit();
    if (!stats.ok) return 1;
    std::printf(
        "{\"renderer\":\"%s\",\"ms_to_first_frame\":%.1f,\"median_frame_"
        "ms\":%.2f,"
        "\"median_step_ms\":%.3f,\"frames\":%d}\n",
        stats.renderer.c_str(), stats.msToFirstFrame, stats.medianFrameMs, stats.medianStepMs, stats.frames);
    return 0;
}

#else

static int noFrontEnd() {
    std::fprintf(stderr, "rollingpin: built without the window front end; run with --headless\n");
    return 2;
}
int runWindowed(const AppOptions&) {
    return noFrontEnd();
}
int runScreenshot(const AppOptions&) {
    return noFrontEnd();
}
int runMeasure(const AppOptions&) {
    return noFrontEnd();
}

#endif

}  // namespace app
