#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

class GameController;

// A prop spot on the track: offers one pick-up per prop number.
// For now only the level start's free try; the spot's own offer on activation is
// still to come with the thrown props.
class PropEnabler : public rp::Behaviour {
public:
    rp::Ref<GameController> gameController;
    // The spot's pick-up per prop number.
    std::vector<rp::Ref<rp::SceneObject>> props;
    rp::Ref<rp::SceneObject> particleEffect;

    // The spot offers exactly prop i, whatever the prop table says.
    void ActiveFreeTryProp(int i);
};

}  // namespace game
