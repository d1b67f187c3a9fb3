#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/audio/SoundBank.h"
#include "content/prefabs/Runners.h"
#include "content/prefabs/StateSound.h"
#include "data/DataContainer.h"
#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/SaveStore.h"
#include "runner/CollectableCollector.h"
#include "runner/HurdleDetector.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "support/GameWorld.h"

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

// The game's sounds as short silent clips named for what they are, so a test reads the
// one-shots played by name.
inline const content::SoundBank& namedSounds() {
    static const content::SoundBank bank = [] {
        content::SoundBank b;
        for (auto [clip, name] : {std::pair{&b.jump, "jump"},
                                  {&b.slide, "slide"},
                                  {&b.side, "side"},
                                  {&b.coin, "coin"},
                                  {&b.hit, "hit"},
                                  {&b.throwProp, "throw"},
                                  {&b.hurt, "hurt"},
                                  {&b.click, "click"},
                                  {&b.prize, "prize"},
                                  {&b.success, "success"},
                                  {&b.fail, "fail"},
                                  {&b.husbandHit1, "husbandHit"},
                                  {&b.menuMusic, "menuMusic"},
                                  {&b.levelMusic, "levelMusic"},
                                  {&b.loadingMusic, "loadingMusic"}})
            *clip = WifeWorld::clip(name);
        return b;
    }();
    return bank;
}

// The husband and the wife as the level builds them, both still switched off, with
// the part of the level's wiring that needs only the game manager: her controls play
// their sounds through it, her collector counts into it and her "Hit" state is heard.
// What else of the level her behaviours reach, the fixture or the test sets.
struct PrefabRunners {
    content::Husband him;
    content::Wife her;

    explicit PrefabRunners(WifeWorld& f, const content::WifeTunables& tunables = {})
        : him(content::buildHusband(f.world, namedSounds())),
          her(content::buildWife(f.world, him, namedSounds(), tunables)) {
        her.controls->gameManager = &f.gameManager;
        her.collector->gameManager = &f.gameManager;
        her.animator->addHook("Hit", std::make_shared<content::StateSound>(f.gameManager, namedSounds().hit));
    }
};

}  // namespace wife
