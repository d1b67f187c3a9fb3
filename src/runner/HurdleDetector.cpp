/*
 * Remembers the hurdle she has entered so that Slip can let her through it. For the two drag types
 * Slip makes the hurdle's collider a trigger and disables playerCollider; OnTriggerExit reverses
 * both and forgets the hurdle.
 */
#include "runner/HurdleDetector.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "track/Hurdle.h"

namespace game {

void HurdleDetector::OnTriggerEnter(rp::Collider& other) {
    if (!other.object().compareTag("Hurdle")) return;
    hurdleCollider = other;
    hurdle = other.object().get<Hurdle>();
}

void HurdleDetector::OnTriggerExit(rp::Collider& other) {
    if (!other.object().compareTag("Hurdle")) return;
    playerCollider->setEnabled(true);
    hurdleCollider->isTrigger = false;
    yes = false;
    hurdle.reset();
}

void HurdleDetector::Slip() {
    // Set even when no hurdle is in range, and it stays set until a hurdle's trigger is left.
    yes = true;
    if (!hurdle) {
        world().log().write("No hurdle in hurdle detector " +
                            rp::Ref<rp::SceneObject>(object().parent())->name);
        return;
    }
    auto type = hurdle->hurdleType;
    if (type == Hurdle::HurdleType::DRAG || type == Hurdle::HurdleType::JUMP_DRAG) {
        hurdleCollider->isTrigger = true;
        playerCollider->setEnabled(false);
    }
}

}  // namespace game
