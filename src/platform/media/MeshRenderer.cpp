/*
 * Joins and leaves the world's ActiveMeshes with activation, and derives the matrix and bounding
 * sphere from the object's pose and the shape settings.
 */
#include "platform/media/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/media/ActiveMeshes.h"

namespace rp {

void MeshRenderer::OnActivate() {
    world().system<ActiveMeshes>().enter(*this);
}

void MeshRenderer::OnDeactivate() {
    world().system<ActiveMeshes>().leave(*this);
}

glm::mat4 MeshRenderer::shapeMatrix() const {
    const glm::mat4 placed = glm::translate(transform().worldMatrix(), offset_);
    if (shape_ == Shape::Figure) return glm::scale(placed, glm::vec3(size_.y));
    glm::vec3 extent = size_;
    // A size of (4, 0, 6) scales by (4, 1, 6), so a flat y cannot collapse the matrix.
    if (shape_ == Shape::Plane) extent.y = 1.0f;
    return glm::scale(placed, extent);
}

glm::vec4 MeshRenderer::bounds() const {
    const glm::mat4 m = shapeMatrix();
    // Half the sum of the axis lengths is never less than the distance to a corner: a 2 by 4 by 6
    // box gets 6, against a true 3.74.
    const float radius =
        0.5f * (glm::length(glm::vec3(m[0])) + glm::length(glm::vec3(m[1])) + glm::length(glm::vec3(m[2])));
    // A figure stands on its origin, a unit tall; the unit shapes are centred on theirs.
    const glm::vec4 middle = shape_ == Shape::Figure ? m * glm::vec4(0, 0.5f, 0, 1) : m[3];
    return glm::vec4(glm::vec3(middle), radius);
}

void MeshRenderer::setShape(Shape s) {
    shape_ = s;
    reshaped();
}

void MeshRenderer::setSize(const glm::vec3& s) {
    size_ = s;
    reshaped();
}

void MeshRenderer::setOffset(const glm::vec3& o) {
    offset_ = o;
    reshaped();
}

void MeshRenderer::reshaped() {
    // Outside the list there is no sphere to refresh, and joining marks a new one stale.
    if (slot_.index != Slot::kNone) world().system<ActiveMeshes>().placementChanged(*this);
}

}  // namespace rp
