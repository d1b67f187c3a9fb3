#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
class NavAgent;
}  // namespace rp

namespace content {

// Tells a runner's animator whether the runner is on the move ("IsRunning"), so a figure
// that has stopped (the caught husband, a wife at a closed road) stands idle.
class RunnerPace : public rp::Behaviour {
public:
    static constexpr const char* kParameter = "IsRunning";

    rp::Ref<rp::NavAgent> agent;
    rp::Ref<rp::Animator> animator;
    float runningSpeed = 0.5f;  // metres per second

    void LateUpdate() override;
};

}  // namespace content
