/*
 * Derives world placement from local values by walking up the parents, and turns world values
 * written by callers back into local ones. Matrix reads go through checkWorld(), which rebuilds a
 * cached matrix only when its inputs differ. Rotations are composed separately as quaternions, so
 * scale never enters them. World setters end in the local setters, which call moved() on a real
 * change.
 */
#include "platform/core/Transform.h"

#include <atomic>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rp {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

// A point is scaled first, then rotated, then moved: with no rotation, scale 2 and position 5 take
// x = 1 to 7.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

namespace {

std::atomic<uint64_t> lastVersion{0};

thread_local uint64_t passesMade = 0;
thread_local int passDepth = 0;

}  // namespace

void Transform::moved() {
    owner_->world().placementChanged(*owner_);
}

Transform::ReadOnlyPass::ReadOnlyPass() {
    // Nested passes share the outermost number: depth 0 to 1 takes a new one, 1 to 2 keeps it, so
    // matrices already checked stay trusted.
    if (passDepth++ == 0) current_ = ++passesMade;
}

Transform::ReadOnlyPass::~ReadOnlyPass() {
    if (--passDepth == 0) current_ = 0;
}

const glm::mat4& Transform::checkWorld() const {
    WorldCache& c = cache_;
    c.checkedIn = ReadOnlyPass::current_;
    // No one has changed parents since the last look: the parent is the one then.
    const uint64_t tree = SceneObject::treeVersion();
    const Transform* p = c.version != 0 && c.tree == tree ? c.parent : parent();
    c.tree = tree;
    // This call must come before the parent's version is read, because it may rebuild the parent
    // and change that version.
    const glm::mat4* parentMatrix = p ? &p->cachedWorld() : nullptr;
    const uint64_t parentVersion = p ? p->cache_.version : 0;
    // Changes travel down through versions: if an ancestor moves and the parent goes from version
    // 5 to 9, a child that stored 5 rebuilds too.
    if (c.version != 0 && c.parent == p && c.parentVersion == parentVersion &&
        sameBits(c.position, localPosition_) && sameBits(c.rotation, localRotation_) &&
        sameBits(c.scale, localScale_))
        return c.matrix;
    c.matrix = p ? *parentMatrix * localMatrix() : localMatrix();
    c.position = localPosition_;
    c.rotation = localRotation_;
    c.scale = localScale_;
    c.parent = p;
    c.parentVersion = parentVersion;
    // The counter is shared by all transforms, so no two rebuilds get the same number. The added 1
    // keeps 0 free for "never worked out".
    c.version = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
    return c.matrix;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? glm::vec3(p->cachedWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parent();
    // The parent's matrix must be invertible, so no ancestor may have a zero scale on an axis.
    setLocalPosition(p ? glm::vec3(glm::inverse(p->cachedWorld()) * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parent();
    setLocalRotation(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    setPosition(p);
    setRotation(r);
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}
void Transform::setEulerAngles(const glm::vec3& d) {
    setRotation(glm::quat(glm::radians(d)));
}
glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    setLocalRotation(glm::quat(glm::radians(d)));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::translate(const glm::vec3& delta, Space space) {
    // Only the rotation is applied to a Self delta, so its length is in world units whatever the
    // scale.
    glm::vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
    setPosition(position() + worldDelta);
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length except zero, which cannot be normalized.
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (space == Space::Self)
        setLocalRotation(glm::normalize(localRotation_ * q));
    else
        setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target) {
    glm::vec3 dir = target - position();
    // A target practically at this position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // Within about 2.6 degrees of vertical, the y axis is nearly parallel to the direction and
    // cannot fix the roll, so z serves as up.
    glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // quatLookAt looks down -z; our forward is +z.
    setRotation(glm::quatLookAt(-dir, up));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(cachedWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(cachedWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace rp
