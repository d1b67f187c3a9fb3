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
    // The catch counts once even if the husband's side of it fails part way: that
    // failure is logged once, instead of his ending being started again every frame.
    AICube& husband = *aICube;
    world().guard(husband, "Catched", [&] { husband.Catched(); });
    world().log().write("Husband Catcher");
    fireBase->FireBaseButtonEvent("CatchEvent");
    catched = true;
}

}  // namespace game
