/*
 * Assembles four switched-off runner templates from shared pieces: a bare object, a capsule where
 * one is needed, and a figure with its animator. Each builder then adds the script that moves the
 * runner and fills in its numbers from the tunables. The first two have a CharacterController and
 * PrototypeInput; the last two have neither.
 */
#include "content/prototypes/PrototypeRunners.h"

#include <memory>
#include <string>

#include "content/prefabs/FigureLooks.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/RunnerAnimation.h"
#include "content/prototypes/StridePace.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/TextLabel.h"
#include "prototypes/CameraMovement.h"
#include "prototypes/Fall.h"
#include "prototypes/Player.h"
#include "prototypes/PlayerController.h"
#include "prototypes/PlayerTranslateController.h"
#include "prototypes/PrototypeInput.h"

namespace content {

namespace {

// The runners' figure and state graph, with the triggers the lane runners fire besides
// the wife's: "HitRight" plays the hit, the turns play the dodges.
rp::Animator& figure(rp::SceneObject& o, const PrototypeRunnerTunables& t) {
    auto& animator = o.add<rp::Animator>();
    // The graph is authored first, since the transitions below name states that belong to it.
    authorRunnerAnimator(animator, "HitLeft");
    using rp::AnimTransition;
    animator.addTransition(AnimTransition::Trigger("Any", "Hit", "HitRight"));
    animator.addTransition(AnimTransition::Trigger("Any", "DodgeLeft", "LeftTurn"));
    animator.addTransition(AnimTransition::Trigger("Any", "DodgeRight", "RightTurn"));
    kit::figure(o, wifeLook(), t.figureSize, t.color);
    return animator;
}

rp::SceneObject& runner(rp::World& w, const std::string& name) {
    auto& o = w.create(name);
    // Switched off before any component is added, so the template is inactive from the start.
    o.setActive(false);
    return o;
}

rp::CharacterController& capsule(rp::SceneObject& o, const PrototypeRunnerTunables& t) {
    auto& c = o.add<rp::CharacterController>();
    c.height = t.capsuleHeight;
    c.radius = t.capsuleRadius;
    // Puts the capsule's lowest point one skin width above the object's origin: half of 1.7 is
    // 0.85, with the skin width added on top.
    c.center = {0.0f, t.capsuleHeight / 2 + c.skinWidth, 0.0f};
    return c;
}

}  // namespace

rp::SceneObject& buildLaneRunner(rp::World& w, rp::TextLabel& laneText, const PrototypeRunnerTunables& t) {
    auto& o = runner(w, "Player");
    capsule(o, t);
    rp::Animator& animator = figure(o, t);
    animator.addHook("Fall", std::make_shared<game::Fall>());
    auto& p = o.add<game::Player>();
    p.laneText = laneText;
    // These are factors, not metres: about 0.333 to either side, with a switch distance equal to
    // the spacing between neighbouring lanes.
    p.rightLaneX = t.laneFactor;
    p.leftLaneX = -t.laneFactor;
    p.switchDistance = t.laneFactor;
    p.centralLaneX = 0.0f;
    p.numOfHurts = t.numOfHurts;
    p.shakeTime = t.shakeTime;
    p.shakeIntensity = t.shakeIntensity;
    o.add<game::PrototypeInput>();
    return o;
}

rp::SceneObject& buildRootMotionRunner(rp::World& w, rp::TextLabel& laneText,
                                       const PrototypeRunnerTunables& t) {
    auto& o = runner(w, "PlayerController");
    capsule(o, t);
    // Kinematic, so forces do not push the body; its movement comes from the controller and the
    // clips.
    o.add<rp::Rigidbody>().isKinematic = true;
    rp::Animator& animator = figure(o, t);
    // Clips that carry the body: a dodge a lane sideways, a jump upwards. The jump plays
    // to its end, since nothing here reports landing.
    const float side = t.laneWidth / t.dodgeSeconds;
    // Each s is a copy, so a change counts only once addState hands it back. Covering 2.5 m in 0.3
    // s makes a dodge about 8.33 m/s, negative to the left. The jump keeps its authored length,
    // and states other than these three are passed over.
    for (rp::AnimState s : animator.states()) {
        if (s.name == "DodgeLeft" || s.name == "DodgeRight") {
            s.length = t.dodgeSeconds;
            s.rootMotionVelocity = {s.name == "DodgeLeft" ? -side : side, 0.0f, 0.0f};
        } else if (s.name == "Jump") {
            s.rootMotionVelocity = {0.0f, t.jumpRise, 0.0f};
        } else {
            continue;
        }
        s.rootMotion = true;
        animator.addState(s);
    }
    animator.SetBool("IsGrounded", false);
    animator.addTransition(rp::AnimTransition::End("Jump", "Run"));
    auto& c = o.add<game::PlayerController>();
    c.animator = animator;
    c.laneText = laneText;
    c.r_speed = t.forwardPerFrame;
    c.jumpSize = t.jumpSize;
    c.switchDistance = 1.0f;
    c.leftOffset = 1.0f;
    // Lane positions in metres here, unlike the factors given to Player.
    c.leftLaneX = -t.laneWidth;
    c.centralLaneX = 0.0f;
    c.rightLaneX = t.laneWidth;
    o.add<game::PrototypeInput>();
    return o;
}

rp::SceneObject& buildKeyboardMover(rp::World& w, const PrototypeRunnerTunables& t) {
    auto& o = runner(w, "PlayerTranslateController");
    figure(o, t);
    auto& m = o.add<game::PlayerTranslateController>();
    m.forwardSpeed = t.translateForward;
    m.s_dis = t.laneWidth;
    m.y_dis = 0.0f;  // a mover that rose off the road would leave the runner hanging
    m.sideSpeed = t.translateSide;
    return o;
}

rp::SceneObject& buildFreeMover(rp::World& w, const PrototypeRunnerTunables& t) {
    auto& o = runner(w, "CameraMovement");
    // StridePace looks up the animator on activation, so the figure has to be on the object by
    // then.
    figure(o, t);
    o.add<game::CameraMovement>();
    // It stands still between key presses: so does the figure.
    o.add<StridePace>();
    return o;
}

}  // namespace content
