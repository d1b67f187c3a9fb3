#include "prototypes/PrototypeInput.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "prototypes/Player.h"
#include "prototypes/PlayerController.h"

namespace game {

void PrototypeInput::OnFirstFrame() {
    // Found on its own object, so a copy of a runner drives its own controller.
    player = object().get<Player>();
    playerController = object().get<PlayerController>();
}

void PrototypeInput::Update() {
    ReadKeys();
    ReadSwipe();
}

void PrototypeInput::ReadKeys() {
    const rp::Input& in = world().system<rp::Input>();
    using rp::Key;
    auto pressed = [&](Key a, Key b) { return in.keyDown(a) || in.keyDown(b); };
    if (pressed(Key::Left, Key::A)) Do(Action::Left);
    if (pressed(Key::Right, Key::D)) Do(Action::Right);
    if (pressed(Key::Up, Key::W)) Do(Action::Jump);
    if (pressed(Key::Down, Key::S)) Do(Action::Slide);
    if (in.keyDown(Key::Space)) Do(Action::Throw);
    if (in.keyDown(Key::Q)) Do(Action::TurnLeft);
    if (in.keyDown(Key::E)) Do(Action::TurnRight);
}

void PrototypeInput::ReadSwipe() {
    const rp::Input& in = world().system<rp::Input>();
    if (in.touchCount() < 1) return;
    const rp::Touch touch = in.touch(0);
    if (touch.phase == rp::TouchPhase::Began) startTouchPos = touch.position;
    if (touch.phase != rp::TouchPhase::Ended) return;
    // As the wife's controls read a swipe: the longer extent wins, with no minimum
    // length; a tap (no extent either way) does nothing, so buttons can be tapped.
    const glm::vec2 d = touch.position - startTouchPos;
    if (std::abs(d.x) > std::abs(d.y))
        Do(d.x < 0 ? Action::Left : Action::Right);
    else if (std::abs(d.y) > std::abs(d.x))
        Do(d.y > 0 ? Action::Jump : Action::Slide);
}

void PrototypeInput::Do(Action action) {
    if (Player* p = player.get()) {
        switch (action) {
            case Action::Left:
                p->SwitchLane(Player::PlayerLane::LeftLane);
                break;
            case Action::Right:
                p->SwitchLane(Player::PlayerLane::RighLane);
                break;
            case Action::Slide:
                p->Slip();
                break;
            case Action::Throw:
                p->Throw();
                break;
            case Action::TurnLeft:
                p->TakeTurn("L");
                break;
            case Action::TurnRight:
                p->TakeTurn("R");
                break;
            case Action::Jump:  // she has no jump
            case Action::None:
                break;
        }
    }
    if (PlayerController* c = playerController.get()) {
        switch (action) {
            case Action::Left:
                c->SwitchLane(PlayerController::PlayerLane::LeftLane);
                break;
            case Action::Right:
                c->SwitchLane(PlayerController::PlayerLane::RighLane);
                break;
            case Action::Jump:
                c->Jump();
                break;
            case Action::Slide:
                c->Slip();
                break;
            case Action::Throw:
                c->Throw();
                break;
            case Action::TurnLeft:
                c->TakeTurn("L");
                break;
            case Action::TurnRight:
                c->TakeTurn("R");
                break;
            case Action::None:
                break;
        }
    }
}

}  // namespace game
