/*
 * Records the deactivation in navD and disables the agent; nothing here reverses either.
 */
#include "track/NavDisable.h"

#include "platform/nav/NavAgent.h"

namespace game {

void NavDisable::OnDeactivate() {
    navD = true;
    navMeshAgent->setEnabled(false);
}

}  // namespace game
