#pragma once
#include <cstdint>
#include <string>

namespace app {

// What the command line asks of one run.
struct AppOptions {
    bool headless = false;
    int frames = 3600;  // one minute at 60 Hz
    uint64_t seed = 1;
    bool log = false;     // copy the log to stderr
    std::string dataDir;  // empty: the platform's default data directory
    std::string startScene = "start";
};

}  // namespace app
