#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/ControllerHit.h"

namespace rp {

// An upright capsule moved by explicit displacements. It collides with solid (non
// trigger) enabled colliders, sliding along them, stands on slopes up to slopeLimit,
// climbs ledges up to stepOffset, and raises a controller hit on its object's behaviours
// once per collider bumped in a move. It is itself a solid collider, so trigger volumes
// see it.
class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.01f;
    // center (inherited) is the capsule's local centre.

    // Moves the object by delta as far as the solid colliders allow.
    void Move(glm::vec3 delta);
    bool isGrounded() const { return grounded_; }
    glm::vec3 velocity() const { return velocity_; }

    Shape worldShape() const override;

private:
    struct Obstacle {
        Collider* collider;
        Shape shape;
    };
    Shape capsuleAt(const glm::vec3& objectPosition) const;
    std::vector<Obstacle> obstaclesAround(const glm::vec3& from, const glm::vec3& to) const;
    // Pushes the capsule out of every obstacle; true when it bumped something.
    bool depenetrate(glm::vec3& pos, const std::vector<Obstacle>& near, const glm::vec3& moveDir,
                     std::vector<ControllerHit>& hits, bool& grounded, bool& lowWall) const;
    bool clearAt(const glm::vec3& pos, const std::vector<Obstacle>& near) const;

    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
};

}  // namespace rp
