#include "husband/HusbandCatcher.h"

#include <glm/geometric.hpp>

#include "husband/AICube.h"
#include "husband/NavAIController.h"
#include "platform/core/World.h"
#include "runner/NavPlayerController.h"
#include "services/FireBaseEventGetter.h"

namespace game {

// Both lane enumerations number CENTER 0, LEFT 1, RIGHT 2.
bool HusbandCatcher::InSameLine() const {
    return static_cast<int>(aIController->lan) == static_cast<int>(wifeControler->playerLan);
}

void HusbandCatcher::Update() {
    if (catched || !InSameLine()) return;
    float d = glm::distance(transform().position(), aICube->transform().position());
    if (d > catchDistance) return;
    // Should his side fail, the catch is not counted and the next frame tries again.
    aICube->Catched();
    world().log().write("Husband Catcher");
    fireBase->FireBaseButtonEvent("CatchEvent");
    catched = true;
}

}  // namespace game
