/*
 * Parses the command line, checks the data directory and starts one mode: a screenshot comes
 * before measuring, and measuring before headless or windowed play.
 */
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Windowed.h"

int main(int argc, char** argv) {
    app::Parsed parsed = app::parseCommandLine(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const app::AppOptions& o = parsed.options;
    if (!app::checkDataDirectory(o)) return 1;
    if (!o.screenshot.empty()) return app::runScreenshot(o);
    if (o.measure) return app::runMeasure(o);
    return o.headless ? app::runHeadless(o) : app::runWindowed(o);
}
