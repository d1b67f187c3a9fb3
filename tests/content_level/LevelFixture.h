#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/level/Level.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/storage/SaveStore.h"

namespace levelscene {

inline constexpr float kFrame = 1.0f / 60.0f;

// A headless world with scripted input and a save folder of its own, holding the level.
struct LevelWorld {
    explicit LevelWorld(uint64_t seed = 1) : world(seed) {
        world.system<rp::Input>().setBackend(input);
        world.system<rp::SaveStore>().setDirectory(saves);
        world.system<rp::AnalyticsSdk>().setDirectory(saves);
    }
    ~LevelWorld() {
        world.quit();
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

    void build(const content::LevelOptions& options = {}) { level = content::buildLevel(world, options); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    std::vector<std::string> errors() { return world.log().errors(); }

    std::filesystem::path saves = std::filesystem::temp_directory_path() /
                                  ("level-scene-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    rp::World world;
    std::shared_ptr<rp::ScriptedInput> input = std::make_shared<rp::ScriptedInput>();
    content::Level level;
};

}  // namespace levelscene
