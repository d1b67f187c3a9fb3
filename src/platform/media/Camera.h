#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace rp {

class World;

// A camera looking along its object's forward (+z) with y up. The view keeps our
// handedness on screen: the object's right (+x) is drawn on the right.
class Camera : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500;
    bool isMain = false;
    glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};

    // The first active, enabled camera marked main (or tagged "MainCamera"), or null.
    static Camera* mainCamera(World& world);

    // World to view (GL convention: the camera looks down -z of view space).
    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
};

}  // namespace rp
