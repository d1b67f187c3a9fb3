#include "app/Windowed.h"

#include <cstdio>

namespace app {

int runWindowed(const AppOptions&) {
    std::fprintf(stderr,
                 "rollingpin: playing in a window is not wired into the app yet; "
                 "run with --headless (see --help)\n");
    return 2;
}

}  // namespace app
