#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace rp {

// Exact overlap of two world shapes; touching is not overlapping.
bool shapesOverlap(const Shape& a, const Shape& b);

// Nearest point of an oriented box (solid) to p.
glm::vec3 closestPointOnBox(const Shape& box, const glm::vec3& p);
glm::vec3 closestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);
// Closest points of two segments, written to c1 (on p1-q1) and c2 (on p2-q2).
void closestPointsOfSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                             const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2);

// How far a capsule sinks into a shape: depth > 0 when they overlap, with the normal
// pointing out of the shape towards the capsule and the contact point on the shape.
struct Penetration {
    float depth = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 point{0.0f};
};
Penetration capsulePenetration(const Shape& capsule, const Shape& other);

// Entry distance of a ray (unit direction) into a shape, if it enters within maxDistance.
bool rayShape(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const Shape& s,
              float& distance, glm::vec3& normal);

}  // namespace rp
