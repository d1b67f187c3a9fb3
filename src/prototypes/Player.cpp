/*
 * Drives a runner who moves forward each frame, dodges between three lanes and stumbles or falls
 * on hurdles. The first frame fetches the controller and animator that the other methods rely on.
 * Lane changes only set up a sideways push, which Update then applies and fades out over the
 * following frames. A controller hit either uses up one hurt or sets the fall flag, which stops
 * Update from moving her.
 */
#include "prototypes/Player.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/TextLabel.h"
#include "runner/CineMachineShake.h"
#include "track/Hurdle.h"

namespace game {

Player::Player() {
    // Callers find these methods by string, so renaming one here breaks the bindings that use it.
    expose("Throw", &Player::Throw);
    expose("Slip", &Player::Slip);
    expose("EnableController", &Player::EnableController);
    expose("Hit", &Player::Hit);
}

void Player::OnFirstFrame() {
    _controller = object().get<rp::CharacterController>();
    _animator = object().get<rp::Animator>();
    // She moves by her controller alone: the clips' own displacement is not applied.
    _animator->applyRootMotion = false;
}

void Player::Update() {
    const float dt = world().time().deltaTime;
    if (fall) {
        world().log().write("Fall");
    } else {
        if (_controller->isGrounded()) {
            _animator->SetBool("IsGrounded", true);
        } else {
            _yVelocity -= _gravity;
            _animator->SetBool("IsGrounded", false);
        }
        // This frame moves with the lateral factor as it stood before the decay below.
        _controller->Move({s_dis * _speed * dt, _yVelocity * dt, _speed * dt});
        if (lerping) {
            if (timeElapsed < lerpDuration) {
                // The push fades linearly from endValue: with an endValue of 2 and a duration of
                // 0.5, it is 1 after 0.25 seconds.
                s_dis = endValue * (1.0f - std::clamp(timeElapsed / lerpDuration, 0.0f, 1.0f));
                timeElapsed += dt;
            } else {
                // The last factor stays: she drifts on slowly until the corridor stops her.
                timeElapsed = 0.0f;
                lerping = false;
            }
        }
    }
    glm::vec3 p = transform().position();
    // Runs after the move, and while fallen too, so no sideways push can leave her outside the
    // corridor.
    p.x = std::clamp(p.x, -kCorridor, kCorridor);
    transform().setPosition(p);
}

// The argument is the side to dodge towards, not the lane to end in: asking for the left lane from
// the right one stops in the centre. Asking again for the side she is already on, or for the
// centre, does nothing.
void Player::SwitchLane(PlayerLane player_Lane) {
    using L = PlayerLane;
    struct Move {
        const char* label;
        L lane;
        float endValue;
        const char* trigger;
    };
    Move move;
    if (playerLane == L::CentralLane && player_Lane == L::RighLane)
        move = {"Right Lane", L::RighLane, rightLaneX, "DodgeRight"};
    else if (playerLane == L::CentralLane && player_Lane == L::LeftLane)
        move = {"Left Lane", L::LeftLane, leftLaneX, "DodgeLeft"};
    else if (playerLane == L::RighLane && player_Lane == L::LeftLane)
        move = {"Central Lane", L::CentralLane, leftLaneX, "DodgeLeft"};
    else if (playerLane == L::LeftLane && player_Lane == L::RighLane)
        move = {"Central Lane", L::CentralLane, rightLaneX, "DodgeRight"};
    else
        return;
    laneText->text = move.label;
    // Must be worked out before playerLane is overwritten on the next line.
    const bool fromCentreToRight = playerLane == L::CentralLane && move.lane == L::RighLane;
    playerLane = move.lane;
    endValue = move.endValue;
    _animator->SetTrigger(move.trigger);
    // Update moves before it recomputes the push, so this dodge starts at switchDistance, while
    // the others make their first move with whatever factor was left over.
    if (fromCentreToRight) s_dis = switchDistance;
    lerping = true;
    // Restarting the clock gives a dodge begun in the middle of another its full duration.
    timeElapsed = 0.0f;
    startValue = transform().position().x;
}

void Player::TakeTurn(const std::string& T) {
    TurnCue(*laneText, *_animator, T);
}

void Player::Throw() {
    ThrowCue(*laneText, *_animator);
}

// Any string other than "L" or "R" leaves both the label and the animator untouched.
void Player::TurnCue(rp::TextLabel& label, rp::Animator& animator, const std::string& T) {
    if (T == "L") {
        label.text = "TurnLeft";
        animator.SetTrigger("LeftTurn");
    } else if (T == "R") {
        label.text = "TurnRight";
        animator.SetTrigger("RightTurn");
    }
}

void Player::ThrowCue(rp::TextLabel& label, rp::Animator& animator) {
    label.text = "Throw";
    animator.SetTrigger("Throw");
}

void Player::Slip() {
    _animator->SetTrigger("Slip");
    playerState = PlayerState::SLIDING;
}

// The hurts are tested before one is spent, so with numOfHurts at 2 she survives two hurdles and
// falls at the third. Making the hurdle's collider a trigger keeps it from blocking her again.
void Player::OnControllerHit(const rp::ControllerHit& hit) {
    rp::Collider& collider = *hit.collider;
    if (!collider.object().compareTag("Hurdle")) return;
    if (numOfHurts <= 0) {
        _animator->SetTrigger("Fall");
        collider.isTrigger = true;
        fall = true;
        Shake();
        return;
    }
    // Chosen before anything is changed, so the default case can leave without spending a hurt,
    // playing a clip or shaking the camera.
    const char* trigger = nullptr;
    rp::Ref<Hurdle> hurdle = collider.object().get<Hurdle>();
    switch (hurdle->_lan) {
        case Hurdle::Hurdle_Lan::RIGHT:
            trigger = "HitRight";
            break;
        case Hurdle::Hurdle_Lan::LEFT:
            trigger = "HitLeft";
            break;
        case Hurdle::Hurdle_Lan::CENTER:
            // A hurdle in the centre has no side of its own, so the stumble is picked at random.
            trigger = world().random().range(0, 2) == 1 ? "HitRight" : "HitLeft";
            break;
        default:
            return;  // a lane outside the three costs nothing
    }
    _animator->SetTrigger(trigger);
    numOfHurts -= 1;
    // She runs on through it.
    collider.isTrigger = true;
    Shake();
}

// Both the stumble and the fall end here, and both need a CineMachineShake instance to be present.
void Player::Shake() {
    rp::Ref<CineMachineShake> shake = CineMachineShake::Instance();
    shake->ShakeCamera(shakeIntensity, shakeTime);
}

}  // namespace game
