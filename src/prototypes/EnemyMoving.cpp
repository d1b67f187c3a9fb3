/*
 * Looks up the agent and reads the target's position once, so both must exist by the first frame.
 */
#include "prototypes/EnemyMoving.h"

#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"

namespace game {

void EnemyMoving::OnFirstFrame() {
    agent = object().get<rp::NavAgent>();
    agent->setDestination(target->transform.position());
}

}  // namespace game
