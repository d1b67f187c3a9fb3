#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// Switches the forward mover beside it back on whenever its object is switched off.
class ScriptTwo : public rp::Behaviour {
public:
    void OnDeactivate() override;
};

}  // namespace game
