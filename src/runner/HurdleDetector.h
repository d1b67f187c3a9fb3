#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class Hurdle;

// A volume that moves with the wife and overlaps a hurdle before her body meets it. It
// remembers the hurdle in front of her; a slide then lets her through one that can be
// slid under, until that hurdle has left the volume behind her.
class HurdleDetector : public rp::Behaviour {
public:
    rp::Ref<rp::Collider> playerCollider;
    rp::Ref<rp::Collider> hurdleCollider;
    rp::Ref<Hurdle> hurdle;
    bool yes = false;

    void OnTriggerEnter(rp::Collider& other) override;
    void OnTriggerExit(rp::Collider& other) override;
    void Slip();
};

}  // namespace game
