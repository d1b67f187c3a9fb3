/*
 * Fills animators with named, timed states, in one version for play and one for films. The runner
 * graph moves by itself: game code fires triggers or sets bools, and the transitions pick the next
 * state. The cast version gets states and no transitions, so a state there lasts until the film
 * enters another.
 */
#include "content/prefabs/RunnerAnimation.h"

#include "content/prefabs/RunnerPace.h"
#include "platform/anim/Animator.h"

namespace content {

void authorRunnerAnimator(rp::Animator& a, const std::string& hitTrigger, const RunnerAnimationTunables& t) {
    using rp::AnimTransition;
    a.applyRootMotion = false;
    a.addState({"Run", t.run, true});
    a.addState({"Idle", t.idle, true});
    a.addState({"Jump", t.jump, false});
    a.addState({"Slip", t.slip, false});
    a.addState({"DodgeLeft", t.dodge, false});
    a.addState({"DodgeRight", t.dodge, false});
    a.addState({"Hit", t.hit, false});
    a.addState({"Throw", t.throwing, false});
    a.addState({"Fall", t.fall, false});
    // Both bools start true, so the condition for leaving Run for Idle does not hold before
    // RunnerPace has first written its own.
    a.SetBool("IsGrounded", true);
    a.SetBool(RunnerPace::kParameter, true);

    a.addTransition(AnimTransition::Trigger("Any", "Jump", "Jump"));
    a.addTransition(AnimTransition::Trigger("Any", "Slip", "Slip"));
    a.addTransition(AnimTransition::Trigger("Any", "DodgeLeft", "DodgeLeft"));
    a.addTransition(AnimTransition::Trigger("Any", "DodgeRight", "DodgeRight"));
    a.addTransition(AnimTransition::Trigger("Any", "Hit", hitTrigger));
    a.addTransition(AnimTransition::Trigger("Any", "Throw", "Throw"));
    a.addTransition(AnimTransition::Trigger("Any", "Fall", "Fall"));

    a.addTransition(AnimTransition::Bool("Run", "Idle", RunnerPace::kParameter, false));
    a.addTransition(AnimTransition::Bool("Idle", "Run", RunnerPace::kParameter, true));
    a.addTransition(AnimTransition::Bool("Jump", "Run", "IsGrounded", true));
    // Jump is not in this list because it waits for the ground, and Fall has no way back to Run
    // here: only another trigger leads out of it.
    for (const char* state : {"Slip", "DodgeLeft", "DodgeRight", "Hit", "Throw"})
        a.addTransition(AnimTransition::End(state, "Run"));
}

void authorCastAnimator(rp::Animator& a, const RunnerAnimationTunables& t) {
    a.applyRootMotion = false;
    a.addState({cast::kIdle, t.idle, true});
    // With the default stride of 0.66 s this gives about 0.92 s.
    a.addState({cast::kRun, t.run * 1.4f, true});  // films run slower than play
    a.addState({cast::kStartled, 0.6f, false});
    a.addState({cast::kCaught, 0.6f, false});
    a.addState({cast::kGiveUp, 2.0f, true});
    a.addState({cast::kPropRaised, 1.0f, true});
}

}  // namespace content
