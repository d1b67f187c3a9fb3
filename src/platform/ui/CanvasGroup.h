#pragma once
#include "platform/core/Behaviour.h"

namespace rp {

// Alpha and interactivity for a whole subtree of the interface. Alphas of nested groups
// multiply; a group that is not interactable or does not block raycasts turns off every
// button below it.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Tweens alpha linearly to `target` over scaled seconds (frozen while the time
    // scale is 0); zero or fewer seconds set it at once.
    void FadeTo(float target, float seconds);
    bool fading() const { return fading_; }
    void stopFade() { fading_ = false; }

    void Update() override;

    // Product of the alphas of this object's groups and its ancestors'.
    static float alphaOf(const SceneObject& object);
    // False if any group on the object or its ancestors is not interactable.
    static bool interactableAt(const SceneObject& object);
    // False if any group on the object or its ancestors does not block raycasts.
    static bool blocksRaycastsAt(const SceneObject& object);

private:
    float from_ = 1.0f, to_ = 1.0f;
    float elapsed_ = 0.0f, duration_ = 0.0f;
    bool fading_ = false;
};

}  // namespace rp
