/*
 * Activation leaves on only the icon whose index matches the carried number, and deactivation
 * hides every in-hand model whichever prop was carried.
 */
#include "husband/ThrownBtnEnable.h"

#include "platform/core/SceneObject.h"
#include "runner/NavPlayerController.h"

namespace game {

void ThrownBtnEnable::OnActivate() {
    const int carried = playerController->currentProp_num;
    for (int i = 0; i < static_cast<int>(props.size()); ++i) rp::at(props, i)->setActive(i == carried);
}

void ThrownBtnEnable::OnDeactivate() {
    for (auto& p : propsInHand) p->setActive(false);
}

}  // namespace game
