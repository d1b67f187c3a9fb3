#include "track/Turn.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "runner/PlayerCube.h"
#include "track/Target.h"

namespace game {

void Turn::OnActivate() {
    playerCube = target->playerCube;
}

void Turn::OnTriggerEnter(rp::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    switch (turnType) {
        case TurnType::INNER:
            // A junction used on this pass (a branch taken, or closed behind her) is not
            // opened again, or she would be sent straight on from inside her branch. Any
            // other inner trigger opening arms this one again for her next pass.
            if (playerCube->openedBy == this && !playerCube->canTurn) return;
            playerCube->openedBy = this;
            playerCube->canTurn = true;
            playerCube->target = target;
            playerCube->AssignForwardTarget();
            break;
        case TurnType::OUTER: {
            playerCube->canTurn = false;
            rp::Ref<Target> ahead = target->forwardTarget->get<Target>();
            playerCube->target = ahead;
            if (target->assignLeftRightWithForward) {
                playerCube->leftTarget = ahead->leftTarget;
                playerCube->rightTarget = ahead->rightTarget;
            }
            break;
        }
        default:
            return;
    }
    world().log().write("Root " + other.name() + " name " + object().name);
}

}  // namespace game
