#pragma once
#include <string>

namespace rp {
class Animator;
}

namespace content {

// The state lengths of a runner's animator, in seconds.
struct RunnerAnimationTunables {
    float run = 0.66f;  // one stride cycle
    float idle = 2.0f;
    float jump = 0.75f;  // held until the landing
    float slip = 0.9f;
    float dodge = 0.3f;
    float hit = 0.5f;
    float throwing = 0.45f;
    float fall = 1.2f;
};

// The state graph of a runner figure: Run (the default) and Idle, switched by the
// "IsRunning" pace, and from any state Jump, Slip, DodgeLeft, DodgeRight, Hit, Throw and
// Fall on their triggers. A jump runs on until "IsGrounded" comes back; the others
// return to Run when they end. `hitTrigger` is "HitLeft" for the wife and "HusbandHit"
// for the husband.
void authorRunnerAnimator(rp::Animator& animator, const std::string& hitTrigger,
                          const RunnerAnimationTunables& t = {});

}  // namespace content
