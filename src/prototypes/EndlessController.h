#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// The place an endless track's driver would sit; its frame step has nothing to do yet.
class EndlessController : public rp::Behaviour {
public:
    void Update() override {}
};

}  // namespace game
