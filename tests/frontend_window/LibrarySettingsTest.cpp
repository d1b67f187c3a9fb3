#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "frontend/Window.h"

namespace {

// A variable of the environment as it was, put back when the test ends.
class KeptVariable {
public:
    explicit KeptVariable(std::string name) : name_(std::move(name)) {
        if (const char* v = std::getenv(name_.c_str())) was_ = v;
    }
    ~KeptVariable() {
        if (was_)
            setenv(name_.c_str(), was_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    KeptVariable(const KeptVariable&) = delete;
    KeptVariable& operator=(const KeptVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> was_;
};

std::string value(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "(unset)";
}

}  // namespace

// The window sets the libraries' variables it relies on before SDL opens the video, and
// leaves each one the player set as the player set it.
TEST(LibrarySettings, TheWindowSetsItsOwnWhereThePlayerSetNone) {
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
        KeptVariable kept[] = {KeptVariable(cases[0].name), KeptVariable(cases[1].name),
                               KeptVariable(cases[2].name)};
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
