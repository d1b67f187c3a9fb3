#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class Player;
class PlayerController;

// The thin input layer of the lane runners, which read no input of their own. It sits
// on the runner's object and drives whichever of Player and PlayerController is there:
// Left/A and Right/D switch lanes, Up/W jumps (PlayerController alone has a jump), Down/S
// slides, Space throws, Q and E take a turn "L" and "R". A swipe of the first touch
// does the same by its longer extent: sideways switches lanes, up jumps, down slides.
class PrototypeInput : public rp::Behaviour {
public:
    rp::Ref<Player> player;
    rp::Ref<PlayerController> playerController;
    glm::vec2 startTouchPos{0.0f};

    enum class Action { None, Left, Right, Jump, Slide, Throw, TurnLeft, TurnRight };

    void OnFirstFrame() override;
    void Update() override;

private:
    void ReadKeys();
    void ReadSwipe();
    void Do(Action action);
};

}  // namespace game
