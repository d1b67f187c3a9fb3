#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class NavAgent;
}

namespace game {

class NavPlayerController;

// Switches a navigation agent off when its patch is put away.
class NavDisable : public rp::Behaviour {
public:
    rp::Ref<rp::NavAgent> navMeshAgent;
    rp::Ref<NavPlayerController> playerController;
    bool navD = false;

    void OnDeactivate() override;
};

}  // namespace game
