#pragma once
// The game's own level in play, for the benchmarks that time a frame of it.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/bot/AutoplayBot.h"
#include "content/scenes/Scenes.h"
#include "level/GameController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/storage/SaveStore.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

// The median frame of a repetition beside the mean the library reports: a placement of
// the next patch costs a frame many times the usual, and the mean carries it.
inline double medianMicroseconds(std::vector<double>& seconds) {
    if (seconds.empty()) return 0.0;
    auto mid = seconds.begin() + static_cast<long>(seconds.size() / 2);
    std::nth_element(seconds.begin(), mid, seconds.end());
    return *mid * 1e6;
}

// The game's own level, from the start scene as a player starts it, stepped past the
// intro until the runners have been under way for a few seconds. The autoplay bot plays
// the wife so she lives long enough to be timed.
class LevelInPlay {
public:
    explicit LevelInPlay(uint64_t seed) : world_(seed), input_(std::make_shared<rp::ScriptedInput>()) {
        world_.log().keepInMemory(false);
        const auto dir = std::filesystem::temp_directory_path() / "rp-bench-level";
        world_.system<rp::SaveStore>().setDirectory(dir);
        world_.system<rp::AnalyticsSdk>().setDirectory(dir);
        world_.system<rp::Input>().setBackend(input_);
        bot_ = std::make_unique<content::AutoplayBot>(input_);

        auto& scenes = world_.system<rp::SceneManager>();
        content::registerScenes(scenes);
        scenes.loadNow(scenes.indexOf("start"));
        const int level = scenes.indexOf("level");
        for (int i = 0; i < 3600 && scenes.activeScene() != level; ++i) world_.step(kFrame);
        // Play starts when the level fader brings the runners in after the intro.
        for (int i = 0; i < 3600 && !inPlay(); ++i) frame();
        for (int i = 0; i < 180; ++i) frame();
        ok_ = scenes.activeScene() == level && inPlay();
        playFrom_ = frames_ - 180;
    }

    bool ok() const { return ok_; }
    rp::World& world() { return world_; }
    // Over once the level has ended or the catch is in: the frames after it are the
    // ending, not play.
    bool over() const {
        const auto* c = game::GameController::Instance();
        return !c || c->gameOver || frames_ > 30000;
    }
    size_t behaviours() const { return world_.behaviourCount(); }
    size_t colliders() const {
        const auto* physics = world_.findSystem<rp::PhysicsWorld>();
        return physics ? physics->colliderCount() : 0;
    }
    // Seconds since the runners came into play.
    double played() const { return static_cast<double>(frames_ - playFrom_) * kFrame; }

    // One frame; returns the seconds World::step took.
    double frame() {
        bot_->think(world_);
        const auto t0 = std::chrono::steady_clock::now();
        world_.step(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        ++frames_;
        return std::chrono::duration<double>(t1 - t0).count();
    }

private:
    bool inPlay() const {
        const auto* c = game::GameController::Instance();
        return c && c->playerCube && c->playerCube->activeInHierarchy();
    }

    rp::World world_;
    std::shared_ptr<rp::ScriptedInput> input_;
    std::unique_ptr<content::AutoplayBot> bot_;
    uint64_t frames_ = 0;
    uint64_t playFrom_ = 0;
    bool ok_ = false;
};

}  // namespace bench
