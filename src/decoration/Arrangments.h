#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

class GameManager;

// A layout tool: lines its items up at fixed spacing, in world coordinates, when a scene
// is laid out. Nothing in play calls it; a builder (or a bound button) runs Arrange().
class Arrangments : public rp::Behaviour {
public:
    bool arrangeHorizontal = false;  // along x
    bool arrangeVertical = false;    // along z
    bool arrangeDiagonal = false;    // along x and z together
    float horizontal_distance = 0;
    float vertical_distance = 0;
    std::vector<rp::Ref<rp::SceneObject>> items;
    std::vector<rp::Ref<GameManager>> objectsToReplace;  // kept for the scenes; no step reads it

    Arrangments();

    // The first flag set decides. Item i goes to world x = i * horizontal_distance and/or
    // z = i * vertical_distance, counted from the world's origin, not from the arranger;
    // its other coordinates are the arranger's own. No flag: one log line, nothing moves.
    void Arrange();
    void Replace() {}
    void SamePlace() {}

private:
    float h_offset = 0;
    float v_offset = 0;
};

}  // namespace game
