#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "husband/NavAIController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace chase {

// Frames of 1/64 s keep the steps of these speeds exact.
constexpr float kTick = 1.0f / 64;

// A headless world; sound goes to the recorder.
struct ChaseRig {
    rp::World world{1};

    // The hit event is class-wide: nothing of one world's props may reach the next.
    ~ChaseRig() { game::NavAIController::E_hitProp.clear(); }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) world.step(kTick);
    }
    static rp::ClipRef clip(const std::string& name) {
        auto c = std::make_shared<rp::AudioClip>();
        c->name = name;
        c->samples.assign(100, 0);
        return c;
    }
    std::vector<std::string> oneShots() {
        std::vector<std::string> names;
        for (auto& call : world.system<rp::SoundManager>().recorder()->plays(rp::Channel::OneShot))
            names.push_back(call.clip);
        return names;
    }
    std::vector<std::string> errors() { return world.log().errors(); }
};

struct ChaseWorld : ::testing::Test, ChaseRig {};

// The husband's root with his model and the three lane markers beside it at local x
// -2.5, 0 and 2.5. The model carries his lane controls, his animator and the collider
// tagged "AI" that decision volumes react to.
struct Husband {
    rp::SceneObject& root;
    rp::SceneObject& centerMark;
    rp::SceneObject& leftMark;
    rp::SceneObject& rightMark;
    rp::SceneObject& model;
    rp::Animator& animator;
    game::NavAIController& ai;

    explicit Husband(rp::World& world)
        : root(world.create("Husband")),
          centerMark(world.create("Center", &root)),
          leftMark(world.create("Left", &root)),
          rightMark(world.create("Right", &root)),
          model(world.create("Model", &root)),
          animator(model.add<rp::Animator>()),
          ai(model.add<game::NavAIController>()) {
        leftMark.transform.setLocalPosition({-2.5f, 0, 0});
        rightMark.transform.setLocalPosition({2.5f, 0, 0});
        model.tag = "AI";
        model.add<rp::BoxCollider>().size = {0.6f, 1.8f, 0.6f};
        ai.center = &centerMark;
        ai.left = &leftMark;
        ai.right = &rightMark;
        ai.sideSpeed = 16;  // a quarter of a metre a frame
        ai.jumpSize = 2;
        ai.jumpSpeed = 16;
        ai.downSpeed = 8;
        ai.yPos = 0;
        ai.propHitSound = ChaseRig::clip("propHit");
        ai.husbandHurtSound = ChaseRig::clip("husbandHurt");
    }

    // Puts the model on a lane's marker with the lane state to match.
    void standOn(game::NavAIController::Lan lane) {
        using L = game::NavAIController::Lan;
        auto& mark = lane == L::LEFT ? leftMark : lane == L::RIGHT ? rightMark : centerMark;
        model.transform.setLocalPosition(mark.transform.localPosition());
        ai.lan = lane;
    }
    float x() const { return model.transform.localPosition().x; }
    float y() const { return model.transform.localPosition().y; }
    // Triggers fired since the last call.
    std::vector<std::string> fired() {
        auto& h = animator.triggerHistory();
        std::vector<std::string> out(h.begin() + static_cast<long>(seen), h.end());
        seen = h.size();
        return out;
    }

private:
    size_t seen = 0;
};

}  // namespace chase
