/*
 * Turns its object a little each frame: the enum picks a unit axis, and speed times frame time
 * gives the angle, so 80 degrees per second over 0.025 s makes 2 degrees.
 */
#include "decoration/RotateObjects.h"

#include "platform/core/World.h"

namespace game {

glm::vec3 RotateObjects::direction(MyEnum d) {
    switch (d) {
        case MyEnum::Up:
            return {0, 1, 0};
        case MyEnum::Down:
            return {0, -1, 0};
        case MyEnum::Left:
            return {-1, 0, 0};
        case MyEnum::Right:
            return {1, 0, 0};
        case MyEnum::forward:
            return {0, 0, 1};
        case MyEnum::backward:
            return {0, 0, -1};
    }
    // Reached only by a value outside the enum, which then spins like Up.
    return {0, 1, 0};
}

void RotateObjects::Update() {
    spin_.turn(transform(), direction(dr), world().time().deltaTime * RotationSpeed);
}

}  // namespace game
