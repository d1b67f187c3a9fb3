#pragma once
#include "app/AppOptions.h"

namespace app {

// Plays the game in a window. This is where the window front end plugs into the app.
int runWindowed(const AppOptions& options);

}  // namespace app
