#include "track/DisableTrigger.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "track/Patch.h"

namespace game {

namespace {

Patch& patchOn(const rp::Ref<rp::SceneObject>& o) {
    return rp::Ref<Patch>(o->get<Patch>()).deref();
}

}  // namespace

void DisableTrigger::OnTriggerEnter(rp::Collider& other) {
    if (other.object().tag != "HurdleDetector") return;
    patchOn(patchToDisable).readyToFalse = true;
}

void DisableTrigger::OnTriggerExit(rp::Collider& other) {
    if (other.object().tag != "HurdleDetector") return;
    world().log().write("Source " + object().root().name + " objective " + patchToDisable->name +
                        " trigger " + other.object().name);
    // Every exit has its own countdown; several may run at once. A trigger that is being
    // switched off (its patch put away with the wife inside) has no countdown to run.
    if (!object().activeInHierarchy()) return;
    StartSequence("DisablePatch", DisablePatch());
}

rp::Sequence DisableTrigger::DisablePatch() {
    co_await rp::wait_scaled(2.0);
    world().log().write("Patch to disable " + patchToDisable->name);
    if (patchOn(patchToDisable).readyToFalse) patchToDisable->setActive(false);
}

}  // namespace game
