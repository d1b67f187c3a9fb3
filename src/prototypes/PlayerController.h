#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "prototypes/Player.h"

namespace rp {
class Animator;
class CharacterController;
class Rigidbody;
class TextLabel;
}  // namespace rp

namespace game {

// A second lane runner on a character controller. Its forward step is a fixed distance
// per frame; sideways and vertical motion are the animator's root-motion displacement of
// the frame scaled by factors, which a lane switch sets; a jump starts a blend that also
// pulls it towards its lane's x. No gravity, no hurdle handling, no shake. It reads no
// input: SwitchLane, Jump, Throw, Slip and TakeTurn are public for an input layer.
class PlayerController : public rp::Behaviour {
public:
    // The same lanes and states as the first lane runner's.
    using PlayerLane = Player::PlayerLane;
    using PlayerState = Player::PlayerState;
    static constexpr float kCorridor = 4.3f;

    float ySpeed = 0.0f;  // not used
    float jumpSize = 0.0f;
    rp::Ref<rp::Animator> animator;
    rp::Ref<rp::TextLabel> laneText;
    PlayerState playerState = PlayerState::RUNNING;
    PlayerLane playerLane = PlayerLane::CentralLane;
    rp::Ref<rp::CharacterController> characterController;
    rp::Ref<rp::Rigidbody> rigidbody;  // not used
    // Forward distance per frame, whatever the frame's length.
    float r_speed = 0.0f;
    float switchDistance = 0.0f;
    float leftOffset = 0.0f;
    float leftLaneX = 0.0f;
    float centralLaneX = 0.0f;
    float rightLaneX = 0.0f;
    float s_dis = 0.0f;
    float y_dis = 0.0f;
    float timeElapsed = 0.0f;
    float lerpDuration = 3.0f;
    float startValue = 0.0f;  // not used
    float endValue = 10.0f;   // not used
    float valueToLerp = 0.0f;
    glm::vec3 velocity{0.0f};
    glm::vec3 position{0.0f};  // not used
    bool lerping = false;

    PlayerController();

    void OnActivate() override;
    void Update() override;

    // Up by jumpSize at once.
    void JumpCharacter();
    void SwitchLane(PlayerLane player_Lane);
    void Jump();
    void Throw();
    void Slip();
    void TakeTurn(const std::string& T);

private:
    void MoveByState(float dt, glm::vec3 rootMotion);
    void BlendToLane(float dt);
    float LaneX() const;
    void PlaceAtX(float x);
};

}  // namespace game
