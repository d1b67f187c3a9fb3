#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

class GameController;

// A prop spot on the track. Each activation offers, on an even chance, one of the
// unlocked props (prop 0 when none is); deactivation takes the offer away.
class PropEnabler : public rp::Behaviour {
public:
    rp::Ref<GameController> gameController;
    // The spot's pick-up per prop number.
    std::vector<rp::Ref<rp::SceneObject>> props;

private:
    std::vector<int> unlockProps;
    int r = 0;
    int s = 0;

public:
    rp::Ref<rp::SceneObject> particleEffect;

    void OnActivate() override;
    void OnDeactivate() override;

    // The spot offers exactly prop i, whatever the prop table says.
    void ActiveFreeTryProp(int i);
};

}  // namespace game
