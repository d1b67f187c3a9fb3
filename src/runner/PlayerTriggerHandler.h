#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
class NavAgent;
class SceneObject;
}  // namespace rp

namespace game {

class FireBaseEventGetter;
class NavPlayerController;
class PlayerCube;

// On the wife's body: counts her hurdle hits, slows her once per re-arm, shakes the
// camera, and opens the revival screen when her hits run out or she runs into a
// building.
class PlayerTriggerHandler : public rp::Behaviour {
public:
    enum class FailType : int32_t { Hurdle = 0, Building = 1, Distance = 2 };

    rp::Ref<FireBaseEventGetter> fireBase;
    rp::Ref<rp::Animator> _animator;
    // Its gameController ends the run.
    rp::Ref<NavPlayerController> playerController;
    rp::Ref<rp::NavAgent> navPlayer;
    rp::Ref<PlayerCube> playerCube;
    // Hurdle hits she survives; the next one fails the run.
    int numberOfHitsToFall = 3;
    float shakeTime = 0.3f;
    float shakeIntensity = 1.0f;
    // Never re-arms the slowdown: only the first hit ever slows her.
    bool ai = false;
    float speedReduction = 1.0f;
    // The next hit may slow her.
    bool damage = true;
    // Hits left; the revival screen fills it up again.
    int _numOfHits = 0;
    FailType failType = FailType::Hurdle;
    rp::Ref<rp::SceneObject> revivalPanel;

    PlayerTriggerHandler();

    void OnActivate() override;
    void OnTriggerEnter(rp::Collider& other) override;
    void OnTriggerExit(rp::Collider& other) override;

    // Ends the run as a failure: the "Fail" event, then the level controller's GameOver.
    void GameFail();
    void FailGame() { GameFail(); }

private:
    void HurdleHit(const rp::SceneObject& hurdle);
    void BuildingHit();
    void ReducePlayerSpeed();
    void TrueDamage();
    void ShakeCamera() const;
    bool LevelEnded() const;
};

}  // namespace game
