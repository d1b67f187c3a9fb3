#pragma once
#include <gtest/gtest.h>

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
#include "support/GameWorld.h"
#include "support/PrefabRunners.h"

namespace wife {

using testsupport::kFrame;

// A headless world with scripted input, the shared record and a GameManager over it;
// sound goes to the recorder. The record saves itself when the world quits, so even a
// fixture that never means to save keeps its saves in a directory of its own, never the
// player's.
struct WifeWorld : ::testing::Test, testsupport::GameWorld {
    std::shared_ptr<rp::ScriptedInput>& script = input;
    game::DataContainer& data = world.asset<game::DataContainer>("DataContainer");
    game::GameManager& gameManager = world.create("GameManager").add<game::GameManager>();

    WifeWorld() : GameWorld(1, "rp-wife") {
        gameManager.dataContainer = &data;
        data.gameData.sound = true;
        data.gameData.music = true;
    }

    // A missing reference undoes the rest of a step without a crash; no fixture here
    // means to leave one out.
    void TearDown() override { EXPECT_EQ(world.log().errors(), std::vector<std::string>{}); }

    static rp::ClipRef clip(const std::string& name) { return testsupport::namedClip(name); }

    rp::RecorderBackend& recorder() { return *world.system<rp::SoundManager>().recorder(); }
    // Names of the one-shot sounds played so far, in order.
    std::vector<std::string> oneShots() {
        std::vector<std::string> names;
        for (auto& call : recorder().plays(rp::Channel::OneShot)) names.push_back(call.clip);
        return names;
    }
};

}  // namespace wife
