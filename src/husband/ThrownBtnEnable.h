#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class NavPlayerController;

// The throw button: shows the icon of the carried prop while it is up; when it goes
// down (a throw) the props in the wife's hand go with it.
class ThrownBtnEnable : public rp::Behaviour {
public:
    rp::Ref<NavPlayerController> playerController;
    // One icon per prop number.
    std::vector<rp::Ref<rp::SceneObject>> props;
    // The wife's in-hand model per prop number.
    std::vector<rp::Ref<rp::SceneObject>> propsInHand;

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace game
