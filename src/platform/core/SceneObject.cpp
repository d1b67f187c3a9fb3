/*
 * Keeps the scene tree and the active state that flows down it. An object is active in the
 * hierarchy only if its own flag and its parent's hierarchy state are both set. Switching or
 * moving an object first refreshes the flags of its whole subtree, and only then lets the world
 * cascade the change.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace rp {

std::atomic<uint64_t> SceneObject::treeVersion_{1};

SceneObject::SceneObject(World& world, std::string n) : name(std::move(n)), world_(&world) {}
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

SceneObject* SceneObject::findChild(const std::string& childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy_;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    // Under an inactive parent, setActive(true) changes activeSelf_ alone: the hierarchy state
    // stays false, so nothing cascades.
    if (was != activeInHierarchy_) world_->cascadeActive(*this, was);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && parentActive;
    if (was != activeInHierarchy_ && frameHooks_) world_->frameListsSwitched(*this);
    for (auto* c : children_) c->refreshActive(activeInHierarchy_);
}

void SceneObject::setParent(SceneObject* p, bool keepWorldPose) {
    if (p == parent_) return;
    // The walk starts at the new parent itself, so an object cannot be put under itself either.
    for (SceneObject* up = p; up; up = up->parent_)
        if (up == this) {
            // A loop in the tree would make every walk over it endless.
            world_->log().write(std::string(Log::errorPrefix) + "cannot put " + name + " under " + p->name +
                                ": it is its own ancestor");
            return;
        }
    // Read before parent_ changes, while the old parent still determines the pose.
    glm::vec3 pos = transform.position();
    glm::quat rot = transform.rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    treeVersion_.fetch_add(1, std::memory_order_relaxed);
    if (p) p->children_.push_back(this);
    if (keepWorldPose) transform.setPositionAndRotation(pos, rot);
    world_->placementChanged(*this);
    bool was = activeInHierarchy_;
    // With no parent the object counts as under an active one, so leaving an inactive parent for
    // the top level can activate it.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (was != activeInHierarchy_) world_->cascadeActive(*this, was);
}

void SceneObject::attach(std::unique_ptr<Behaviour> b) {
    // Must be set before the world registers the behaviour, which finds its object through it.
    b->object_ = this;
    // Hooks are gathered by kind: overriding Update and OnTriggerEnter gives 2 + 8 = 10, which
    // adds 2 here and 8 to triggerHooks_.
    frameHooks_ |= b->frameHooks_ & Behaviour::kFrameHooks;
    triggerHooks_ |=
        b->frameHooks_ & (Behaviour::kTriggerEnter | Behaviour::kTriggerStay | Behaviour::kTriggerExit);
    // Taken before the move empties b; it stays valid when the vector grows, since only the owning
    // pointers move.
    Behaviour& ref = *b;
    behaviours_.push_back(std::move(b));
    world_->registerBehaviour(ref);
}

}  // namespace rp
