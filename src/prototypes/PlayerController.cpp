#include "prototypes/PlayerController.h"

#include <algorithm>
#include <sstream>

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/TextLabel.h"

namespace game {

PlayerController::PlayerController() {
    expose("JumpCharacter", &PlayerController::JumpCharacter);
    expose("Jump", &PlayerController::Jump);
    expose("Throw", &PlayerController::Throw);
    expose("Slip", &PlayerController::Slip);
}

void PlayerController::OnActivate() {
    characterController = object().get<rp::CharacterController>();
    rigidbody = object().get<rp::Rigidbody>();
    // Root motion is read, never applied by the animator itself.
    if (animator) animator->applyRootMotion = false;
}

void PlayerController::Update() {
    const float dt = world().time().deltaTime;
    MoveByState(dt, animator->deltaPosition());
    // The blend shares lerping and timeElapsed with the jump above: during a jump's blend
    // the time runs on twice a frame.
    if (lerping) BlendToLane(dt);
    glm::vec3 p = transform().position();
    p.x = std::clamp(p.x, -kCorridor, kCorridor);
    transform().setPosition(p);
}

void PlayerController::MoveByState(float dt, glm::vec3 rootMotion) {
    if (playerState == PlayerState::JUMP) {
        if (lerping) {
            if (timeElapsed < lerpDuration) {
                y_dis = std::clamp(timeElapsed / lerpDuration, 0.0f, 1.0f) * jumpSize;
                PlaceAtX(valueToLerp);
                timeElapsed += dt;
            } else {
                lerping = false;
                y_dis = jumpSize;
                timeElapsed = 0.0f;
            }
        }
        velocity = {s_dis * rootMotion.x, y_dis * rootMotion.y, r_speed};
        std::ostringstream line;
        line << "Delta pos " << velocity.y;
        world().log().write(line.str());
        characterController->Move(velocity);
        world().log().write("Jump is done");
    } else if (playerState == PlayerState::RUNNING) {
        velocity = {s_dis * rootMotion.x, 0.0f, r_speed};
        characterController->Move(velocity);
    }
}

void PlayerController::BlendToLane(float dt) {
    const float laneX = LaneX();
    if (timeElapsed < lerpDuration) {
        const float x = transform().position().x;
        valueToLerp = x + (laneX - x) * std::clamp(timeElapsed / lerpDuration, 0.0f, 1.0f);
        PlaceAtX(valueToLerp);
        timeElapsed += dt;
    } else {
        PlaceAtX(laneX);
        timeElapsed = 0.0f;
        lerping = false;
    }
}

float PlayerController::LaneX() const {
    switch (playerLane) {
        case PlayerLane::LeftLane:
            return leftLaneX;
        case PlayerLane::RighLane:
            return rightLaneX;
        case PlayerLane::CentralLane:
        default:
            return centralLaneX;
    }
}

// On the ground, at its own z.
void PlayerController::PlaceAtX(float x) {
    transform().setPosition({x, 0.0f, transform().position().z});
}

void PlayerController::JumpCharacter() {
    characterController->Move({0.0f, jumpSize, 0.0f});
}

void PlayerController::SwitchLane(PlayerLane player_Lane) {
    using L = PlayerLane;
    struct Move {
        const char* label;
        L lane;
        float sideways;
        const char* trigger;
    };
    Move move;
    // From the centre to the right the factor is switchDistance, as from the left lane
    // back to the centre: taken from the frame's root motion (the run's, which has no
    // sideways part) it came out 0, and the dodge went nowhere.
    if (playerLane == L::CentralLane && player_Lane == L::RighLane)
        move = {"Right Lane", L::RighLane, switchDistance, "DodgeRight"};
    else if (playerLane == L::CentralLane && player_Lane == L::LeftLane)
        move = {"Left Lane", L::LeftLane, switchDistance * leftOffset, "DodgeLeft"};
    else if (playerLane == L::RighLane && player_Lane == L::LeftLane)
        move = {"Central Lane", L::CentralLane, switchDistance * leftOffset, "DodgeLeft"};
    else if (playerLane == L::LeftLane && player_Lane == L::RighLane)
        move = {"Central Lane", L::CentralLane, switchDistance, "DodgeRight"};
    else
        return;
    laneText->text = move.label;
    playerLane = move.lane;
    s_dis = move.sideways;
    animator->SetTrigger(move.trigger);
}

void PlayerController::Jump() {
    playerState = PlayerState::JUMP;
    lerping = true;
    timeElapsed = 0.0f;
    // The blend's first step puts it at valueToLerp: left from an earlier blend (or 0
    // before the first), it would snap the runner to another lane's x before blending.
    valueToLerp = transform().position().x;
    animator->SetTrigger("Jump");
}

void PlayerController::Throw() {
    Player::ThrowCue(*laneText, *animator);
}

void PlayerController::Slip() {
    animator->SetTrigger("Slip");
}

void PlayerController::TakeTurn(const std::string& T) {
    Player::TurnCue(*laneText, *animator, T);
}

}  // namespace game
