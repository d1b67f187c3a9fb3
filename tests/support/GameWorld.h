#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/storage/SaveStore.h"
#include "support/TempDir.h"

namespace testsupport {

inline constexpr float kFrame = 1.0f / 60.0f;

// A headless world as a run of the game has one: seeded, on scripted input, with the
// record, the preferences and the analytics saved into a folder of its own that goes
// with the fixture. The world quits before the folder goes, so what saves itself on
// quitting lands there too.
struct GameWorld {
    explicit GameWorld(uint64_t seed = 1, const std::string& folder = "rp-game")
        : savesDir(folder), world(seed) {
        world.system<rp::Input>().setBackend(input);
        world.system<rp::SaveStore>().setDirectory(saves);
        world.system<rp::AnalyticsSdk>().setDirectory(saves);
    }
    ~GameWorld() { world.quit(); }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    std::vector<std::string> errors() { return world.log().errors(); }

    TempDir savesDir;
    const std::filesystem::path& saves = savesDir.path();
    rp::World world;
    std::shared_ptr<rp::ScriptedInput> input = std::make_shared<rp::ScriptedInput>();
};

}  // namespace testsupport
