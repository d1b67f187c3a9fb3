#include "husband/ThrowingProp.h"

#include <algorithm>

#include "husband/NavAIController.h"
#include "level/GameController.h"
#include "platform/core/World.h"

namespace game {

void ThrowingProp::OnActivate() {
    target = rp::Ref<GameController>(GameController::Instance())->throwingTarget;
    _startPos = transform().position();
    lerping = true;
    NavAIController::E_hitProp.add(*this, [this] { DestroyThis(); });
    rotationSpeed = world().random().range(min_Speed, max_Speed);
}

void ThrowingProp::Update() {
    const float dt = world().time().deltaTime;
    if (lerping) {
        const glm::vec3 goal = target->transform.position();
        if (_timeElapse < speed) {
            // Each frame closes the fraction t of what is left, so it homes in faster
            // and faster and sits on the target when the time is up. The arc rides on
            // that straight way and is taken off again before each step.
            float t = std::clamp(_timeElapse / speed, 0.0f, 1.0f);
            glm::vec3 at = transform().position() - arcOffset_;
            at += (goal - at) * t;
            _timeElapse += dt;
            const float u = std::clamp(_timeElapse / speed, 0.0f, 1.0f);
            arcOffset_ = glm::vec3(0.0f, 4.0f * arcHeight * u * (1.0f - u), 0.0f);
            transform().setPosition(at + arcOffset_);
        } else {
            _timeElapse = 0.0f;
            arcOffset_ = glm::vec3(0.0f);
            transform().setPosition(goal);
            lerping = false;
        }
    }
    static constexpr glm::vec3 kAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    transform().rotate(kAxes[static_cast<int>(axis)], rotationSpeed * dt);
}

void ThrowingProp::OnDeactivate() {
    NavAIController::E_hitProp.remove(*this);
}

void ThrowingProp::DestroyThis() {
    world().destroy(object());
}

}  // namespace game
