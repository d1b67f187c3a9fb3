#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Windowed.h"

int main(int argc, char** argv) {
    app::Parsed parsed = app::parseCommandLine(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    return parsed.options.headless ? app::runHeadless(parsed.options) : app::runWindowed(parsed.options);
}
