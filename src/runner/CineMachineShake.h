#pragma once
#include "data/StaticInstance.h"
#include "platform/core/Ref.h"

namespace rp {
class FollowRig;
}

namespace game {

// Shakes the follow camera that films the wife for a while after a hit, through the
// rig's noise amplitude. The live one is CineMachineShake::Instance().
class CineMachineShake : public StaticInstance<CineMachineShake> {
public:
    rp::Ref<rp::FollowRig> cinemachineVirtual;
    // Scaled seconds of shake left; 0 or less is still.
    float shakeTimer = 0.0f;

    // Starts a shake, or replaces the running one: the values do not add up.
    void ShakeCamera(float intensity, float time);

    void OnLoad() override;
    void Update() override;
};

}  // namespace game
