/*
 * Lights the picture of the last granted day when the panel opens and puts all pictures out when
 * it closes, with a sound each time if sound is on.
 */
#include "menu/RewardPanelDisable.h"

#include "data/DataContainer.h"
#include "menu/ManuManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

void RewardPanelDisable::OnActivate() {
    if (dataContainer->gameData.sound) world().system<rp::SoundManager>().PlayOneShot(prizeSound);
    const int granted = manuManager->grantedReward;
    // A day past the last picture shows none.
    if (granted >= 0 && static_cast<size_t>(granted) < rewards.size())
        rp::at(rewards, granted)->setActive(true);
}

void RewardPanelDisable::OnDeactivate() {
    if (dataContainer->gameData.sound) world().system<rp::SoundManager>().PlayOneShot(btnClick);
    // Clearing the whole list means the lit index need not be remembered, even if grantedReward
    // has changed since.
    for (auto& picture : rewards) picture->setActive(false);
}

}  // namespace game
