#pragma once
#include "data/GameData.h"
#include "platform/core/Behaviour.h"

namespace game {

// On every prop pick-up of the track: which prop it puts into the wife's hand. Only
// the prop's name is read.
class PropBehave : public rp::Behaviour {
public:
    Prop prop;
};

}  // namespace game
