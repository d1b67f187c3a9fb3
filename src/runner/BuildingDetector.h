#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
}

namespace game {

class PlayerTriggerHandler;

// A building listener that leaves buildings to the body's trigger handler, where a
// building is always fatal; its fields are authored but nothing reads them.
class BuildingDetector : public rp::Behaviour {
public:
    rp::Ref<rp::Animator> _animator;
    rp::Ref<PlayerTriggerHandler> playerTrigger;
    float shakeTime = 0.0f;
    float shakeIntensity = 0.0f;

    void OnTriggerEnter(rp::Collider&) override {}
};

}  // namespace game
