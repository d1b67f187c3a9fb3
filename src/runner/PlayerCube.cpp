/*
 * Runs the wife's root along a chain of waypoints, each a Target whose links are cached here as
 * the forward, left and right choices. Each Update first pulls her back to the track line, then
 * checks the husband's distance, then ramps her speed; LateUpdate reads the junction choice. A
 * branch or a revival goes through sendTo, which replaces target, alignTarget, the cached links
 * and the agent's destination together. The remaining assign methods change only part of that set,
 * so the order in which they are called matters.
 */
#include "runner/PlayerCube.h"

#include <algorithm>
#include <cmath>

#include "level/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "track/DestinationPoint.h"
#include "track/Need.h"
#include "track/Target.h"

namespace game {

namespace {

// How far she may drift across the track before she is put back on the line.
constexpr float kDrift = 0.2f;

}  // namespace

PlayerCube::PlayerCube() {
    expose("PositionSeting", &PlayerCube::PositionSeting);
}

// The agent's starting speed becomes the full speed that RecoverSpeed returns to. GetFirstPoint
// must run before setDestination, because it fills forwardTarget from target.
void PlayerCube::OnFirstFrame() {
    navMeshAgent = object().get<rp::NavAgent>();
    _animator = object().getInChildren<rp::Animator>();
    _speed = navMeshAgent->speed;
    GetFirstPoint();
    navMeshAgent->setDestination(forwardTarget->transform.position());
    positionSet = true;
}

void PlayerCube::Update() {
    // While positionSet is false she is left where she is; a building hit clears it and
    // PositionSeting sets it again.
    if (positionSet && !IsPositionSet()) SetPosition();
    CheckDistance();
    RecoverSpeed();
}

void PlayerCube::LateUpdate() {
    ReadJunctionChoice();
}

void PlayerCube::ReadJunctionChoice() {
    auto& input = world().system<rp::Input>();
    // The start is recorded even with the junction closed, so a swipe begun just before it opens
    // is still measured from the right place.
    if (input.touchCount() > 0 && input.touch(0).phase == rp::TouchPhase::Began)
        startTouchPos = input.touch(0).position;
    if (!canTurn) return;

    if (input.touchCount() > 0 && input.touch(0).phase == rp::TouchPhase::Ended) {
        endTouchPos = input.touch(0).position;
        yDif = std::abs(endTouchPos.y - startTouchPos.y);
        xDif = std::abs(endTouchPos.x - startTouchPos.x);
        if (yDif < xDif) {
            if (endTouchPos.x < startTouchPos.x) {
                // A side without a branch still uses up the junction, and she keeps her present
                // destination.
                if (leftTarget) SetNextDestination(*leftTarget);
                canTurn = false;
            }
            if (endTouchPos.x > startTouchPos.x) {
                if (rightTarget) SetNextDestination(*rightTarget);
                canTurn = false;
            }
        }
    }
    // The keys are read even when a swipe has just closed the junction.
    if (input.keyDown(rp::Key::Right)) {
        if (rightTarget) SetNextDestination(*rightTarget);
        canTurn = false;
    }
    if (input.keyDown(rp::Key::Left)) {
        if (leftTarget) SetNextDestination(*leftTarget);
        canTurn = false;
    }
}

void PlayerCube::CheckDistance() {
    GameController& level = *rp::Ref<GameController>(GameController::Instance());
    if (level.gameOver) return;
    // This is the straight distance, not the length of track between them, and reaching the limit
    // exactly already ends the run.
    if (glm::distance(transform().position(), husband->transform.position()) >= maxDistanceFromHusband) {
        world().log().write("from distance");
        level.GameOver();
    }
}

// Any agent speed other than _speed starts a recovery. With _speed 10, reducedSpeed 9 and
// lerpingSpeed 1, half a second in gives 9 + 0.5 * 1 = 9.5. The last step assigns _speed itself,
// so the exact comparison holds again. A lerpingSpeed of zero skips the division and restores at
// once.
void PlayerCube::RecoverSpeed() {
    rp::NavAgent& a = *navMeshAgent;
    if (a.speed == _speed) return;
    if (_timeElapse < lerpingSpeed) {
        a.speed = reducedSpeed + std::clamp(_timeElapse / lerpingSpeed, 0.0f, 1.0f) * (_speed - reducedSpeed);
        _timeElapse += world().time().deltaTime;
    }
    if (_timeElapse >= lerpingSpeed) {
        _timeElapse = 0.0f;
        a.speed = _speed;
    }
}

bool PlayerCube::IsPositionSet() const {
    return alignTarget->offLine(transform().position()) <= kDrift;
}

void PlayerCube::SetPosition() {
    transform().setPosition(alignTarget->ontoLine(transform().position()));
}

// The forward target becomes the waypoint's own object, not its forward link; AssignForwardTarget
// moves on to that link.
void PlayerCube::GetFirstPoint() {
    forwardTarget = &target->object();
    leftTarget = target->leftTarget;
    rightTarget = target->rightTarget;
}

// The waypoint must carry a Target, since GetFirstPoint reads it straight after. On a revival,
// holding to the line resumes half a second later.
void PlayerCube::sendTo(rp::SceneObject& _target, bool revive) {
    if (!_target.activeInHierarchy()) _target.setActive(true);
    alignTarget = _target.get<DestinationPoint>();
    if (revive) Invoke("PositionSeting", 0.5f);
    target = _target.get<Target>();
    currentTarget = _target;
    navMeshAgent->setDestination(_target.transform.position());
    GetFirstPoint();
}

void PlayerCube::SetNextDestination(rp::SceneObject& _target) {
    sendTo(_target, false);
}

void PlayerCube::SetNextDestinationForRevive(rp::SceneObject& _target) {
    sendTo(_target, true);
}

// Time runs again only if the waypoint names a revival target, but the junction closes either way.
void PlayerCube::AssignTargetOnRevive() {
    currentTarget = need<Target>(alignTarget->object()).TargetOnRevive();
    if (currentTarget) {
        world().time().timeScale = 1.0f;
        SetNextDestinationForRevive(*currentTarget);
    }
    canTurn = false;
}

void PlayerCube::SetNextDestination() {
    currentTarget = forwardTarget;
    Target* ahead = forwardTarget->get<Target>();
    // A waypoint with this flag hands over its line and branches while she is still heading for
    // it; otherwise the old ones stay in force.
    if (ahead && ahead->assignLeftRightWithForward) {
        alignTarget = ahead->object().get<DestinationPoint>();
        target = ahead;
        leftTarget = ahead->leftTarget;
        rightTarget = ahead->rightTarget;
    }
    navMeshAgent->setDestination(currentTarget->transform.position());
}

void PlayerCube::AssignForwardTarget() {
    forwardTarget = target->forwardTarget;
    currentTarget = forwardTarget;
    navMeshAgent->setDestination(currentTarget->transform.position());
}

void PlayerCube::AssignLeftRightTargets() {
    leftTarget = target->leftTarget;
    rightTarget = target->rightTarget;
}

}  // namespace game
