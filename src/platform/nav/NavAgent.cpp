/*
 * Moves an agent in a straight line over x and z towards its destination, keeping its height,
 * while it speeds up and turns to face its way. The agent is registered with NavSystem while
 * active, and advance() makes one step. Setting a destination only records it, and arriving does
 * not clear the path.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/nav/NavSystem.h"

namespace rp {

// The registration, current speed and velocity are not copied, so a copy does not take over the
// original's place in the system or its motion.
NavAgent::NavAgent(const NavAgent& o)
    : Behaviour(o),
      speed(o.speed),
      acceleration(o.acceleration),
      angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance),
      isStopped(o.isStopped),
      destination_(o.destination_),
      hasPath_(o.hasPath_) {}

NavAgent::~NavAgent() {
    if (system_) system_->remove(*this);
}

void NavAgent::OnActivate() {
    world().system<NavSystem>().add(*this);
}

void NavAgent::OnDeactivate() {
    // Switched off, the object stays where it is; switched on again it starts from rest.
    if (system_) system_->remove(*this);
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
}

void NavAgent::setDestination(glm::vec3 target) {
    destination_ = target;
    hasPath_ = true;
}

void NavAgent::resetPath() {
    hasPath_ = false;
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
}

float NavAgent::remainingDistance() const {
    if (!hasPath_) return 0.0f;
    glm::vec3 to = destination_ - transform().position();
    // Flat distance, ignoring height, with stoppingDistance not taken off.
    return std::sqrt(to.x * to.x + to.z * to.z);
}

glm::vec3 NavAgent::velocity() const {
    // The speed may have been lowered since the last step: a stored 5 with speed now 3 reports 3
    // in the same direction.
    float limit = std::max(speed, 0.0f);
    float length = glm::length(velocity_);
    return length > limit && length > 0.0f ? velocity_ * (limit / length) : velocity_;
}

void NavAgent::warp(glm::vec3 position) {
    transform().setPosition(position);
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
}

void NavAgent::advance(float dt) {
    // A lowered speed bites at once, whatever the agent was doing.
    currentSpeed_ = std::min(currentSpeed_, std::max(speed, 0.0f));
    velocity_ = glm::vec3(0.0f);
    if (!hasPath_ || isStopped || dt <= 0.0f) {
        // A step of no time keeps the speed built up; being stopped or having no path loses it.
        if (isStopped || !hasPath_) currentSpeed_ = 0.0f;
        return;
    }
    Transform& t = transform();
    glm::vec3 pos = t.position();
    glm::vec3 to = destination_ - pos;
    to.y = 0.0f;
    float dist = std::sqrt(to.x * to.x + to.z * to.z);
    float left = dist - std::max(stoppingDistance, 0.0f);
    // Returning here also guards the division below, since anything left to travel means dist is
    // above zero.
    if (left <= 1e-5f) {
        currentSpeed_ = 0.0f;
        return;
    }
    glm::vec3 dir = to / dist;
    currentSpeed_ = std::min(currentSpeed_ + std::max(acceleration, 0.0f) * dt, std::max(speed, 0.0f));
    // Cut short so as not to overshoot: with 0.5 left, a speed of 10 over 0.1 seconds moves 0.5
    // and not 1.
    float stepLength = std::min(currentSpeed_ * dt, left);
    t.setPosition(pos + dir * stepLength);
    velocity_ = dir * currentSpeed_;
    if (stepLength >= left) currentSpeed_ = 0.0f;  // arrived: at rest for the next leg

    if (stepLength > 0.0f) {
        // Yaw towards the movement, at most angularSpeed this frame.
        glm::vec3 fwd = t.forward();
        float current = std::atan2(fwd.x, fwd.z);
        float wanted = std::atan2(dir.x, dir.z);
        // Wraps to the shorter way round: from 170 to -170 degrees is a turn of 20, not -340.
        float diff = std::remainder(wanted - current, 2.0f * glm::pi<float>());
        float maxTurn = glm::radians(std::max(angularSpeed, 0.0f)) * dt;
        float yaw = current + std::clamp(diff, -maxTurn, maxTurn);
        // Sets yaw alone, so any pitch or roll the object had is dropped.
        t.setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    }
}

}  // namespace rp
