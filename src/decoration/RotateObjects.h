#pragma once
#include <glm/glm.hpp>

#include "decoration/SpinStep.h"
#include "platform/core/Behaviour.h"

namespace game {

// A steady spin in the object's own frame about one of six fixed directions.
class RotateObjects : public rp::Behaviour {
public:
    enum class MyEnum { Up = 0, Down = 1, Left = 2, Right = 3, forward = 4, backward = 5 };

    float RotationSpeed = 80;  // degrees per second
    MyEnum dr = MyEnum::Up;

    // The unit vector of a direction.
    static glm::vec3 direction(MyEnum d);

    void Update() override;

private:
    SpinStep spin_;
};

}  // namespace game
