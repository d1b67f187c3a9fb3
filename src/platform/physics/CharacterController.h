#pragma once
#include <glm/glm.hpp>
#include <vector>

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

    Shape shapeFrom(const glm::mat4& world) const override;

protected:
    bool shapeInputs(ShapeInputs& in) const override;

private:
    struct Obstacle {
        Collider* collider;
        Shape shape;
    };
    // The capsule as it stands, and carried by an offset from there.
    static Shape shifted(const Shape& capsule, const glm::vec3& by);
    std::vector<Obstacle> obstaclesAround(const Shape& from, const Shape& to) const;
    // Pushes the capsule (`home` carried by `offset`) out of every obstacle.
    void depenetrate(const Shape& home, glm::vec3& offset, const std::vector<Obstacle>& near,
                     const glm::vec3& moveDir, std::vector<ControllerHit>& hits, bool& grounded,
                     bool& lowWall) const;
    bool clearAt(const Shape& capsule, const std::vector<Obstacle>& near) const;

    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
};

}  // namespace rp
