/*
 * Fades a group's alpha over time and combines the groups above an object. FadeTo records the fade
 * and Update advances it each call; the static queries walk from the object up through its
 * parents.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/World.h"

namespace rp {

void CanvasGroup::FadeTo(float target, float seconds) {
    target = std::clamp(target, 0.0f, 1.0f);
    // Also keeps a zero duration out of the division in Update.
    if (seconds <= 0) {
        alpha = target;
        fading_ = false;
        return;
    }
    // Starts from the current alpha, so a fade begun during another does not jump.
    from_ = alpha;
    to_ = target;
    elapsed_ = 0;
    duration_ = seconds;
    fading_ = true;
}

void CanvasGroup::Update() {
    if (!fading_) return;
    elapsed_ += world().time().deltaTime;
    float t = std::min(1.0f, elapsed_ / duration_);
    alpha = from_ + (to_ - from_) * t;
    if (t >= 1.0f) fading_ = false;
}

namespace {

// Disabled groups are skipped, the first refusal ends the walk, and an object without groups
// passes.
template <class Pred>
bool allGroups(const SceneObject& object, Pred pred) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (auto& b : o->behaviours())
            if (auto* g = dynamic_cast<const CanvasGroup*>(b.get()); g && g->enabled() && !pred(*g))
                return false;
    return true;
}

}  // namespace

float CanvasGroup::alphaOf(const SceneObject& object) {
    float a = 1.0f;
    allGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::interactableAt(const SceneObject& object) {
    return allGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::blocksRaycastsAt(const SceneObject& object) {
    return allGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace rp
