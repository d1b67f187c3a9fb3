#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataContainer.h"
#include "level/GameManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/SaveStore.h"

namespace wife {

constexpr float kFrame = 1.0f / 60;

// A headless world with scripted input, the shared record and a GameManager over it;
// sound goes to the recorder. The record saves itself when the world quits, so even a
// fixture that never means to save keeps its saves in a directory of its own, never the
// player's.
struct WifeWorld : ::testing::Test {
    std::filesystem::path worldSaves = std::filesystem::temp_directory_path() /
                                       ("wife-world-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    rp::World world{1};
    std::shared_ptr<rp::ScriptedInput> script = std::make_shared<rp::ScriptedInput>();
    game::DataContainer& data = world.asset<game::DataContainer>("DataContainer");
    game::GameManager& gameManager = world.create("GameManager").add<game::GameManager>();

    WifeWorld() {
        world.system<rp::SaveStore>().setDirectory(worldSaves);
        world.system<rp::Input>().setBackend(script);
        gameManager.dataContainer = &data;
        data.gameData.sound = true;
        data.gameData.music = true;
    }

    // A missing reference undoes the rest of a step without a crash; no fixture here
    // means to leave one out.
    void TearDown() override { EXPECT_EQ(world.log().errors(), std::vector<std::string>{}); }
    ~WifeWorld() override {
        std::error_code ignored;
        std::filesystem::remove_all(worldSaves, ignored);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }

    static rp::ClipRef clip(const std::string& name) {
        auto c = std::make_shared<rp::AudioClip>();
        c->name = name;
        c->samples.assign(100, 0);
        return c;
    }

    rp::RecorderBackend& recorder() { return *world.system<rp::SoundManager>().recorder(); }
    // Names of the one-shot sounds played so far, in order.
    std::vector<std::string> oneShots() {
        std::vector<std::string> names;
        for (auto& call : recorder().plays(rp::Channel::OneShot)) names.push_back(call.clip);
        return names;
    }
    std::vector<std::string> errors() { return world.log().errors(); }
};

}  // namespace wife
