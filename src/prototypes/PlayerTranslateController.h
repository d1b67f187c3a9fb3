#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace game {

// A keyboard lane mover on a plain transform: forward at forwardSpeed, Left Arrow (on
// release) slides it one lane left, raising it by y_dis each frame of the slide. Right
// Arrow only sets flags: nothing ever moves it to the right.
class PlayerTranslateController : public rp::Behaviour {
public:
    enum class PlayerPostion : int32_t { CENTER = 0, LEFT = 1, RIGHT = 2, CENTER_LEFT = 3, CENTE_RIGHT = 4 };

    PlayerPostion playerPostion = PlayerPostion::CENTER;
    float forwardSpeed = 0.0f;
    float sidePos = 0.0f;       // not used
    float timeElapsed = 0.0f;   // not used
    float lerpDuration = 3.0f;  // not used
    float startValue = 0.0f;    // not used
    float endValue = 10.0f;     // not used
    float valueToLerp = 0.0f;   // not used
    bool lerping = false;       // not used
    // The outer lanes stand at world x = -s_dis and +s_dis, the centre at 0.
    float s_dis = 0.0f;
    float y_dis = 0.0f;
    float sideSpeed = 0.0f;
    glm::vec3 dir{0.0f};  // not used
    bool moveLeft = false;
    bool moveRight = false;
    bool moveCenter = false;
    bool double_slide = false;  // not used

    void Update() override;

private:
    void MoveLeft();
    void MoveRight();
    void StepLeft(float dt);
};

}  // namespace game
