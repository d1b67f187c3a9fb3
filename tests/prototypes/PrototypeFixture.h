#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/media/FollowRig.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/ui/TextLabel.h"
#include "runner/CineMachineShake.h"
#include "track/Hurdle.h"

namespace prototest {

inline constexpr float kFrame = 1.0f / 60.0f;

// A headless world with scripted input, a camera rig with the hit shake and a debug
// label. Every test ends with no failed step unless it says otherwise.
struct ProtoWorld {
    rp::World world{7};
    std::shared_ptr<rp::ScriptedInput> input = std::make_shared<rp::ScriptedInput>();
    rp::TextLabel* label = nullptr;
    rp::FollowRig* rig = nullptr;
    game::CineMachineShake* shake = nullptr;
    bool expectClean = true;

    ProtoWorld() {
        world.system<rp::Input>().setBackend(input);
        auto& cam = world.create("Camera");
        rig = &cam.add<rp::FollowRig>();
        shake = &cam.add<game::CineMachineShake>();
        label = &world.create("Label").add<rp::TextLabel>();
    }
    ~ProtoWorld() {
        if (expectClean) {
            EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
        }
        world.quit();
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }

    rp::SceneObject& at(const std::string& name, glm::vec3 p) {
        auto& o = world.create(name);
        o.transform.setPosition(p);
        return o;
    }

    // A floor whose top is y 0, wide and long enough for any run here.
    void ground() {
        auto& floor = at("Ground", {0, -0.5f, 100});
        auto& c = floor.add<rp::BoxCollider>();
        c.size = {40, 1, 400};
    }

    // A solid block across the lanes at `z`, tagged `tag`, with a hurdle of lane `lan`
    // when tagged "Hurdle".
    rp::BoxCollider& block(float z, const std::string& tag = "Hurdle",
                           game::Hurdle::Hurdle_Lan lan = game::Hurdle::Hurdle_Lan::CENTER) {
        auto& o = at(tag + " Block", {0, 0, z});
        o.tag = tag;
        auto& c = o.add<rp::BoxCollider>();
        c.size = {10, 2, 0.5f};
        c.center = {0, 1, 0};
        if (tag == "Hurdle") {
            auto& h = o.add<game::Hurdle>();
            h.train = true;  // keeps the lane it is given
            h._lan = lan;
        }
        return c;
    }

    // A runner's body: capsule standing on its origin and an animator with one state.
    rp::SceneObject& body(const std::string& name, glm::vec3 p, rp::Animator** animator = nullptr,
                          glm::vec3 rootMotion = glm::vec3(0.0f)) {
        auto& o = at(name, p);
        auto& c = o.add<rp::CharacterController>();
        c.height = 1.7f;
        c.radius = 0.35f;
        c.center = {0, 0.85f + c.skinWidth, 0};
        auto& a = o.add<rp::Animator>();
        a.addState({"Run", 1.0f, true, rootMotion != glm::vec3(0.0f), rootMotion});
        if (animator) *animator = &a;
        return o;
    }

    int triggers(const rp::Animator& a, const std::string& name) const {
        int n = 0;
        for (const auto& t : a.triggerHistory()) n += t == name;
        return n;
    }
};

}  // namespace prototest
