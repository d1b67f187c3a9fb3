/*
 * Shows and changes the reduced-shake preference. Opening reads the stored value; a switch writes
 * it, updates the live shake and redraws the button pair.
 */
#include "menu/ReducedShakeSwitch.h"

#include "data/DataContainer.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "runner/CineMachineShake.h"

namespace game {

void ReducedShakeSwitch::OnActivate() {
    show(CineMachineShake::ReducedShakePreferred(world()));
}

void ReducedShakeSwitch::ReducedShake(int on) {
    if (on != 0 && on != 1) return;
    world().system<rp::PreferenceStore>().setInt(CineMachineShake::kReducedShakeKey, on);
    // There may be no live shake at this moment; the stored value alone then carries the choice.
    if (CineMachineShake* shake = CineMachineShake::Instance()) shake->reducedShake = on == 1;
    show(on == 1);
    if (dataContainer->gameData.sound) world().system<rp::SoundManager>().PlayOneShot(btnclick);
}

void ReducedShakeSwitch::show(bool on) {
    onBtn->setActive(on);
    offBtn->setActive(!on);
}

}  // namespace game
