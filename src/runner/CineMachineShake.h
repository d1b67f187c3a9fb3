#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class FollowRig;
class World;
}  // namespace rp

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

    // For players whom the shake makes feel sick: every shake at a fifth of its
    // strength. The level sets it from the player's preference as it is built; the
    // settings' switch changes both.
    bool reducedShake = false;

    // Starts a shake, or replaces the running one: the values do not add up.
    void ShakeCamera(float intensity, float time);

    // The preference (rp::PreferenceStore, 1 on, 0 or absent off).
    static constexpr const char* kReducedShakeKey = "ReducedShake";
    static constexpr float kReducedShakeScale = 0.2f;
    static bool ReducedShakePreferred(rp::World& world);

    void OnLoad() override;
    void Update() override;

private:
    static inline rp::Ref<CineMachineShake> instance_;
};

}  // namespace game
