#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

class GameManager;
class NavPlayerController;

// On the wife's body: collects coins, diamonds and prop pick-ups she runs into.
class CollectableCollector : public rp::Behaviour {
public:
    rp::Ref<GameManager> gameManager;
    // Receives the carried prop.
    rp::Ref<NavPlayerController> translateController;
    // The in-hand model of each prop, by prop number.
    std::vector<rp::Ref<rp::SceneObject>> propsInPlayerHand;
    rp::ClipRef collectSound;

    CollectableCollector();

    void OnTriggerEnter(rp::Collider& other) override;
    // Hides the in-hand model of the carried prop.
    void CurrentPropFalseInHand();

private:
    void CollectProp(rp::SceneObject& pickUp);
};

}  // namespace game
