#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataContainer.h"
#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/SaveStore.h"
#include "runner/HurdleDetector.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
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

// The wife's lane controls under her root, laid out as the level lays them: the three
// lane marks (local x -2.5, 0 and 2.5), her model with its animator and controls, and
// her slide detector, the controls pointed at them, at the game manager and at her
// path follower. Each test sets the speeds and sounds it measures with.
struct WifeControls {
    rp::SceneObject& centerMark;
    rp::SceneObject& leftMark;
    rp::SceneObject& rightMark;
    rp::SceneObject& model;
    rp::Animator& animator;
    game::NavPlayerController& controls;
    game::HurdleDetector& detector;

    WifeControls(rp::World& world, rp::SceneObject& root, game::GameManager& manager, game::PlayerCube& cube)
        : centerMark(world.create("Center", &root)),
          leftMark(world.create("Left", &root)),
          rightMark(world.create("Right", &root)),
          model(world.create("Model", &root)),
          animator(model.add<rp::Animator>()),
          controls(model.add<game::NavPlayerController>()),
          detector(world.create("Detector", &root).add<game::HurdleDetector>()) {
        leftMark.transform.localPosition = {-2.5f, 0, 0};
        rightMark.transform.localPosition = {2.5f, 0, 0};
        controls.gameManager = &manager;
        controls.playerCube = &cube;
        controls.hurdleDetector = &detector;
        controls.center = &centerMark;
        controls.left = &leftMark;
        controls.right = &rightMark;
    }
};

}  // namespace wife
