#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class FollowRig;
}

namespace game {

// Shakes the follow camera that films the wife for a while after a hit, through the
// rig's noise amplitude. The live one is CineMachineShake::Instance().
class CineMachineShake : public rp::Behaviour {
public:
    // Set on load, a later shake taking over; nothing clears it, not even quitting, and
    // it reads as none once its rig is gone.
    static CineMachineShake* Instance() { return instance_.get(); }
    rp::Ref<rp::FollowRig> cinemachineVirtual;
    // Scaled seconds of shake left; 0 or less is still.
    float shakeTimer = 0.0f;

    // Starts a shake, or replaces the running one: the values do not add up.
    void ShakeCamera(float intensity, float time);

    void OnLoad() override;
    void Update() override;

private:
    static inline rp::Ref<CineMachineShake> instance_;
};

}  // namespace game
