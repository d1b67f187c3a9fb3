#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
class NavAgent;
class SceneObject;
}  // namespace rp

namespace game {

class DestinationPoint;
class NavAIController;

// The husband's root: his agent runs from waypoint to waypoint (the waypoints choose the
// way), this holds him on the centre line of his stretch and stops him when he is caught.
class AICube : public rp::Behaviour {
    rp::Ref<rp::NavAgent> navMeshAgent;

public:
    rp::Ref<rp::SceneObject> target;  // the level's first waypoint, set at level start
    rp::Ref<DestinationPoint> destinationPoint;
    rp::Ref<rp::Animator> _animator;
    rp::Ref<NavAIController> aIController;

    void OnFirstFrame() override;
    void Update() override;

    void CurrentPoint(DestinationPoint& point);
    void Catched();
    void CenterPosition();

private:
    bool IsPositionSet() const;
    void SetPosition();
};

}  // namespace game
