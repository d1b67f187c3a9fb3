#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace rp {

class PhysicsWorld;

// World-space axis-aligned bounds, used by the broadphase and as a quick reject.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
};

// The world-space shape of a collider, refreshed from its transform once per physics step.
struct Shape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
    glm::vec3 half{0.5f};                                   // box: half extents along the axes
    float radius = 0.5f;                                    // sphere, capsule
    glm::vec3 a{0.0f}, b{0.0f};                             // capsule: segment ends
};

// A volume in the trigger world. It takes part while it is enabled and its object is
// active in hierarchy: it joins the physics world on activation and leaves it (reporting
// the exit of every overlap to both sides) on deactivation, disabling and destruction.
class Collider : public Behaviour {
public:
    Collider() = default;
    Collider(const Collider& o);
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // local offset of the volume

    // Shape and bounds from the object's current world transform.
    Shape worldShape() const;
    Bounds worldBounds() const { return boundsOf(worldShape()); }
    static Bounds boundsOf(const Shape& s);
    // The shape when the object's world matrix is `world`.
    virtual Shape shapeFrom(const glm::mat4& world) const = 0;

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    // The collider's own values its shape is made from, besides the transform, packed
    // for a bit-for-bit comparison: while they and the world matrix stay the same, the
    // physics world keeps the shape it has. A kind that cannot tell answers false and
    // has its shape made anew every step.
    struct ShapeInputs {
        float values[8] = {};
    };
    virtual bool shapeInputs(ShapeInputs&) const { return false; }
    // Boxes and spheres, nearly every collider of a level, are read without the call
    // through the class's table: one cache line less per collider and step.
    enum class Form : uint8_t { Other, Box, Sphere };
    explicit Collider(Form form) : form_(form) {}

private:
    friend class PhysicsWorld;
    bool inputsOf(ShapeInputs& in) const;
    Form form_ = Form::Other;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    int slot_ = -1;                    // index in the physics world's list
};

// An oriented box: size along the object's local axes, turned by its world rotation and
// stretched by its world scale.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Form::Box) {}
    glm::vec3 size{1.0f};
    Shape shapeFrom(const glm::mat4& world) const override;

protected:
    bool shapeInputs(ShapeInputs& in) const final {
        in = {{center.x, center.y, center.z, size.x, size.y, size.z}};
        return true;
    }
    friend class Collider;
};

// A sphere; the radius grows with the largest component of the world scale.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Form::Sphere) {}
    float radius = 0.5f;
    Shape shapeFrom(const glm::mat4& world) const override;

protected:
    bool shapeInputs(ShapeInputs& in) const final {
        in = {{center.x, center.y, center.z, radius}};
        return true;
    }
    friend class Collider;
};

inline bool Collider::inputsOf(ShapeInputs& in) const {
    switch (form_) {
        case Form::Box:
            return static_cast<const BoxCollider*>(this)->BoxCollider::shapeInputs(in);
        case Form::Sphere:
            return static_cast<const SphereCollider*>(this)->SphereCollider::shapeInputs(in);
        case Form::Other:
        default:
            return shapeInputs(in);
    }
}

}  // namespace rp
