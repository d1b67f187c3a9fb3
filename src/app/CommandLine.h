#pragma once
#include <optional>

#include "app/AppOptions.h"

namespace app {

// The options of the command line, or the exit code when there is nothing to
// run
// (--help, a bad option: CLI11 has printed why).
struct Parsed {
    AppOptions options;
    std::optional<int> exitCode;
};
Parsed parseCommandLine(int argc, char** argv);

}  // namespace app
