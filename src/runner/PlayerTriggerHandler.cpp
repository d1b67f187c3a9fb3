/*
 * Turns trigger contacts on the wife's body into slowdowns or a failed run. A contact is filtered
 * by tag and by whether the level has ended, then goes to the hurdle or the building path. The
 * slowdown is shared work: this code lowers the agent's speed and PlayerCube brings it back.
 */
#include "runner/PlayerTriggerHandler.h"

#include "level/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "runner/CineMachineShake.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "services/FireBaseEventGetter.h"

namespace game {

PlayerTriggerHandler::PlayerTriggerHandler() {
    expose("TrueDamage", &PlayerTriggerHandler::TrueDamage);
    expose("GameFail", &PlayerTriggerHandler::GameFail);
    expose("FailGame", &PlayerTriggerHandler::FailGame);
}

void PlayerTriggerHandler::OnActivate() {
    _numOfHits = numberOfHitsToFall;
}

void PlayerTriggerHandler::OnTriggerEnter(rp::Collider& other) {
    const rp::SceneObject& hit = other.object();
    if (!hit.compareTag("Hurdle") && !hit.compareTag("Building")) return;
    // Once the level has ended (caught, or lost by distance) she may still run on into
    // something; that must not open the revival screen over the result.
    if (LevelEnded()) return;
    if (hit.compareTag("Hurdle"))
        HurdleHit(hit);
    else
        BuildingHit();
}

void PlayerTriggerHandler::HurdleHit(const rp::SceneObject& hurdle) {
    // With three hits, the count runs 3, 2, 1, 0 over three hurdles and the fourth opens the
    // panel.
    if (_numOfHits >= 1) {
        _animator->SetTrigger("HitLeft");
        world().log().write("Name res " + hurdle.name);
        ReducePlayerSpeed();
        _numOfHits -= 1;
    } else {
        world().log().write("Add fall funtion here");
        failType = FailType::Hurdle;
        revivalPanel->setActive(true);
    }
    ShakeCamera();
}

void PlayerTriggerHandler::BuildingHit() {
    // Always fatal, whatever hits are left.
    ShakeCamera();
    world().log().write("Add fall funtion here");
    failType = FailType::Building;
    // Stops PlayerCube from pulling her back onto the line until a revival sets the flag again.
    playerCube->positionSet = false;
    revivalPanel->setActive(true);
}

void PlayerTriggerHandler::ReducePlayerSpeed() {
    if (damage) {
        navPlayer->speed -= speedReduction;
        // RecoverSpeed ramps up from this value, so it must match the speed just set on the agent.
        playerCube->reducedSpeed = navPlayer->speed;
        world().log().write("One Time");
        damage = false;
    }
    // Asked for on every survived hit, even one that did not slow her.
    Invoke("TrueDamage", 1.5f);
}

void PlayerTriggerHandler::TrueDamage() {
    if (!ai && !damage) damage = true;
}

void PlayerTriggerHandler::OnTriggerExit(rp::Collider& other) {
    // Leaving the hurdle re-arms the slowdown without waiting for the delayed TrueDamage.
    if (!ai && other.object().compareTag("Hurdle")) damage = true;
}

void PlayerTriggerHandler::GameFail() {
    fireBase->FireBaseButtonEvent("Fail");
    world().log().write("From Fail");
    playerController->gameController->GameOver();
}

void PlayerTriggerHandler::ShakeCamera() const {
    rp::Ref<CineMachineShake>(CineMachineShake::Instance())->ShakeCamera(shakeIntensity, shakeTime);
}

bool PlayerTriggerHandler::LevelEnded() const {
    const GameController* level = GameController::Instance();
    // Without a level controller the level counts as still running.
    return level && level->gameOver;
}

}  // namespace game
