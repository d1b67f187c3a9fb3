#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// A thrown prop: closes on the level's throwing target for `speed` scaled seconds while
// it spins, then rests there, spinning, until the husband is hit by any prop.
class ThrowingProp : public rp::Behaviour {
public:
    enum class Axis { X_Axis = 0, Y_Axis = 1, Z_Axis = 2 };

    // Taken from the level controller on activation.
    rp::Ref<rp::SceneObject> target;
    float min_Speed = 0.0f;  // degrees per second
    float max_Speed = 0.0f;

private:
    float rotationSpeed = 0.0f;

public:
    Axis axis = Axis::Y_Axis;
    // The flight time in scaled seconds (not a speed): 0 or less lands on the target at once.
    float speed = 1.0f;
    // Metres the flight bows up over the way it closes, highest halfway through the time
    // and back to nothing as it lands on the target; 0 flies straight.
    float arcHeight = 0.0f;
    // Seconds the husband reels when this prop strikes him (0: as his animator has it).
    float hitReaction = 0.0f;

private:
    float _timeElapse = 0.0f;
    bool lerping = false;
    glm::vec3 _startPos{0.0f};
    glm::vec3 arcOffset_{0.0f};  // how far above its straight way the flight stands now

public:
    void OnActivate() override;
    void Update() override;
    void OnDeactivate() override;

    float spinSpeed() const { return rotationSpeed; }
    bool flying() const { return lerping; }

private:
    void DestroyThis();
};

}  // namespace game
