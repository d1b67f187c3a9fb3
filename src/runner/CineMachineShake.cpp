/*
 * Runs a shake as a countdown: ShakeCamera sets the rig's amplitude and the time, and Update
 * zeroes the amplitude when the time runs out. OnLoad has to run first, as it finds the rig.
 */
#include "runner/CineMachineShake.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/media/FollowRig.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

void CineMachineShake::OnLoad() {
    instance_ = this;
    cinemachineVirtual = object().get<rp::FollowRig>();
}

bool CineMachineShake::ReducedShakePreferred(rp::World& world) {
    return world.system<rp::PreferenceStore>().getInt(kReducedShakeKey, 0) == 1;
}

void CineMachineShake::ShakeCamera(float intensity, float time) {
    // Scaled only as a shake starts, so changing reducedShake leaves a running one alone; reduced,
    // an intensity of 5 becomes 1.
    cinemachineVirtual->amplitudeGain = reducedShake ? intensity * kReducedShakeScale : intensity;
    shakeTimer = time;
}

void CineMachineShake::Update() {
    // A shake given no time keeps its amplitude until a later shake runs out.
    if (shakeTimer > 0.0f) {
        shakeTimer -= world().time().deltaTime;
        if (shakeTimer <= 0.0f) cinemachineVirtual->amplitudeGain = 0.0f;
    }
}

}  // namespace game
