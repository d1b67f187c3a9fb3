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
    std::string screenshot;  // non-empty: render one frame to this PNG and exit
    int width = 540;
    int height = 960;
    bool measure = false;   // print rendering figures and exit
    int levels = 0;         // headless: play this many levels, one JSON line each
    bool autoplay = false;  // the bot plays the wife
    float mistakes = 0.0f;  // the bot overlooks this share of what is in her way (0 to 1)
    bool noRevive = false;  // the bot never taps the revival screen's button
    // The window: --fps caps the frames drawn a second (-1: the display's rate, 0: no
    // cap, for measuring); --size
    // and --frames were given on the command line (a size then wins over the remembered
    // one; a windowed run then ends after that many steps).
    int fps = -1;
    bool sizeGiven = false;
    bool framesGiven = false;
    std::string record;      // non-empty: write the run's seed, scene and input to this file
    std::string replay;      // non-empty: play this record back (it knows its own seed and scene)
    std::string afterStart;  // where the start scene leads; empty: afterStartScene() decides
};

}  // namespace app
