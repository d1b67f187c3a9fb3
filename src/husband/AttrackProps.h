#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// A volume around a thrown prop: once the husband's head is inside, it pulls the prop
// straight at it; the prop goes when the husband is hit.
class AttrackProps : public rp::Behaviour {
public:
    // The thrown prop's root.
    rp::Ref<rp::SceneObject> parent;
    float attackSpeed = 0.0f;  // world units per second

    void OnLoad() override;
    void OnActivate() override;
    void OnTriggerStay(rp::Collider& other) override;
    void OnDeactivate() override;

private:
    void DestroyThis();
};

}  // namespace game
