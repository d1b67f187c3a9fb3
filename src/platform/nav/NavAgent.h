#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace rp {

class NavSystem;

// Carries its object over the ground straight towards its destination, once per frame
// after the each-frame steps (the track is laid so the way between waypoints is
// straight). Keeps the object's height, accelerates up to speed, turns its yaw towards
// the movement and stops within stoppingDistance.
class NavAgent : public Behaviour {
public:
    NavAgent() = default;
    NavAgent(const NavAgent& o);
    ~NavAgent() override;

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    bool isStopped = false;

    void setDestination(glm::vec3 target);
    glm::vec3 destination() const { return destination_; }
    // True from setDestination until resetPath, arrival included.
    bool hasPath() const { return hasPath_; }
    void resetPath();
    // Flat distance left to the destination; 0 without a path.
    float remainingDistance() const;
    // Already held to a speed lowered this frame.
    glm::vec3 velocity() const;
    // Puts the object at a point at once, at rest; the destination is kept.
    void warp(glm::vec3 position);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class NavSystem;
    void advance(float dt);

    NavSystem* system_ = nullptr;
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    float currentSpeed_ = 0.0f;
    bool hasPath_ = false;
};

}  // namespace rp
