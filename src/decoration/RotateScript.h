#pragma once
#include <cstdint>

#include "decoration/SpinStep.h"
#include "platform/core/Behaviour.h"

namespace game {

// A spin about one of the object's own axes at a speed drawn afresh on every activation,
// anywhere in [min_Speed, max_Speed] (both ends included).
//
// The speed is a look, not a game event: it comes from the behaviour's own generator
// (its `seed` and the activation count), never from the world's random numbers. Pick-ups
// turn up in play, and a draw from the world's source there would shift every later
// draw of the game, so the same seed would no longer play the same level.
class RotateScript : public rp::Behaviour {
public:
    enum class Axis { X_Axis = 0, Y_Axis = 1, Z_Axis = 2 };

    float min_Speed = 0;  // degrees per second
    float max_Speed = 0;
    Axis axis = Axis::Y_Axis;
    uint32_t seed = 1;

    float speed() const { return rotationSpeed; }

    void OnActivate() override;
    void Update() override;

private:
    float rotationSpeed = 0;
    uint32_t activations_ = 0;
    SpinStep spin_;
};

}  // namespace game
