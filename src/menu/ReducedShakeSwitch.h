#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

class DataContainer;

// The settings' switch for a gentler camera: on, every hit shakes the view at a fifth of
// its strength (CineMachineShake). The choice is the player's preference, kept across
// runs under CineMachineShake::kReducedShakeKey (not part of the saved record), and
// reaches the live shake at once.
class ReducedShakeSwitch : public rp::Behaviour {
public:
    rp::Ref<DataContainer> dataContainer;  // for the sound switch
    rp::ClipRef btnclick;
    rp::Ref<rp::SceneObject> onBtn;   // shown while the shake is reduced
    rp::Ref<rp::SceneObject> offBtn;  // shown while it shakes in full

    void OnActivate() override;
    // 1 reduces the shake, 0 gives it back in full; anything else changes nothing.
    void ReducedShake(int on);

private:
    void show(bool on);
};

}  // namespace game
