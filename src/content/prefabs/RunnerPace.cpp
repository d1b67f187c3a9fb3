/*
 * Compares the agent's speed with a threshold; a switched-off agent counts as standing, whatever
 * its velocity.
 */
#include "content/prefabs/RunnerPace.h"

#include <glm/glm.hpp>

#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"

namespace content {

void RunnerPace::LateUpdate() {
    const bool moving = agent->enabled() && glm::length(agent->velocity()) >= runningSpeed;
    animator->SetBool(kParameter, moving);
}

}  // namespace content
