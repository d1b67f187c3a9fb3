#include "husband/AttrackProps.h"

#include <glm/geometric.hpp>

#include "husband/NavAIController.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

bool selfOrAncestor(const rp::SceneObject& maybe, rp::SceneObject* o) {
    for (; o; o = o->parent())
        if (o == &maybe) return true;
    return false;
}

}  // namespace

// A copy of a thrown prop's template still points at the template's root; the prop
// this volume belongs to is the ancestor of that name. Pulling or removing the template
// would lose that prop for every later throw.
void AttrackProps::OnLoad() {
    rp::SceneObject* p = parent.get();
    if (!p || selfOrAncestor(*p, &object())) return;
    for (rp::SceneObject* o = &object(); o; o = o->parent())
        if (o->name == p->name) {
            parent = o;
            return;
        }
}

void AttrackProps::OnActivate() {
    NavAIController::E_hitProp.add(*this, [this] { DestroyThis(); });
}

void AttrackProps::OnDeactivate() {
    NavAIController::E_hitProp.remove(*this);
}

void AttrackProps::OnTriggerStay(rp::Collider& other) {
    if (other.object().tag != "Head") return;
    rp::Transform& prop = parent->transform;
    const glm::vec3 head = other.transform().position();
    const glm::vec3 gap = head - prop.position();
    const float step = attackSpeed * world().time().deltaTime;
    const float left = glm::length(gap);
    prop.setPosition(left <= step ? head : prop.position() + gap / left * step);
}

void AttrackProps::DestroyThis() {
    world().destroy(*parent);
}

}  // namespace game
