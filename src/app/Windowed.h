#pragma once
#include "app/AppOptions.h"

namespace app {

// Plays the game in a window.
int runWindowed(const AppOptions& options);
// Renders one frame after `options.frames` frames to `options.screenshot`.
int runScreenshot(const AppOptions& options);
// Prints the rendering figures (time to first frame, ms per frame) as one JSON
// line.
int runMeasure(const AppOptions& options);

}  // namespace app
