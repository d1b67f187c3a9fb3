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

// The states of a film's cast, which the film enters itself (no transitions): Idle and
// Run as the runners have them, Startled (found out), Caught (the hand on his collar),
// GiveUp (down on one knee, hands up; looping) and PropRaised (her prop held high and
// shaken; looping).
namespace cast {
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kStartled = "Startled";
inline constexpr const char* kCaught = "Caught";
inline constexpr const char* kGiveUp = "GiveUp";
inline constexpr const char* kPropRaised = "PropRaised";
}  // namespace cast
void authorCastAnimator(rp::Animator& animator, const RunnerAnimationTunables& t = {});

}  // namespace content
