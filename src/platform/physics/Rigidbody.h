#pragma once
#include "platform/core/Behaviour.h"

namespace rp {

// Marks an object as a body the game may push around; the trigger world needs nothing
// from it, the game reads its flags.
class Rigidbody : public Behaviour {
public:
    bool isKinematic = false;
    bool useGravity = true;
};

}  // namespace rp
