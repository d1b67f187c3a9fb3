/*
 * Registers colliders with the physics world and turns their local values and a world matrix into
 * world-space shapes and bounds. Activation adds a collider and deactivation removes it, while
 * destruction only makes the world forget it.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace rp {

// The registration fields are not copied: a copy starts outside the physics world and joins
// through its own activation.
Collider::Collider(const Collider& o)
    : Behaviour(o), isTrigger(o.isTrigger), center(o.center), form_(o.form_) {}

Collider::~Collider() {
    // Freed while still in play only when the whole world goes: no one is left to tell.
    if (physics_) physics_->forget(*this);
}

void Collider::OnActivate() {
    world().system<PhysicsWorld>().add(*this);
}

void Collider::OnDeactivate() {
    if (physics_) physics_->remove(*this);
}

Bounds Collider::boundsOf(const Shape& s) {
    switch (s.kind) {
        case Shape::Kind::Sphere:
            return {s.center - glm::vec3(s.radius), s.center + glm::vec3(s.radius)};
        case Shape::Kind::Capsule:
            return {glm::min(s.a, s.b) - glm::vec3(s.radius), glm::max(s.a, s.b) + glm::vec3(s.radius)};
        case Shape::Kind::Box:
        default: {
            // Sums how far each turned half axis reaches along the world axes. A box of half
            // extents 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 in x and z.
            glm::vec3 e = glm::abs(s.axes[0]) * s.half.x + glm::abs(s.axes[1]) * s.half.y +
                          glm::abs(s.axes[2]) * s.half.z;
            return {s.center - e, s.center + e};
        }
    }
}

Shape Collider::worldShape() const {
    return shapeFrom(transform().worldMatrix());
}

Shape BoxCollider::shapeFrom(const glm::mat4& m) const {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.center = glm::vec3(m * glm::vec4(center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        glm::vec3 col(m[i]);
        float len = glm::length(col);
        // A column scaled to nothing has no direction, so a unit axis stands in, and the half
        // extent next to it shrinks to almost zero.
        s.axes[i] = len > 1e-12f ? col / len : glm::vec3(i == 0, i == 1, i == 2);
        s.half[i] = std::abs(size[i]) * 0.5f * len;
    }
    return s;
}

Shape SphereCollider::shapeFrom(const glm::mat4& m) const {
    Shape s;
    s.kind = Shape::Kind::Sphere;
    s.center = glm::vec3(m * glm::vec4(center, 1.0f));
    float scale =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    s.radius = std::abs(radius) * scale;
    return s;
}

}  // namespace rp
