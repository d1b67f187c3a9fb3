/*
 * Opens a hidden window twice, first with three environment variables unset and then with a
 * player's values in them, and compares what the environment holds while the window exists with
 * what each round expects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "frontend/Window.h"
#include "support/KeptVariable.h"

namespace {

// Turns getenv's null into text, since a std::string cannot be built from null; a variable left
// unset then shows up as a readable mismatch.
std::string value(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "(unset)";
}

}  // namespace

// The window sets the libraries' variables it relies on before SDL opens the video, and
// leaves each one the player set as the player set it.
TEST(LibrarySettings, TheWindowSetsItsOwnWhereThePlayerSetNone) {
    // hardware_concurrency() may return 0 when the count is unknown, so it is raised to 1. The
    // expected thread count is then capped at four: 16 cores give "4", 3 cores give "3".
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    struct Case {
        const char* name;
        std::string ours;
        const char* players;
    };
    const Case cases[] = {
        {"LP_NUM_THREADS", std::to_string(std::min(cores, 4u)), "2"},
        {"mesa_glthread", "true", "false"},
        {"XCOMPOSEFILE", "/dev/null", "/tmp/my-compose"},
    };
    for (const bool playerSetThem : {false, true}) {
        SCOPED_TRACE(playerSetThem ? "the player set them" : "none set");
        const testsupport::KeptVariable kept[] = {testsupport::KeptVariable(cases[0].name),
                                                  testsupport::KeptVariable(cases[1].name),
                                                  testsupport::KeptVariable(cases[2].name)};
        for (const Case& c : cases)
            if (playerSetThem)
                setenv(c.name, c.players, 1);
            else
                unsetenv(c.name);
        {
            rp::Window::Options options;
            options.hidden = true;
            const rp::Window window(options);
            for (const Case& c : cases)
                EXPECT_EQ(value(c.name), playerSetThem ? c.players : c.ours) << c.name;
        }
    }
}
