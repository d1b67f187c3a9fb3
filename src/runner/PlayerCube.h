#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
class NavAgent;
class SceneObject;
}  // namespace rp

namespace game {

class DestinationPoint;
class Target;
class Turn;

// The wife's root: steers her agent along the waypoints, takes a branch at an open
// junction on a sideways swipe or arrow key, holds her on the centre line, brings her
// speed back after a hit and ends the run when the husband gets too far ahead. Her
// lanes, jumps and slides are offsets of a child, the controls' business.
//
// The swipe is read late in the frame: the controls, in their each-frame step, see
// canTurn before a junction swipe clears it here.
class PlayerCube : public rp::Behaviour {
public:
    rp::Ref<rp::NavAgent> navMeshAgent;
    rp::Ref<rp::SceneObject> husband;
    rp::Ref<DestinationPoint> alignTarget;
    float forwardMovingSpeed = 0.0f;
    bool canTurn = false;
    float maxDistanceFromHusband = 30.0f;
    rp::Ref<rp::Animator> _animator;
    float _timeElapse = 0.0f;
    float lerpingSpeed = 1.0f;  // seconds a speed recovery lasts
    float _speed = 0.0f;
    float reducedSpeed = 0.0f;
    rp::Ref<rp::NavAgent> agent;
    rp::Ref<rp::SceneObject> forwardTarget;
    rp::Ref<rp::SceneObject> leftTarget;
    rp::Ref<rp::SceneObject> rightTarget;
    rp::Ref<rp::SceneObject> currentTarget;
    glm::vec2 startTouchPos{0.0f};
    glm::vec2 endTouchPos{0.0f};
    float distanceForNextDes = 0.0f;
    rp::Ref<Target> target;
    rp::Ref<rp::SceneObject> prop;
    rp::Ref<rp::SceneObject> targetToHit;
    rp::Ref<rp::SceneObject> positionInHand;
    int currentLevelPatch = 0;
    float yDif = 0.0f;
    float xDif = 0.0f;
    bool positionSet = false;
    // The inner junction trigger that opened the junction last. Once that junction has
    // closed, her body coming back into the same trigger is still the same pass: her
    // lane offset swings round as she turns into a branch and can carry it back inside.
    rp::Ref<Turn> openedBy;

    PlayerCube();

    void OnFirstFrame() override;
    void Update() override;
    void LateUpdate() override;

    void SetNextDestination(rp::SceneObject& _target);
    void SetNextDestinationForRevive(rp::SceneObject& _target);
    void AssignTargetOnRevive();
    void AssignForwardTarget();
    void AssignLeftRightTargets();
    void SetNextDestination();
    void PositionSeting() { positionSet = true; }
    void StopPlayer() {}
    void SetPositionToPoint() {}

    bool IsPositionSet() const;
    void SetPosition();
    void GetFirstPoint();

private:
    void sendTo(rp::SceneObject& _target, bool revive);
    void ReadJunctionChoice();
    void CheckDistance();
    void RecoverSpeed();
};

}  // namespace game
