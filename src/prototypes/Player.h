#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
class CharacterController;
class TextLabel;
}  // namespace rp

namespace game {

class HurdleDetector;

// A lane runner on a character controller: straight ahead along world z at a constant
// speed, gravity taken off once per frame in the air, a sideways drift after a lane
// switch that dies away, and a hit budget against hurdles it bumps into. It reads no
// input: SwitchLane, TakeTurn, Throw and Slip are public so that an input layer (the
// prototypes scene's PrototypeInput) drives them.
class Player : public rp::Behaviour {
public:
    // Used as a direction by SwitchLane: RighLane one lane right, LeftLane one left.
    enum class PlayerLane : int32_t { LeftLane = 0, RighLane = 1, CentralLane = 2 };
    enum class PlayerState : int32_t {
        RUNNING = 0,
        JUMP = 1,
        LEFT_TURNING = 2,
        RIGHT_TURNING = 3,
        SLIDING = 4,
        HURT = 5,
        FALL = 6,
        AT_TURN = 7
    };
    // The world x corridor she is held in.
    static constexpr float kCorridor = 3.85f;

    PlayerState playerState = PlayerState::RUNNING;
    PlayerLane playerLane = PlayerLane::CentralLane;
    rp::Ref<HurdleDetector> hurdleDetector;  // not used
    float shakeTime = 0.0f;
    float shakeIntensity = 0.0f;
    rp::Ref<rp::TextLabel> laneText;
    rp::Ref<rp::CharacterController> _controller;
    rp::Ref<rp::Animator> _animator;
    float _speed = 5.0f;
    float _jumpHeight = 10.0f;  // not read
    // Taken off _yVelocity once per frame in the air, whatever the frame's length.
    float _gravity = 1.0f;
    float _yVelocity = 0.0f;
    // Lateral factor: the sideways speed is s_dis x _speed.
    float s_dis = 0.0f;
    float switchDistance = 0.0f;
    float leftOffset = 0.0f;  // not used
    float leftLaneX = 0.0f;
    float centralLaneX = 0.0f;  // not used
    float rightLaneX = 0.0f;
    float timeElapsed = 0.0f;
    float lerpDuration = 3.0f;
    float startValue = 0.0f;
    float endValue = 10.0f;
    float valueToLerp = 0.0f;  // not used
    int numOfHurts = 0;
    glm::vec3 velocity{0.0f};  // not used
    glm::vec3 position{0.0f};  // not used
    bool lerping = false;
    // Once fallen she stays down for good.
    bool fall = false;

    Player();

    void OnFirstFrame() override;
    void Update() override;
    void OnControllerHit(const rp::ControllerHit& hit) override;

    void SwitchLane(PlayerLane player_Lane);
    // "L" or "R"; anything else does nothing.
    void TakeTurn(const std::string& T);
    void Throw();
    void Slip();
    void EnableController() {}
    void Hit() {}

    // What a turn and a throw show, shared with the second lane runner.
    static void TurnCue(rp::TextLabel& label, rp::Animator& animator, const std::string& T);
    static void ThrowCue(rp::TextLabel& label, rp::Animator& animator);

private:
    void Shake();
};

}  // namespace game
