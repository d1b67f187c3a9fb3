#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// A marker whose one operation, for a button, writes "Join us".
class Cube : public rp::Behaviour {
public:
    Cube();
    void JoinUS();
};

}  // namespace game
