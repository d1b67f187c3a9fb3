#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "level/GameController.h"
#include "platform/core/World.h"
#include "platform/storage/SaveStore.h"
#include "support/TempDir.h"
#include "support/TestLevel.h"

namespace leveltest {

// Counts the activations of the object it sits on (a screen shown, a runner in play).
struct Activations : rp::Behaviour {
    int count = 0;
    void OnActivate() override { ++count; }
};

// The test level in a world of its own, with its saves going to a fresh directory.
// Frames are counted from the level's load: frame n ends at n/60 s.
struct LevelFixture : ::testing::Test {
    testsupport::TempDir saves{"rp-level"};
    const std::filesystem::path& dir = saves.path();
    std::unique_ptr<rp::World> world;
    content::TestLevel level;

    // `slot` is the start slot the level draws (scripted), -1 to leave it to the seed;
    // `record` edits the player's record before the level reads it.
    void load(const content::TestLevelOptions& options = {}, int slot = 0, uint64_t seed = 1,
              const std::function<void(game::GameData&)>& record = {}) {
        world = std::make_unique<rp::World>(seed);
        world->system<rp::SaveStore>().setDirectory(dir);
        if (record) record(content::dataContainer(*world).gameData);
        // Each slot's prop spot draws its chance of an offer first (9: none), then the
        // controller draws the slot.
        if (slot >= 0) {
            for (size_t i = 0; i < options.introSeconds.size(); ++i) world->random().scriptInts({9});
            world->random().scriptInts({slot});
        }
        level = content::buildTestLevel(*world, options);
    }
    void step(int frames = 1) { world->run(frames); }
    int frame() const { return static_cast<int>(world->time().frameCount); }
    game::GameController& controller() { return *level.controller; }
    // Runs until the intro is over and the fader's closing event has swapped the canvases.
    void playIntro() {
        while (!level.playCanvas->activeSelf() && frame() < 60 * 30) step();
        ASSERT_TRUE(level.playCanvas->activeSelf());
    }
};

}  // namespace leveltest
